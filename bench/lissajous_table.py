# The table of --table drawn by matplotlib, for the comparison of bench/sheet-figures: the seven
# presets against the four phases of the menu, each cell the closed curve sampled as finely as
# Curvisca samples it, labelled as Curvisca labels it, on one A4 landscape page of PDF:
# python3 lissajous_table.py OUT.pdf
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

RATIOS = [(1, 1), (1, 2), (1, 3), (2, 3), (3, 4), (2, 5), (3, 5)]
PHASES = [("A = 0", 0.0), ("B = -Pi/2", -math.pi / 2), ("C = -Pi/4", -math.pi / 4), ("D = -Pi/8", -math.pi / 8)]


def label(p, q):
    g = math.gcd(p, q)
    p, q = p // g, q // g
    return f"Omega1/Omega2 = {p}" if q == 1 else f"Omega1/Omega2 = {p}/{q}"


def points(p, q, phase, radius_mm=9.0, chord_mm=0.005):
    # As many points as keep every chord within chord_mm of the curve, as Curvisca's sampling.
    bend = math.sqrt(p**4 + q**4)
    step = math.sqrt(8 * chord_mm / radius_mm / bend)
    period = 2 * math.pi / math.gcd(p, q)
    n = max(16, math.ceil(period / step))
    t = np.linspace(0, period, n + 1)
    return np.sin(p * t), np.sin(q * t + phase)


fig, axes = plt.subplots(len(RATIOS), len(PHASES), figsize=(297 / 25.4, 210 / 25.4))
fig.suptitle("Figure di Lissajous")
for r, (p, q) in enumerate(RATIOS):
    for c, (name, phase) in enumerate(PHASES):
        ax = axes[r][c]
        x, y = points(p, q, phase)
        ax.plot(x, y, color="black", linewidth=0.7)
        ax.axhline(0, color="#c0c0c0", linewidth=0.3)
        ax.axvline(0, color="#c0c0c0", linewidth=0.3)
        ax.set_xlim(-1.1, 1.1)
        ax.set_ylim(-1.1, 1.1)
        ax.set_aspect("equal")
        ax.set_xticks([])
        ax.set_yticks([])
        if r == 0:
            ax.set_title(name, fontsize=9)
        if c == 0:
            ax.set_ylabel(label(p, q), fontsize=9, rotation=0, ha="right", va="center")
fig.savefig(sys.argv[1])
