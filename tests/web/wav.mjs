// The program's WAV files read back in Node: 48 kHz, 16-bit stereo PCM, as the headless run
// writes them (with the extensible format chunk), split into the sounds they hold.
import { readFileSync } from "node:fs";

// The interleaved frames of a WAV file (left, right, left, ...); anything but 48 kHz 16-bit
// stereo PCM is an error.
export function readWav(path) {
  const bytes = readFileSync(path);
  const text = (at) => bytes.toString("latin1", at, at + 4);
  if (bytes.length < 12 || text(0) !== "RIFF" || text(8) !== "WAVE") throw new Error(`${path} is not a WAV file`);
  let format = null;
  for (let at = 12; at + 8 <= bytes.length; ) {
    const id = text(at);
    const size = bytes.readUInt32LE(at + 4);
    const body = at + 8;
    if (body + size > bytes.length) throw new Error(`${path}: chunk '${id}' runs past the end`);
    if (id === "fmt ") {
      format = {
        tag: bytes.readUInt16LE(body),
        channels: bytes.readUInt16LE(body + 2),
        rate: bytes.readUInt32LE(body + 4),
        bits: bytes.readUInt16LE(body + 14),
      };
      // WAVE_FORMAT_EXTENSIBLE, as an RF64 file below 4 GiB is written as a WAV: PCM when its
      // subformat's first two bytes are PCM's tag.
      if (format.tag === 0xfffe && size >= 40) format.tag = bytes.readUInt16LE(body + 24);
    } else if (id === "data") {
      if (!format || format.tag !== 1 || format.channels !== 2 || format.rate !== 48000 || format.bits !== 16) {
        throw new Error(`${path} is not 48 kHz 16-bit stereo PCM: ${JSON.stringify(format)}`);
      }
      const frames = new Int16Array(size / 2);
      for (let i = 0; i < frames.length; ++i) frames[i] = bytes.readInt16LE(body + 2 * i);
      return frames;
    }
    at = body + size + (size % 2);
  }
  throw new Error(`${path} has no data`);
}

// The sounds of interleaved stereo frames: the runs between silences of 10 ms (480 frames) or
// more, each without the silent frames at its ends.
export function soundsOf(frames) {
  const kGapFrames = 480;
  const count = frames.length / 2;
  const silent = (n) => frames[2 * n] === 0 && frames[2 * n + 1] === 0;
  const out = [];
  let n = 0;
  while (n < count) {
    while (n < count && silent(n)) ++n;
    if (n === count) break;
    const begin = n;
    let end = n;
    for (let quiet = 0; n < count && quiet < kGapFrames; ++n) {
      quiet = silent(n) ? quiet + 1 : 0;
      if (quiet === 0) end = n + 1;
    }
    out.push(frames.subarray(2 * begin, 2 * end));
  }
  return out;
}
