# A recording as a lab makes one, for bench/reading-figures: 10 s at 48 kHz, 16-bit stereo WAV;
# x 440 Hz at -8 dBFS, y 660 Hz 30 degrees ahead of the 2:3 figure's phase at -14 dBFS with 3 %
# and 2 % of second and third harmonic, a DC offset on y, and noise 40 dB under each.
#   python3 lab-recording.py OUT.wav
import sys
import wave

import numpy as np

rate, seconds = 48000, 10
t = np.arange(rate * seconds) / rate
rng = np.random.default_rng(26)
x = 0.4 * np.sin(2 * np.pi * 440 * t)
w = 2 * np.pi * 660 * t + np.radians(30)
y = 0.2 * (np.sin(w) + 0.03 * np.sin(2 * w + 1) + 0.02 * np.sin(3 * w + 2)) + 0.05
x += rng.normal(0, 0.4 / np.sqrt(2) / 100, x.size)
y += rng.normal(0, 0.2 / np.sqrt(2) / 100, y.size)
frames = np.round(np.stack([x, y], 1) * 32767).astype("<i2")
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(frames.tobytes())
