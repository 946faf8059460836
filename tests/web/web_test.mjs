// usage: node web_test.mjs CURVISCA_HTML CURVISCA
// Opens the page in Debian's Chromium, types at it as a person would, and after each step waits
// until the canvas shows, pixel for pixel, what the headless run of the keys so far shows; the
// sound the page hands Web Audio is compared with the headless run's WAV. A step that never gets
// there leaves web-NN-page.png and web-NN-expected.png in the current folder.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { readWav, soundsOf } from "./wav.mjs";

const [pagePath, curvisca] = process.argv.slice(2).map((p) => resolve(p));
const kBoundMs = 15000; // how long any one step may take
const kChromium = "/usr/bin/chromium";
const tmp = mkdtempSync(join(tmpdir(), "curvisca-web-"));
let step = 0;
let failed = false;

function fail(message) {
  throw new Error(message);
}

function headlessPng(keys) {
  const png = join(tmp, "expected.png");
  execFileSync(curvisca, ["--headless", "--keys", keys, "--png", png]);
  return readFileSync(png).toString("base64");
}

// The number of pixels where the canvas differs from the PNG, decoded by the browser itself.
function differingPixels(page, pngBase64) {
  return page.evaluate(async (b64) => {
    if (window.__expected?.b64 !== b64) {
      const image = new Image();
      image.src = "data:image/png;base64," + b64;
      await image.decode();
      const scratch = document.createElement("canvas");
      scratch.width = image.width;
      scratch.height = image.height;
      const context = scratch.getContext("2d");
      context.drawImage(image, 0, 0);
      window.__expected = { b64, data: context.getImageData(0, 0, image.width, image.height).data };
    }
    const canvas = document.getElementById("canvas");
    const actual = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const expected = window.__expected.data;
    if (actual.length !== expected.length) return -1;
    let differing = 0;
    for (let i = 0; i < actual.length; i += 4) {
      if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
        differing += 1;
      }
    }
    return differing;
  }, pngBase64);
}

// Waits, within the bound, until `done` holds; false if it never did.
async function eventually(done) {
  const until = Date.now() + kBoundMs;
  for (;;) {
    if (await done()) return true;
    if (Date.now() > until) return false;
    await new Promise((r) => setTimeout(r, 20));
  }
}

async function saveEvidence(page, pngBase64) {
  const name = "web-" + String(step).padStart(2, "0");
  await page.locator("#canvas").setTimeout(1000).wait();
  await (await page.$("#canvas")).screenshot({ path: name + "-page.png" });
  writeFileSync(name + "-expected.png", Buffer.from(pngBase64, "base64"));
}

// Waits until the canvas shows the headless screen of `keys`.
async function check(page, keys) {
  step += 1;
  const expected = headlessPng(keys);
  if (!(await eventually(async () => (await differingPixels(page, expected)) === 0))) {
    await saveEvidence(page, expected);
    fail(`step ${step}: the page never showed the screen of '${keys}' (${await differingPixels(page, expected)} pixels differ)`);
  }
  return expected;
}

// One typed key for puppeteer: a name, or modifiers and a name joined by '+'.
async function type(page, key) {
  const parts = key.split("+");
  const name = parts.pop();
  for (const m of parts) await page.keyboard.down(m);
  await page.keyboard.press(name);
  for (const m of parts.reverse()) await page.keyboard.up(m);
}

// A session typed at the page; `keys` are the keys so far in the headless script's syntax.
class Session {
  constructor(page) {
    this.page = page;
    this.keys = "";
    this.last = null;
  }
  async press(script, ...typed) {
    this.keys += script;
    for (const k of typed) await type(this.page, k);
    this.last = await check(this.page, this.keys);
  }
  // For a key that draws the figure again: the canvas must first leave what it shows.
  async redraw(script, ...typed) {
    const before = this.last;
    for (const k of typed) await type(this.page, k);
    if (!(await eventually(async () => (await differingPixels(this.page, before)) !== 0))) {
      fail(`${typed.join(" ")} drew nothing`);
    }
    this.keys += script;
    this.last = await check(this.page, this.keys);
  }
}

async function open(browser, url, consoleLines, init = null) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  if (init) await page.evaluateOnNewDocument(init);
  page.on("console", (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => consoleLines.push(`error: ${e.message}`));
  await page.goto(url);
  return page;
}

function noErrors(consoleLines, where) {
  const errors = consoleLines.filter((l) => l.startsWith("error"));
  if (errors.length > 0) fail(`${where}: the console shows errors:\n${errors.join("\n")}`);
}

// The whole script of the window test, and the keys the browser would take for itself.
async function typedSession(browser, url) {
  const lines = [];
  const page = await open(browser, url, lines);
  if ((await page.title()) !== "Curvisca") fail(`the page's title is '${await page.title()}'`);
  // Each keydown as the page left it: whether the browser may still act on it.
  await page.evaluate(() => {
    window.__keys = [];
    window.__loaded = true;
    window.addEventListener("keydown", (e) => window.__keys.push([e.key, e.defaultPrevented]));
  });
  const s = new Session(page);
  await s.press("");
  // F5 would reload, F1 open help, the space bar scroll: the page keeps them from the browser,
  // and the title screen takes only the space bar.
  await s.press("<f5><f1>", "F5", "F1");
  const kept = await page.evaluate(() => window.__loaded && window.__keys.every(([, prevented]) => prevented));
  if (!kept) fail("F5 or F1 reached the browser, or the page was loaded again");
  await s.press("<alt-d>p", "Alt+KeyD", "KeyP");
  await s.press(" 3", "Space", "Digit3");
  await s.press("b", "KeyB");
  await s.press("p", "KeyP");
  await s.press("i", "KeyI");
  await s.press("2<enter>", "Digit2", "Enter");
  await s.press("s", "KeyS");
  await s.press("0.7<enter>", "Digit0", "Period", "Digit7", "Enter");
  await s.press("n", "KeyN");
  await s.press("-0.5<enter>", "Minus", "Digit0", "Period", "Digit5", "Enter");
  await s.press("s", "KeyS");
  for (const value of ["1", "1", "0", "3"]) {
    await s.press(value + "<enter>", "Digit" + value, "Enter");
    await s.press("s", "KeyS");
  }
  await s.redraw("<down>", "ArrowDown");
  await s.redraw("<f10>", "F10");
  await s.press("f", "KeyF");
  if (!(await eventually(() => page.evaluate(() => "ended" in document.body.dataset)))) {
    fail("the program did not end after F");
  }
  const state = await page.evaluate(() => ({
    scrolled: window.scrollX !== 0 || window.scrollY !== 0,
    loaded: window.__loaded === true,
    spaces: window.__keys.filter(([key]) => key === " ").every(([, prevented]) => prevented),
  }));
  if (state.scrolled || !state.loaded || !state.spaces) fail(`the browser acted on the program's keys: ${JSON.stringify(state)}`);
  noErrors(lines, "the typed session");
  await page.close();
}

// Whether the canvas, as the display shows it, is the screen enlarged `factor` times in device
// pixels: every block of factor x factor one colour, the screen's own.
function shownEnlarged(page, screenshotBase64, factor) {
  return page.evaluate(
    async (b64, k) => {
      const image = new Image();
      image.src = "data:image/png;base64," + b64;
      await image.decode();
      if (image.width !== 640 * k || image.height !== 480 * k) return `shown as ${image.width} x ${image.height}`;
      const scratch = document.createElement("canvas");
      scratch.width = image.width;
      scratch.height = image.height;
      const context = scratch.getContext("2d");
      context.drawImage(image, 0, 0);
      const shown = context.getImageData(0, 0, image.width, image.height).data;
      const screen = document.getElementById("canvas").getContext("2d").getImageData(0, 0, 640, 480).data;
      for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
          const s = ((y / k | 0) * 640 + (x / k | 0)) * 4;
          const d = (y * image.width + x) * 4;
          if (shown[d] !== screen[s] || shown[d + 1] !== screen[s + 1] || shown[d + 2] !== screen[s + 2]) {
            return `pixel (${x}, ${y}) is not the screen's (${x / k | 0}, ${y / k | 0})`;
          }
        }
      }
      return "";
    },
    screenshotBase64,
    factor,
  );
}

// The page's own keys and buttons: F12 saves the screen the headless run shows, the record
// button makes a video, F11 switches to full screen and back.
async function pageControls(browser, page) {
  const downloads = join(tmp, "downloads");
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const saved = (name) => eventually(async () => existsSync(join(downloads, name)) && statSync(join(downloads, name)).size > 0);
  const canvasPng = headlessPng(" 2b");
  await type(page, "F12");
  if (!(await saved("curvisca-0001.png"))) fail("F12 saved no curvisca-0001.png");
  const savedPng = readFileSync(join(downloads, "curvisca-0001.png")).toString("base64");
  if ((await differingPixels(page, savedPng)) !== 0 || (await differingPixels(page, canvasPng)) !== 0) {
    fail("curvisca-0001.png is not the screen");
  }
  await page.click("#record");
  await page.click("#record");
  if (!(await saved("curvisca-0002.webm"))) fail("recording saved no curvisca-0002.webm");
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== "canvas") fail(`after a button the keys go to '${focused}', not to the screen`);
  for (const full of [true, false]) {
    await type(page, "F11");
    if (!(await eventually(() => page.evaluate((f) => (document.fullscreenElement !== null) === f, full)))) {
      fail(`F11 did not switch full screen ${full ? "on" : "off"}`);
    }
  }
}

// Put in the page before its own script: every Web Audio context it makes, and every sound it
// hands one to play, with the context's time of its start and of any stop asked for.
function listenToSound() {
  window.__contexts = [];
  window.__sounds = [];
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      window.__contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__sounds.push({ node: this, buffer: this.buffer, startS: this.context.currentTime, stopS: null });
    return start.apply(this, args);
  };
  const stop = AudioScheduledSourceNode.prototype.stop;
  AudioScheduledSourceNode.prototype.stop = function (when = 0) {
    const sound = window.__sounds.find((s) => s.node === this);
    if (sound) sound.stopS = Math.max(when, this.context.currentTime);
    return stop.call(this, when);
  };
}

const contextStates = (page) => page.evaluate(() => window.__contexts.map((c) => c.state));
const soundsHanded = (page) => page.evaluate(() => window.__sounds.length);

// Sound `i` that the page handed Web Audio: its buffer as 16-bit interleaved stereo frames.
async function handedSound(page, i) {
  const sound = await page.evaluate((n) => {
    const { buffer, startS, stopS } = window.__sounds[n];
    const channels = [buffer.getChannelData(0), buffer.getChannelData(1 % buffer.numberOfChannels)];
    const frames = new Array(2 * buffer.length);
    for (let k = 0; k < buffer.length; ++k) {
      frames[2 * k] = Math.round(channels[0][k] * 32768);
      frames[2 * k + 1] = Math.round(channels[1][k] * 32768);
    }
    return { rate: buffer.sampleRate, channels: buffer.numberOfChannels, durationS: buffer.duration, startS, stopS, frames };
  }, i);
  if (sound.rate !== 48000 || sound.channels !== 2) fail(`sound ${i + 1} is ${sound.channels} channels at ${sound.rate} Hz`);
  return { ...sound, frames: Int16Array.from(sound.frames) };
}

// The sounds of the headless run's WAV of `keys`.
function headlessSounds(keys) {
  const wav = join(tmp, "expected.wav");
  execFileSync(curvisca, ["--headless", "--keys", keys, "--wav", wav]);
  return soundsOf(readWav(wav));
}

// Whether `heard` (one sound) is `expected` within one 16-bit step, the fade-in of its first
// 10 ms aside when it was started `late`: then only its end is the expected sound's, aligned at
// the end, and its first 10 ms no louder. Gives what differs, or "".
function differsFrom(heard, expected, late = false) {
  const runs = soundsOf(heard);
  if (runs.length !== 1) return `it holds ${runs.length} sounds`;
  const [run] = runs;
  const fadeSamples = 2 * 480;
  if (late ? run.length <= fadeSamples || run.length >= expected.length : run.length !== expected.length) {
    return `${run.length / 2} frames against the WAV's ${expected.length / 2}`;
  }
  const offset = expected.length - run.length;
  for (let i = 0; i < run.length; ++i) {
    const want = expected[offset + i];
    const ok = late && i < fadeSamples ? Math.abs(run[i]) <= Math.abs(want) + 1 : Math.abs(run[i] - want) <= 1;
    if (!ok) return `sample ${i} (channel ${i % 2}) is ${run[i]}, the WAV's ${want}`;
  }
  return "";
}

async function expectHanded(page, count, where) {
  if (!(await eventually(async () => (await soundsHanded(page)) >= count)) || (await soundsHanded(page)) !== count) {
    fail(`${where}: the page handed Web Audio ${await soundsHanded(page)} sounds, not ${count}`);
  }
}

async function expectSoundSwitch(page, on, where) {
  const button = await page.evaluate(() => {
    const b = document.getElementById("sound");
    return { pressed: b.getAttribute("aria-pressed"), text: b.textContent };
  });
  const want = { pressed: String(on), text: on ? "Suono: acceso" : "Suono: spento" };
  if (button.pressed !== want.pressed || button.text !== want.text) {
    fail(`${where}: the sound control shows ${JSON.stringify(button)}, not ${JSON.stringify(want)}`);
  }
}

// While a screen waits, nothing plays and the context is suspended.
async function expectQuiet(page, where) {
  if (!(await eventually(async () => (await contextStates(page)).every((s) => s !== "running")))) {
    fail(`${where}: an audio context still runs while the screen waits: ${await contextStates(page)}`);
  }
}

// The sound, as a person uses it: M and the control beside the screen switch it, each figure
// hands Web Audio the headless WAV's sound of the same keys, and the screens stay those of the
// headless run with the same M typed (every screen drops it).
async function sound(browser, url) {
  const lines = [];
  const page = await open(browser, url + "#speed=1", lines, listenToSound);
  const s = new Session(page);
  await s.press("");
  await expectSoundSwitch(page, false, "at the start");
  if ((await contextStates(page)).length !== 0) fail("the page made an audio context before the first key");
  await s.press("m", "KeyM");
  await expectSoundSwitch(page, true, "after M");
  await s.press(" 5", "Space", "Digit5");
  await expectHanded(page, 1, "the first figure");
  const first = differsFrom((await handedSound(page, 0)).frames, headlessSounds(s.keys)[0]);
  if (first) fail(`the first figure's sound is not the headless WAV's: ${first}`);
  await expectQuiet(page, "after the first figure");

  // M again: the next figure hands nothing.
  await s.press("m", "KeyM");
  await expectSoundSwitch(page, false, "after M again");
  await s.redraw("5", "Digit5");
  await expectHanded(page, 1, "a figure with the sound off");

  // The control switches it on; M in the middle of the drawing stops its sound there.
  await page.click("#sound");
  await expectSoundSwitch(page, true, "after the control");
  if ((await page.evaluate(() => document.activeElement.id)) !== "canvas") {
    fail("after the sound control the keys do not go to the screen");
  }
  await type(page, "Digit7");
  if (!(await eventually(async () => (await differingPixels(page, s.last)) !== 0))) fail("7 drew nothing");
  await s.press("7m", "KeyM");
  await expectSoundSwitch(page, false, "after M in a drawing");
  await expectHanded(page, 2, "the figure cut by M");
  const cut = await handedSound(page, 1);
  const cutDiff = differsFrom(cut.frames, headlessSounds(s.keys)[2]);
  if (cutDiff) fail(`the figure cut by M did not hand the headless WAV's sound: ${cutDiff}`);
  if (cut.stopS === null || cut.stopS - cut.startS > cut.durationS - 0.1) {
    fail(`M in the middle of a drawing did not stop its sound: ${JSON.stringify({ ...cut, frames: undefined })}`);
  }
  await expectQuiet(page, "after the cut figure");
  // With the keyboard alone: Tab reaches the control, Enter uses it, the keys go back to the screen.
  for (let i = 0; i < 4; ++i) await type(page, "Tab");
  if ((await page.evaluate(() => document.activeElement.id)) !== "sound") fail("Tab does not reach the sound control");
  await type(page, "Enter");
  await expectSoundSwitch(page, true, "after Enter on the control");
  if ((await page.evaluate(() => document.activeElement.id)) !== "canvas") {
    fail("after Enter on the sound control the keys do not go to the screen");
  }
  noErrors(lines, "the sound");
  await page.close();

  // The sound off and no context yet: M in the middle of a drawing starts the rest of its sound,
  // faded in.
  const lateLines = [];
  const late = await open(browser, url + "#keys=%20&speed=1", lateLines, listenToSound);
  const t = new Session(late);
  await t.press(" ");
  await type(late, "Digit6");
  if (!(await eventually(async () => (await differingPixels(late, t.last)) !== 0))) fail("6 drew nothing");
  await t.press("6m", "KeyM");
  await expectSoundSwitch(late, true, "after M in a drawing");
  await expectHanded(late, 1, "the figure switched on by M");
  const rest = differsFrom((await handedSound(late, 0)).frames, headlessSounds(t.keys)[0], true);
  if (rest) fail(`the figure switched on in its middle did not hand the end of its sound: ${rest}`);
  await expectQuiet(late, "after the late figure");
  noErrors(lateLines, "M in a drawing");
  await late.close();

  // sound=1 in the address: the keys of the address draw before any key is typed, silently, and
  // the first key typed starts the sound.
  const linkLines = [];
  const link = await open(browser, url + "#sound=1&keys=%201&speed=1", linkLines, listenToSound);
  const l = new Session(link);
  await l.press(" 1");
  await expectSoundSwitch(link, true, "with sound=1");
  if ((await contextStates(link)).length !== 0 || (await soundsHanded(link)) !== 0) {
    fail("with sound=1 the page played before the first key");
  }
  await l.redraw("4", "Digit4");
  await expectHanded(link, 1, "the first key with sound=1");
  const linked = differsFrom((await handedSound(link, 0)).frames, headlessSounds(l.keys)[1]);
  if (linked) fail(`with sound=1 the first typed figure's sound is not the headless WAV's: ${linked}`);
  noErrors(linkLines, "sound=1");
  await link.close();
}

// A link that opens on a figure, and one whose fragment is wrong.
async function links(browser, fileUrl) {
  const lines = [];
  const page = await open(browser, fileUrl + "#keys=%202b&speed=0", lines);
  await check(page, " 2b");
  // 1.5 device pixels a CSS pixel: three device pixels a screen pixel fit, and no more.
  await page.setViewport({ width: 1400, height: 1100, deviceScaleFactor: 1.5 });
  let enlarged = "";
  const shownSharp = async () => {
    const shot = await (await page.$("#canvas")).screenshot({ encoding: "base64" });
    enlarged = await shownEnlarged(page, shot, 3);
    return enlarged === "";
  };
  if (!(await eventually(shownSharp))) fail(`the canvas is not shown three times enlarged, sharp: ${enlarged}`);
  await pageControls(browser, page);
  noErrors(lines, "the #keys= link");
  await page.close();

  const badLines = [];
  const bad = await open(browser, fileUrl + "#keys=%3Cnope%3E", badLines);
  await check(bad, "");
  if (badLines.length !== 1 || !badLines[0].includes("unknown key name <nope>")) {
    fail(`a wrong fragment should give one console line, not:\n${badLines.join("\n")}`);
  }
  noErrors(badLines, "the wrong fragment");
  await bad.close();
}

const server = createServer((request, response) => {
  response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
  response.end(readFileSync(pagePath));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const args = [
  "--headless",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];
// Chromium's sandbox refuses to run as root.
if (process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: kChromium,
  headless: true,
  args,
  userDataDir: join(tmp, "profile"),
});
try {
  await typedSession(browser, `http://127.0.0.1:${server.address().port}/curvisca.html#speed=4`);
  await links(browser, pathToFileURL(pagePath).href);
  await sound(browser, `http://127.0.0.1:${server.address().port}/curvisca.html`);
  console.log(`web: ${step} screens matched`);
} catch (e) {
  failed = true;
  console.error("web: " + e.message);
} finally {
  await browser.close();
  server.close();
  rmSync(tmp, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
