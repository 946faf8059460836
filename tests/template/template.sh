#!/bin/bash
# usage: template.sh PROGRAM COUNTS
# Runs the template front end, which must end well, and compares the calls it counted with
# COUNTS: one probe and one open, a wait for each of its three keys, the welcome's one delay of
# 1.5 s, the keys of the title and the menu told, the texts of the title, the welcome, the menu
# and its panel, one figure of case 3 announced and drawn in 1885 passes at its pace, a present
# and a sleep once a refresh of that drawing, and the close after F. What it recorded on its own
# clock through the host: a GIF of the session, and its sound as a WAV, 5.3 s long, the figure
# heard from 2.7 s for 2 s.
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
counted=$("$1" "$scratch/session.gif" "$scratch/session.wav") || { echo "template: $1 ended with exit code $?"; exit 1; }
diff -u "$2" - <<<"$counted" || { echo "template: the calls counted differ from $2"; exit 1; }
python3 - "$scratch/session.gif" "$scratch/session.wav" <<'PY' || exit 1
import struct, sys

def gif_frames(path):
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", "not a GIF"
    at = 13 + (3 << ((data[10] & 7) + 1) if data[10] & 0x80 else 0)
    frames, delay_cs = 0, 0
    def skip_blocks(at):
        while data[at]:
            at += data[at] + 1
        return at + 1
    while data[at] != 0x3B:
        if data[at] == 0x21:
            if data[at + 1] == 0xF9:
                delay_cs += struct.unpack("<H", data[at + 4:at + 6])[0]
            at = skip_blocks(at + 2)
        elif data[at] == 0x2C:
            frames += 1
            at = skip_blocks(at + 11)
        else:
            raise AssertionError("a block of kind %d" % data[at])
    return frames, delay_cs / 100

def wav_samples(path):
    data = open(path, "rb").read()
    at = 12
    while at < len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if kind == b"data":
            return struct.unpack("<%dh" % (size // 2), data[at + 8:at + 8 + size])
        at += 8 + size + (size & 1)
    raise AssertionError("no data chunk")

frames, seconds = gif_frames(sys.argv[1])
# The session's 5.3 s and the last screen held for a second.
if frames < 4 or not 6.2 <= seconds <= 6.4:
    sys.exit("template: the recording has %d frames over %.2f s" % (frames, seconds))
samples = wav_samples(sys.argv[2])
rate = 48000
length_s = len(samples) / 2 / rate
loud = lambda a, b: max(abs(s) for s in samples[int(a * rate) * 2:int(b * rate) * 2])
if not 5.25 <= length_s <= 5.31 or loud(0, 2.69) != 0 or loud(2.75, 4.65) < 10000 or loud(4.71, length_s) != 0:
    sys.exit("template: the sound is %.3f s long, not the session's with its figure from 2.7 s" % length_s)
print("template: the calls counted are those of the file; a GIF of %d frames over %.2f s, %.3f s of sound"
      % (frames, seconds, length_s))
PY
