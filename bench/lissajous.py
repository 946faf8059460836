# The 1:2 curve, x = sin t and y = sin 2t, drawn with 1885 samples as Curvisca draws preset 2,
# written as a 640 x 480 PNG: python3 lissajous.py OUT.png
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

t = np.linspace(0, 2 * np.pi, 1885)
fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
fig.gca().plot(np.sin(t), np.sin(2 * t))
fig.savefig(sys.argv[1])
