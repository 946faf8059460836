// What the browser tests read in a WebM file, apart from what ffprobe reads.

// What keeps a WebM from being indexed: a segment whose size is not written, no seek head
// pointing at its cues, or a cue that does not point at a cluster. "" when it is indexed.
export function indexFaults(bytes) {
  const vint = (at, keep) => {
    const length = Math.clz32(bytes[at]) - 23;
    let value = keep ? bytes[at] : bytes[at] & (0xff >> length);
    for (let i = 1; i < length; ++i) value = value * 256 + bytes[at + i];
    return { value, length, unknown: !keep && value === 2 ** (7 * length) - 1 };
  };
  const element = (at) => {
    const id = vint(at, true);
    const size = vint(at + id.length, false);
    return { id: id.value, body: at + id.length + size.length, size: size.value, unknown: size.unknown };
  };
  const children = (from, to) => {
    const out = [];
    for (let at = from; at < to; ) {
      const e = element(at);
      out.push(e);
      at = e.body + e.size;
    }
    return out;
  };
  const uint = (e) => bytes.subarray(e.body, e.body + e.size).reduce((v, b) => v * 256 + b, 0);
  const header = element(0);
  const segment = element(header.body + header.size);
  if (segment.id !== 0x18538067 || segment.unknown || segment.body + segment.size !== bytes.length) return "its segment's size is not written";
  const top = children(segment.body, segment.body + segment.size);
  const seeks = children(top.find((e) => e.id === 0x114d9b74)?.body ?? 0, (top.find((e) => e.id === 0x114d9b74)?.body ?? 0) + (top.find((e) => e.id === 0x114d9b74)?.size ?? 0));
  const toCues = seeks.map((s) => children(s.body, s.body + s.size)).find((f) => uint(f[0]) === 0x1c53bb6b);
  if (!toCues) return "no seek head points at its cues";
  const cues = element(segment.body + uint(toCues[1]));
  if (cues.id !== 0x1c53bb6b) return "its seek head does not point at its cues";
  const points = children(cues.body, cues.body + cues.size);
  if (points.length === 0) return "its cues are empty";
  for (const point of points) {
    const [, positions] = children(point.body, point.body + point.size);
    const cluster = children(positions.body, positions.body + positions.size).find((e) => e.id === 0xf1);
    if (element(segment.body + uint(cluster)).id !== 0x1f43b675) return "a cue does not point at a cluster";
  }
  return "";
}
