  // A browser's recorder writes WebM as a live stream: its segment and clusters of unknown size,
  // no duration and no index of where its key frames are, so that players show no length and
  // cannot seek. indexedWebm(bytes) writes the same frames again as a file: every size known, the
  // duration in the segment's information (the last frame's time and one frame's length), a cue
  // for every key frame of the video, and a seek head in front that points to them. Gives null
  // for bytes that hold no video frame (a recording that caught nothing).
  const indexedWebm = (function () {
    const kEbml = 0x1a45dfa3;
    const kSegment = 0x18538067;
    const kSeekHead = 0x114d9b74;
    const kInfo = 0x1549a966;
    const kTracks = 0x1654ae6b;
    const kCluster = 0x1f43b675;
    const kCues = 0x1c53bb6b;
    const kTags = 0x1254c367;
    const kChapters = 0x1043a770;
    const kAttachments = 0x1941a469;
    const kTimecodeScale = 0x2ad7b1;
    const kDuration = 0x4489;
    const kTrackEntry = 0xae;
    const kTrackNumber = 0xd7;
    const kTrackType = 0x83;
    const kTimecode = 0xe7;
    const kSimpleBlock = 0xa3;
    const kBlockGroup = 0xa0;
    const kBlock = 0xa1;
    const kReferenceBlock = 0xfb;
    const kSeek = 0x4dbb;
    const kSeekId = 0x53ab;
    const kSeekPosition = 0x53ac;
    const kCuePoint = 0xbb;
    const kCueTime = 0xb3;
    const kCueTrackPositions = 0xb7;
    const kCueTrack = 0xf7;
    const kCueClusterPosition = 0xf1;
    const kCueRelativePosition = 0xf0;
    const kVideo = 1;
    // The segment's children, any of which ends a cluster of unknown size.
    const kTopLevel = [kSeekHead, kInfo, kTracks, kCluster, kCues, kTags, kChapters, kAttachments];
    const kUnknownSize = -1;

    // The element at `at`: its id, where its body starts and ends (the data's end for a size
    // not known); null where the bytes end inside its head.
    function elementAt(bytes, at, end) {
      const vint = (p, keepMarker) => {
        if (p >= end || bytes[p] === 0) return null;
        const length = Math.clz32(bytes[p]) - 23;
        if (p + length > end) return null;
        let value = keepMarker ? bytes[p] : bytes[p] & (0xff >> length);
        let allOnes = value === 0xff >> length;
        for (let i = 1; i < length; ++i) {
          value = value * 256 + bytes[p + i];
          allOnes = allOnes && bytes[p + i] === 0xff;
        }
        return { value: allOnes && !keepMarker ? kUnknownSize : value, length };
      };
      const id = vint(at, true);
      const size = id && vint(at + id.length, false);
      if (!size) return null;
      const body = at + id.length + size.length;
      return { id: id.value, start: at, body, end: size.value === kUnknownSize ? end : body + size.value, unknown: size.value === kUnknownSize };
    }

    // The children of the body [from, to), each whole; a child of unknown size ends where the next
    // element of `endedBy` starts. Bytes cut off at the end (a recording stopped) are left out.
    function children(bytes, from, to, endedBy = []) {
      const out = [];
      for (let at = from; at < to; ) {
        const e = elementAt(bytes, at, to);
        if (!e) break;
        if (e.unknown) {
          for (let p = e.body; p < to; ) {
            const c = elementAt(bytes, p, to);
            if (!c || endedBy.includes(c.id)) {
              e.end = p;
              break;
            }
            p = Math.min(c.end, to);
          }
        } else if (e.end > to) {
          break;
        }
        out.push(e);
        at = e.end;
      }
      return out;
    }

    const uint = (bytes, e) => bytes.subarray(e.body, e.end).reduce((v, b) => v * 256 + b, 0);
    const idBytes = (id) => {
      const out = [];
      for (let v = id; v > 0; v = Math.floor(v / 256)) out.unshift(v % 256);
      return out;
    };
    // An unsigned number in `width` bytes, or in as few as it needs.
    const uintBytes = (value, width = 0) => {
      const out = [];
      for (let v = value; v > 0 || out.length === 0; v = Math.floor(v / 256)) out.unshift(v % 256);
      while (out.length < width) out.unshift(0);
      return out;
    };
    // An element of `id` around `body` (arrays of bytes or Uint8Arrays), its size in eight bytes.
    function element(id, ...body) {
      const size = body.reduce((n, part) => n + part.length, 0);
      const sizeBytes = uintBytes(size, 8);
      sizeBytes[0] |= 0x01;
      return [Uint8Array.from([...idBytes(id), ...sizeBytes]), ...body];
    }
    const length = (parts) => parts.reduce((n, part) => n + part.length, 0);

    return function (bytes) {
      const top = children(bytes, 0, bytes.length);
      const header = top.find((e) => e.id === kEbml);
      const segment = top.find((e) => e.id === kSegment);
      if (!header || !segment) return null;
      const parts = children(bytes, segment.body, segment.end, kTopLevel);
      const info = parts.find((e) => e.id === kInfo);
      const tracks = parts.find((e) => e.id === kTracks);
      if (!info || !tracks) return null;
      const infoChildren = children(bytes, info.body, info.end);
      const scale = infoChildren.find((e) => e.id === kTimecodeScale);
      const nsPerTick = scale ? uint(bytes, scale) : 1e6;
      let videoTrack = 0;
      for (const entry of children(bytes, tracks.body, tracks.end).filter((e) => e.id === kTrackEntry)) {
        const fields = children(bytes, entry.body, entry.end);
        const type = fields.find((e) => e.id === kTrackType);
        const number = fields.find((e) => e.id === kTrackNumber);
        if (type && number && uint(bytes, type) === kVideo) videoTrack = uint(bytes, number);
      }

      // Each cluster's timecode and blocks, as they are; the times of the video's frames, and
      // its key frames with their block's place in the cluster.
      const clusters = [];
      const frameTicks = [];
      let lastTick = 0;
      for (const cluster of parts.filter((e) => e.id === kCluster)) {
        const fields = children(bytes, cluster.body, cluster.end);
        const timecode = fields.find((e) => e.id === kTimecode);
        if (!timecode) continue;
        const base = uint(bytes, timecode);
        const blocks = fields.filter((e) => e.id === kSimpleBlock || e.id === kBlockGroup);
        const keys = [];
        let offset = timecode.end - timecode.start;
        for (const b of blocks) {
          const block = b.id === kSimpleBlock ? b : children(bytes, b.body, b.end).find((e) => e.id === kBlock);
          if (block && block.end - block.body >= 4) {
            const track = bytes[block.body] & 0x7f;
            const tick = base + ((bytes[block.body + 1] << 24) >> 16 | bytes[block.body + 2]);
            lastTick = Math.max(lastTick, tick);
            const key = b.id === kSimpleBlock
              ? (bytes[block.body + 3] & 0x80) !== 0
              : !children(bytes, b.body, b.end).some((e) => e.id === kReferenceBlock);
            if (track === videoTrack) {
              frameTicks.push(tick);
              if (key) keys.push({ tick, offset });
            }
          }
          offset += b.end - b.start;
        }
        clusters.push({ parts: [bytes.subarray(timecode.start, timecode.end), ...blocks.map((b) => bytes.subarray(b.start, b.end))], keys });
      }
      if (frameTicks.length === 0) return null;
      // The last frame lasts as long as frames last, one to the next.
      const gaps = frameTicks.slice(1).map((t, i) => t - frameTicks[i]).sort((a, b) => a - b);
      const frameLength = gaps.length > 0 ? gaps[gaps.length >> 1] : Math.round(1e9 / 30 / nsPerTick);
      const duration = new DataView(new ArrayBuffer(8));
      duration.setFloat64(0, lastTick + frameLength);

      const newInfo = element(kInfo, ...infoChildren.filter((e) => e.id !== kDuration).map((e) => bytes.subarray(e.start, e.end)),
        ...element(kDuration, new Uint8Array(duration.buffer)));
      const newTracks = [bytes.subarray(tracks.start, tracks.end)];
      const kept = parts.filter((e) => e.id === kTags || e.id === kChapters || e.id === kAttachments).map((e) => bytes.subarray(e.start, e.end));
      const newClusters = clusters.map((c) => element(kCluster, ...c.parts));
      // Positions are written in eight bytes, so that the sizes are known before them.
      const seekHead = (positions) =>
        element(kSeekHead, ...positions.flatMap(([id, at]) =>
          element(kSeek, ...element(kSeekId, Uint8Array.from(idBytes(id))), ...element(kSeekPosition, Uint8Array.from(uintBytes(at, 8))))));
      const cues = (clustersAt) =>
        element(kCues, ...clusters.flatMap((c, i) => c.keys.flatMap((k) =>
          element(kCuePoint, ...element(kCueTime, Uint8Array.from(uintBytes(k.tick, 8))),
            ...element(kCueTrackPositions, ...element(kCueTrack, Uint8Array.from(uintBytes(videoTrack))),
              ...element(kCueClusterPosition, Uint8Array.from(uintBytes(clustersAt[i], 8))),
              ...element(kCueRelativePosition, Uint8Array.from(uintBytes(k.offset, 8))))))));
      const headLength = length(seekHead([[kInfo, 0], [kTracks, 0], [kCues, 0]]));
      const infoAt = headLength;
      const tracksAt = infoAt + length(newInfo);
      let at = tracksAt + length(newTracks) + length(kept);
      const clustersAt = newClusters.map((c) => {
        const here = at;
        at += length(c);
        return here;
      });
      const body = [...seekHead([[kInfo, infoAt], [kTracks, tracksAt], [kCues, at]]), ...newInfo, ...newTracks, ...kept,
        ...newClusters.flat(), ...cues(clustersAt)];
      const file = [bytes.subarray(header.start, header.end), ...element(kSegment, ...body)];
      const out = new Uint8Array(length(file));
      let p = 0;
      for (const part of file) {
        out.set(part, p);
        p += part.length;
      }
      return out;
    };
  })();
