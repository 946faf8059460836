# A teacher's job in matplotlib: a drifting 1:1 for 20 s as a 640 x 480 GIF at 25 frames a
# second, with FuncAnimation and PillowWriter: python3 exploration_gif.py OUT.gif
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
from matplotlib.animation import FuncAnimation, PillowWriter

t = np.linspace(0, 2 * np.pi, 1885)
fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
ax = fig.add_axes([0.3, 0.2, 0.7, 0.8])
ax.set_xlim(-1.6, 1.6)
ax.set_ylim(-1.5, 1.5)
(line,) = ax.plot(np.sin(t), np.sin(t), color="cyan")


def frame(n):
    line.set_ydata(np.sin(t + 2 * np.pi * 0.1 * n / 25))
    return (line,)


FuncAnimation(fig, frame, frames=20 * 25, blit=True).save(sys.argv[1], writer=PillowWriter(fps=25))
