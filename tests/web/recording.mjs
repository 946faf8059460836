// A recording, checked by what a lossy video can be checked by: ffprobe reads it, it lasts as
// long as the session recorded and holds a frame every 1/30 s of it, its decoded frames are the
// headless screens within a tolerance, and it has an index a player seeks by; with the sound on,
// the sound is a track of it. A recording that fails says so, saves nothing and leaves nothing
// running, and one that caught no frame is not saved as a video.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { indexFaults } from "./webm_checks.mjs";
import { check, clearDownloads, downloaded, downloadsDir, downloadsSeen, eventually, fail, headlessRun, open, run, sleep, statusText,
  type } from "./support.mjs";

const kFrameRate = 30;

function probe(file) {
  const json = execFileSync("ffprobe", ["-v", "error", "-count_frames", "-show_entries",
    "format=duration:stream=codec_type,codec_name,nb_read_frames", "-of", "json", file]).toString();
  return JSON.parse(json);
}

// The video's frame at `seconds` and a screen of the program, both as 640 x 480 RGB bytes.
const rgbOf = (args) => execFileSync("ffmpeg", ["-v", "error", ...args, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
  { maxBuffer: 1 << 24 });
const frameAt = (file, seconds) => rgbOf(["-ss", String(seconds), "-i", file]);
const screenOf = (keys) => rgbOf(["-i", headlessRun(keys, "--png", "expected.png")]);

// How far a decoded frame is from `screen`, next to `other`, a screen the session also showed: the
// mean difference of a colour channel over the whole frame, and over the pixels where the two
// screens differ, from each. A lossy video blurs thin lines, but a frame is its own screen where
// the screens differ.
function distance(frame, screen, other) {
  let sum = 0;
  const mine = [0, 0];
  const theirs = [0, 0];
  for (let i = 0; i < screen.length; ++i) {
    sum += Math.abs(frame[i] - screen[i]);
    if (screen[i - (i % 3)] !== other[i - (i % 3)] || screen[i - (i % 3) + 1] !== other[i - (i % 3) + 1] ||
        screen[i - (i % 3) + 2] !== other[i - (i % 3) + 2]) {
      mine[0] += Math.abs(frame[i] - screen[i]);
      theirs[0] += Math.abs(frame[i] - other[i]);
      mine[1] += 1;
    }
  }
  return { mean: sum / screen.length, own: mine[0] / mine[1], other: theirs[0] / mine[1] };
}

// The recording made of `during` between two presses of the record control: its file, and the
// seconds between the presses.
async function recorded(page, name, during) {
  await page.click("#record");
  const start = Date.now();
  await during();
  await page.click("#record");
  const seconds = (Date.now() - start) / 1000;
  const file = await downloaded(name);
  if (!file) fail(`the recording saved no ${name} (status '${await statusText(page)}'): ${downloadsSeen()}`);
  return { file, seconds };
}

// Put in the page before its script: requestFrame, the capture's only call a tick makes, counted
// in __frames and made to throw from the frame __breaking; every recorder made, in __recorders.
function breaking() {
  window.__frames = 0;
  window.__recorders = [];
  for (const Kind of [window.CanvasCaptureMediaStreamTrack, window.CanvasCaptureMediaStream]) {
    const request = Kind?.prototype.requestFrame;
    if (!request) continue;
    Kind.prototype.requestFrame = function () {
      window.__frames += 1;
      if (window.__frames >= window.__breaking) throw new Error("broken on purpose");
      return request.call(this);
    };
  }
  const Native = window.MediaRecorder;
  window.MediaRecorder = class extends Native {
    constructor(...args) {
      super(...args);
      window.__recorders.push(this);
    }
  };
}

await run(import.meta.url, async () => {
  const page = await open("#keys=%20");
  await check(page, " ");
  const { file, seconds } = await recorded(page, "curvisca-0001.webm", async () => {
    await type(page, "Digit2");
    await sleep(3000);
  });
  const { format, streams } = probe(file);
  const video = streams.find((s) => s.codec_type === "video");
  const length = Number(format.duration);
  if (!(Math.abs(length - seconds) < 0.5)) fail(`a recording of ${seconds} s lasts ${format.duration} s, as ffprobe reads it`);
  const frames = Number(video.nb_read_frames);
  if (!(frames >= 0.8 * kFrameRate * length && frames <= kFrameRate * length + 2)) {
    fail(`a recording of ${length} s holds ${frames} frames, not one every 1/${kFrameRate} s`);
  }
  // Its first frame is the menu, its last the figure drawn; a player seeks by the index.
  const [menu, figure] = [screenOf(" "), screenOf(" 2")];
  const first = distance(frameAt(file, 0), menu, figure);
  const last = distance(frameAt(file, length - 0.2), figure, menu);
  for (const [which, d] of [["first", first], ["last", last]]) {
    if (d.mean > 4 || d.own > d.other / 3) fail(`the recording's ${which} frame is not its screen: ${JSON.stringify(d)}`);
  }
  const unindexed = indexFaults(readFileSync(file));
  if (unindexed) fail(`the recording cannot be sought in: ${unindexed}`);
  await page.close();

  // With the sound on, the sound is a track of the recording, as long as its picture.
  clearDownloads();
  const sounding = await open("#sound=1");
  await check(sounding, "");
  await type(sounding, "Space");
  await check(sounding, " ");
  const withSound = await recorded(sounding, "curvisca-0001.webm", async () => {
    await type(sounding, "Digit5");
    await sleep(2500);
  });
  const sounded = probe(withSound.file);
  const tracks = sounded.streams.map((s) => `${s.codec_type} ${s.codec_name}`).sort().join(", ");
  if (tracks !== "audio opus, video vp8") fail(`a recording with the sound on holds ${tracks}`);
  if (!(Math.abs(Number(sounded.format.duration) - withSound.seconds) < 0.5)) {
    fail(`a recording with the sound on of ${withSound.seconds} s lasts ${sounded.format.duration} s`);
  }
  await sounding.close();

  clearDownloads();
  // A capture that breaks in the middle of a recording, or at its first frame (as Firefox's
  // broke when asked for a frame on its track): the page says so, saves nothing, and leaves no
  // tick, recorder or track running.
  for (const [frame, message] of [[5, "La registrazione non è riuscita: nessun file salvato"], [1, "Registrazione non disponibile in questo browser"]]) {
    const how = `breaks at frame ${frame}`;
    const broken = await open("#keys=%20", { init: `window.__breaking = ${frame}; (${breaking.toString()})();` });
    await check(broken, " ");
    await broken.click("#record");
    const said = () => statusText(broken);
    if (!(await eventually(async () => (await said()) === message))) fail(`a recording whose capture ${how} says '${await said()}'`);
    const before = await broken.evaluate(() => window.__frames);
    await sleep(500);
    const left = await broken.evaluate((n) => ({
      ticking: window.__frames !== n,
      recorders: window.__recorders.map((r) => r.state).join(" "),
      tracks: window.__recorders.flatMap((r) => r.stream.getTracks().map((t) => t.readyState)).join(" "),
      button: document.getElementById("record").textContent,
    }), before);
    if (left.ticking || left.recorders !== "inactive" || /live/.test(left.tracks) || left.button !== "Registra") {
      fail(`after a recording whose capture ${how} something runs: ${JSON.stringify(left)}`);
    }
    await broken.close();
  }
  if (readdirSync(downloadsDir()).length > 0) fail(`a failed recording saved a file: ${downloadsSeen()}`);
}, { sound: true });
