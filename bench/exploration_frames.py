# The exploration's frame in matplotlib, as its fastest animation makes it: the curve of 3:4,
# x = sin 3t, y = sin(4t + phi), drifting, drawn with blitting into a 640 x 480 Agg buffer.
# Prints the frames a second: python3 exploration_frames.py FRAMES
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

frames = int(sys.argv[1])
t = np.linspace(0, 2 * np.pi, 2932)
fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
ax = fig.add_axes([0.3, 0.2, 0.7, 0.8])
ax.set_xlim(-1.6, 1.6)
ax.set_ylim(-1.5, 1.5)
ax.axhline(0, color="white")
ax.axvline(0, color="white")
(line,) = ax.plot(np.sin(3 * t), np.sin(4 * t), color="cyan", animated=True)
fig.canvas.draw()
background = fig.canvas.copy_from_bbox(fig.bbox)
start = time.process_time()
for n in range(frames):
    fig.canvas.restore_region(background)
    line.set_ydata(np.sin(4 * t + 2 * np.pi * 0.1 * n / 60))
    ax.draw_artist(line)
    fig.canvas.blit(fig.bbox)
    fig.canvas.buffer_rgba()
elapsed = time.process_time() - start
print(f"{frames / elapsed:.0f} frames/s, {1000 * elapsed / frames:.3f} ms of CPU a frame")
