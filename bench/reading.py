# The reading that curvisca --headless --input FILE --report makes, in numpy, step for step as
# src/analysis makes it, so that bench/reading-figures compares the same work: each channel's
# peak in a Hann-windowed FFT of its middle, refined on ever longer stretches by the windowed
# spectrum half a bin either side (the negative frequency's part taken away), then the ratio,
# its drift or the phase from the two channels' phases at the middle. Reads a 16-bit WAV file; prints the same JSON line.
#   python3 reading.py FILE.wav
import json
import math
import sys
import wave

import numpy as np

FEWEST_PERIODS = 3
LOWEST_HZ = 5
LONGEST_FFT = 131072
STAGE_GROWTH = 64
LARGEST_TERM = 12


def window_spectrum(nu, count):
    """The periodic Hann window's spectrum at nu, its phase referred to frame count // 2."""
    n = float(count)
    middle = float(count // 2)

    def dirichlet(d):
        s = math.sin(math.pi * d)
        size = n * math.cos(math.pi * d * (n - 1)) if abs(s) < 1e-12 else math.sin(math.pi * d * n) / s
        return size * np.exp(-1j * math.pi * d * (n - 1 - 2 * middle))

    turn = np.exp(2j * math.pi * middle / n)
    return 0.5 * dirichlet(nu) - 0.25 * turn * dirichlet(nu - 1 / n) - 0.25 * np.conj(turn) * dirichlet(nu + 1 / n)


def windowed(samples, mean, first, count):
    n = np.arange(count)
    return (0.5 - 0.5 * np.cos(2 * math.pi * n / count)) * (samples[first:first + count] - mean)


def step(u, nu):
    count = u.size
    bin_ = 1.0 / count
    lo, hi = nu - bin_ / 2, nu + bin_ / 2
    m = np.arange(count) - count // 2
    below, above = u @ np.exp(-2j * math.pi * lo * m), u @ np.exp(-2j * math.pi * hi * m)
    f, a = nu, 0j
    for _ in range(3):
        c_lo = below - np.conj(a) * window_spectrum(lo + f, count)
        c_hi = above - np.conj(a) * window_spectrum(hi + f, count)
        r_lo, r_hi = abs(c_lo), abs(c_hi)
        offset = 1.5 * (r_hi - r_lo) / (r_hi + r_lo) if r_lo + r_hi > 0 else 0
        f = nu + offset * bin_
        kernels = window_spectrum(lo - f, count) + window_spectrum(hi - f, count)
        a = (c_lo + c_hi) / kernels if abs(kernels) > 0 else 0j
    return f, a


def find_tone(samples, rate):
    count = samples.size
    if count < 64:
        return None
    mean = samples.mean(dtype=np.float64)
    power = np.mean((samples - mean) ** 2)
    if not power > 0:
        return None
    length = min(count, LONGEST_FFT, math.ceil(FEWEST_PERIODS / LOWEST_HZ * rate))
    u = windowed(samples, mean, (count - length) // 2, length)
    fft_length = 1 << (length - 1).bit_length()
    spectrum = np.abs(np.fft.rfft(u, fft_length)) ** 2
    lowest = math.ceil(FEWEST_PERIODS * fft_length / length)
    highest = fft_length // 2 - 2
    if lowest > highest:
        return None
    f, a = step(u, (lowest + int(np.argmax(spectrum[lowest:highest + 1]))) / fft_length)
    while length < count:
        length = min(count, length * STAGE_GROWTH)
        f, a = step(windowed(samples, mean, (count - length) // 2, length), f)
    if not (f * count >= FEWEST_PERIODS and f < 0.5):
        return None
    amplitude = 2 * abs(a)
    return {"nu": f, "share": min(1.0, amplitude * amplitude / 2 / power), "phase": np.angle(a) + math.pi / 2}


def nearest_ratio(fx, fy):
    best, drift = (1, 1), math.inf
    for total in range(2, 2 * LARGEST_TERM + 1):
        for p in range(max(1, total - LARGEST_TERM), min(LARGEST_TERM, total - 1) + 1):
            q = total - p
            if math.gcd(p, q) == 1 and abs(p * fy - q * fx) < drift:
                best, drift = (p, q), abs(p * fy - q * fx)
    return best


def channel(samples, tone, rate):
    peak = float(np.max(np.abs(samples)))
    return {
        "frequency_hz": round(tone["nu"] * rate, 4) if tone else None,
        "level_dbfs": round(20 * math.log10(peak), 2) if peak > 0 else None,
        "peak": float(f"{peak:.6g}"),
    }


def clipped(s):
    at_full = np.abs(s) >= 0.999
    same_sign = np.sign(s[1:]) == np.sign(s[:-1])
    return bool(np.any(np.abs(s) > 1) or np.any(at_full[1:] & at_full[:-1] & same_sign))


def main():
    with wave.open(sys.argv[1]) as w:
        rate = w.getframerate()
        frames = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, w.getnchannels())
    x = frames[:, 0].astype(np.float32) / 32768
    y = frames[:, 1].astype(np.float32) / 32768
    tx, ty = find_tone(x, rate), find_tone(y, rate)
    x_sounds = tx is not None and tx["share"] >= 0.1
    y_sounds = ty is not None and ty["share"] >= 0.1
    seconds = x.size / rate
    report = {"input": sys.argv[1], "seconds": seconds, "rate_hz": rate,
              "x": channel(x, tx if x_sounds else None, rate), "y": channel(y, ty if y_sounds else None, rate),
              "ratio": None, "drift_hz": None, "phase_deg": None, "leads": None, "y0_over_ymax": None}
    warnings = []
    difference = np.mean((x.astype(np.float64) - y) ** 2)
    if x_sounds and y_sounds and difference <= 1e-4 * max(np.mean(x.astype(np.float64) ** 2), np.mean(y.astype(np.float64) ** 2)):
        warnings.append("mono")
    if not (x_sounds and y_sounds):
        warnings.append("no_signal")
    if clipped(x) or clipped(y):
        warnings.append("clipping")
    if x_sounds and y_sounds:
        fx, fy = tx["nu"] * rate, ty["nu"] * rate
        p, q = nearest_ratio(fx, fy)
        drift = p * fy - q * fx
        if abs(drift) * seconds >= 0.25:
            report["drift_hz"] = round(drift, 4)
        else:
            report["ratio"] = f"{p}:{q}"
            phi = ty["phase"] - q / p * tx["phase"]
            phase = math.degrees(phi % (2 * math.pi / p))
            report["phase_deg"] = round(phase, 2)
            if (p, q) == (1, 1):
                if abs(phase - 180) > 0.05 and 0.05 < phase < 359.95:
                    report["leads"] = "y" if phase < 180 else "x"
                report["y0_over_ymax"] = round(abs(math.sin(math.radians(phase))), 4)
    report["warnings"] = warnings
    print(json.dumps(report))


main()
