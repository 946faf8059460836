// usage: node webm_index.mjs
// The page's index of a recording (src/web/webm_index.js), without a browser, on a live WebM as
// ffmpeg writes one for streaming (its segment of unknown size, no duration, a seek head and a
// void to be dropped, tags to be kept): the file it writes lasts as long as its frames, holds the
// same frames, decodes the same, and is indexed; one cut inside its last cluster keeps the whole
// frames before the cut; one that ends before its first frame gives nothing.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { indexFaults } from "./webm_checks.mjs";

const indexedWebm = new Function(readFileSync(new URL("../../src/web/webm_index.js", import.meta.url), "utf8") + "\nreturn indexedWebm;")();
const tmp = mkdtempSync(join(tmpdir(), "curvisca-webm-"));
const faults = [];
const expect = (ok, what) => ok || faults.push(what);
try {
  const live = join(tmp, "live.webm");
  execFileSync("ffmpeg", ["-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-c:v", "libvpx",
    "-g", "5", "-live", "1", "-cluster_time_limit", "300", "-f", "webm", live]);
  const probe = (file) => JSON.parse(execFileSync("ffprobe", ["-v", "error", "-count_frames", "-show_entries",
    "format=duration:stream=nb_read_frames", "-of", "json", file]).toString());
  const frames = (file) => execFileSync("ffmpeg", ["-v", "error", "-i", file, "-f", "framemd5", "-"]).toString()
    .split("\n").filter((l) => l && !l.startsWith("#")).map((l) => l.split(",").at(-1).trim());
  const bytes = readFileSync(live);
  expect(probe(live).format.duration === undefined || probe(live).format.duration === "N/A", "ffmpeg's live WebM already has a duration");

  const indexed = join(tmp, "indexed.webm");
  writeFileSync(indexed, indexedWebm(new Uint8Array(bytes)));
  const { format, streams } = probe(indexed);
  expect(Number(format.duration) === 2, `the indexed file lasts ${format.duration} s, not 2`);
  expect(streams[0].nb_read_frames === "20", `the indexed file holds ${streams[0].nb_read_frames} frames, not 20`);
  expect(frames(indexed).join() === frames(live).join(), "the indexed file's frames decode otherwise");
  const unindexed = indexFaults(readFileSync(indexed));
  expect(unindexed === "", `the indexed file: ${unindexed}`);
  expect(/Lavf|Lavc/.test(readFileSync(indexed).toString("latin1")), "the indexed file lost the tags");

  // Cut inside the last cluster: the frames before the cut, whole.
  const cut = join(tmp, "cut.webm");
  writeFileSync(cut, indexedWebm(new Uint8Array(bytes.subarray(0, bytes.length - 40))));
  const kept = frames(cut);
  expect(kept.length > 10 && kept.length < 20 && kept.join() === frames(live).slice(0, kept.length).join(),
    `a file cut in its last cluster keeps ${kept.length} frames, not the whole ones before the cut`);

  // No frame at all: the header, the tracks, no cluster.
  const clusterAt = bytes.indexOf(Buffer.from([0x1f, 0x43, 0xb6, 0x75]));
  expect(indexedWebm(new Uint8Array(bytes.subarray(0, clusterAt))) === null, "a file with no frame gave a video");
  expect(indexedWebm(new Uint8Array(0)) === null && indexedWebm(new Uint8Array([1, 2, 3])) === null, "bytes that are no WebM gave a video");
} finally {
  rmSync(tmp, { recursive: true, force: true });
}
if (faults.length > 0) {
  console.error("webm-index: " + faults.join("\nwebm-index: "));
  process.exit(1);
}
console.log("webm-index: passed");
