// usage: node web_test.mjs CURVISCA_HTML CURVISCA
// Opens the page in Debian's Chromium, types at it as a person would, with the keyboard or by
// tapping its on-screen keys on a phone, and after each step waits until the canvas shows, pixel
// for pixel, what the headless run of the keys so far shows; the sound the page hands Web Audio
// is compared with the headless run's WAV. A step that never gets there leaves web-NN-page.png
// and web-NN-expected.png in the current folder. With CURVISCA_WEB_SCREENSHOT=FILE, the phone's
// page with its key strip on the menu is saved there (the README's picture).
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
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
    // The canvas holds the screen enlarged by a whole factor: each screen pixel's block is read
    // at its corner, and once the corners agree every pixel of every block.
    const canvas = document.getElementById("canvas");
    const k = canvas.width / 640;
    if (!Number.isInteger(k) || canvas.height !== 480 * k) return -1;
    const actual = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const expected = window.__expected.data;
    const differingAt = (dx, dy) => {
      let differing = 0;
      for (let y = 0; y < 480; ++y) {
        for (let x = 0; x < 640; ++x) {
          const e = (y * 640 + x) * 4;
          const a = ((y * k + dy) * canvas.width + x * k + dx) * 4;
          if (actual[a] !== expected[e] || actual[a + 1] !== expected[e + 1] || actual[a + 2] !== expected[e + 2]) {
            differing += 1;
          }
        }
      }
      return differing;
    };
    const corners = differingAt(0, 0);
    if (corners !== 0 || k === 1) return corners;
    for (let dy = 0; dy < k; ++dy) {
      for (let dx = 0; dx < k; ++dx) {
        const d = differingAt(dx, dy);
        if (d !== 0) return d;
      }
    }
    return 0;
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

// Every page the test opens, for the check that none shows a console error.
const allConsoleLines = [];

// A page in a browser of `language` (Italian unless told), with `init` run before its script.
async function open(browser, url, consoleLines, init = null, viewport = { width: 1400, height: 1100 }, language = "it-IT") {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", { get: () => l }), language);
  if (init) await page.evaluateOnNewDocument(init);
  const keep = (line) => {
    consoleLines.push(line);
    allConsoleLines.push(`${viewport.width} x ${viewport.height}: ${line}`);
  };
  page.on("console", (m) => keep(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => keep(`error: ${e.message}`));
  await page.goto(url);
  return page;
}

// A key event made in the page: the page's handler decides on it as on a typed one, and the
// browser acts on none (so F5 can be tried without reloading).
const madeKey = (page, key, code) =>
  page.evaluate(
    (k, c) => {
      const event = new KeyboardEvent("keydown", { key: k, code: c, bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(event);
      return event.defaultPrevented;
    },
    key,
    code,
  );

function noErrors(consoleLines, where) {
  const errors = consoleLines.filter((l) => l.startsWith("error"));
  if (errors.length > 0) fail(`${where}: the console shows errors:\n${errors.join("\n")}`);
}

// The whole script of the window test, and the keys the browser would take for itself.
async function typedSession(browser, url) {
  const lines = [];
  const page = await open(browser, url, lines);
  if ((await page.title()) !== "Curvisca") fail(`the page's title is '${await page.title()}'`);
  // The tab shows the program's icon: 48 pixels a side, framed in light cyan.
  const icon = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=icon]");
    if (!link?.href.startsWith("data:image/png")) return "no icon";
    const image = new Image();
    image.src = link.href;
    await image.decode();
    const scratch = document.createElement("canvas");
    scratch.width = image.width;
    scratch.height = image.height;
    scratch.getContext("2d").drawImage(image, 0, 0);
    return `${image.width} x ${image.height}, corner ${scratch.getContext("2d").getImageData(0, 0, 1, 1).data.slice(0, 3).join(" ")}`;
  });
  if (icon !== "48 x 48, corner 85 255 255") fail(`the tab's icon is ${icon}`);
  // Each keydown as the page left it: whether the browser may still act on it.
  await page.evaluate(() => {
    window.__keys = [];
    window.__loaded = true;
    window.addEventListener("keydown", (e) => window.__keys.push([e.key, e.defaultPrevented]));
  });
  const s = new Session(page);
  await s.press("");
  // The title takes only the space bar: F5 and F1 reach the program, which drops them, and the
  // browser too (F5 reloads there); the space bar is the program's alone.
  if (await madeKey(page, "F5", "F5")) fail("the page kept F5 from the browser on the title");
  await s.press("<f5><f1>", "F1");
  const left = await page.evaluate(() => window.__keys.filter(([key]) => key === "F1").every(([, prevented]) => !prevented));
  if (!left) fail("the page kept F1 from the browser on the title");
  await s.press("<alt-d>p", "Alt+KeyD", "KeyP");
  await s.press(" ", "Space");
  if (!(await page.evaluate(() => window.__keys.at(-1)[1]))) fail("the space bar on the title reached the browser");
  // On the menu, the menu's keys are the program's alone, F5 the browser's again.
  if (!(await madeKey(page, "5", "Digit5")) || (await madeKey(page, "F5", "F5"))) {
    fail("on the menu the page did not keep 5 and leave F5 to the browser");
  }
  s.keys += "5<f5>";
  await check(page, s.keys);
  await s.press("3", "Digit3");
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
    entered: window.__keys.filter(([key]) => key === "Enter").every(([, prevented]) => prevented),
  }));
  if (state.scrolled || !state.loaded || !state.entered) fail(`the browser acted on the program's keys: ${JSON.stringify(state)}`);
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
      // The screen, from the canvas, which holds it enlarged by a whole factor of its own.
      const canvas = document.getElementById("canvas");
      const held = canvas.width / 640;
      const screen = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
          const s = ((y / k | 0) * held * canvas.width + (x / k | 0) * held) * 4;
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
  if (!(await saved("curvisca-0002.webm"))) {
    const files = readdirSync(downloads).map((f) => `${f} (${statSync(join(downloads, f)).size} bytes)`);
    fail(`recording saved no curvisca-0002.webm, but ${files.join(", ")}`);
  }
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== "canvas") fail(`after a button the keys go to '${focused}', not to the screen`);
  // Every F12 saves a file of its own, however quickly they come.
  await type(page, "F12");
  await type(page, "F12");
  for (const name of ["curvisca-0003.png", "curvisca-0004.png"]) {
    if (!(await saved(name))) fail(`two quick F12 saved no ${name}`);
  }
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
  const page = await open(browser, fileUrl + "#keys=%202b&speed=0&scale=whole", lines);
  await check(page, " 2b");
  // With whole factors only, at 1.5 device pixels a CSS pixel: three device pixels a screen
  // pixel fit, and no more.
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

// The phone and the tablet: a viewport with touch, as puppeteer makes one.
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Taps the on-screen key whose key script is `key`.
async function tapKey(page, key) {
  const selector = `#keys button[data-key="${key}"]`;
  if (!(await page.$(selector))) {
    const shown = await page.$$eval("#keys button", (bs) => bs.map((b) => b.dataset.key).join(" "));
    fail(`no on-screen key ${key} (the strip holds: ${shown})`);
  }
  await page.tap(selector);
}

// The on-screen keys, each at least 44 x 44 CSS pixels, all inside the viewport and none over
// the picture.
async function expectStrip(page, keys, where) {
  const strip = await page.evaluate(() => {
    const picture = document.getElementById("canvas").getBoundingClientRect();
    return [...document.querySelectorAll("#keys button")].map((b) => {
      const r = b.getBoundingClientRect();
      const over = r.left < picture.right && picture.left < r.right && r.top < picture.bottom && picture.top < r.bottom;
      const inside = r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
      return { key: b.dataset.key, name: b.getAttribute("aria-label") || b.textContent, w: r.width, h: r.height, over, inside };
    });
  });
  const got = strip.map((b) => b.key).join(" ");
  if (got !== keys) fail(`${where}: the strip holds '${got}', not '${keys}'`);
  const bad = strip.filter((b) => b.w < 44 || b.h < 44 || b.over || !b.inside || !b.name);
  if (bad.length > 0) fail(`${where}: on-screen keys too small, cut off, unnamed or over the picture: ${JSON.stringify(bad)}`);
}

// Nothing of the page past the viewport, the picture within the space left to it and at least
// 90 % of it in one direction, the status line within the page.
async function expectLaidOut(page, where) {
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const space = box("screen");
    const picture = box("canvas");
    const out = [...document.querySelectorAll("body *")].filter((e) => {
      if (e.closest(".unseen") || e.closest("[hidden]") || getComputedStyle(e).display === "none") return false;
      const r = e.getBoundingClientRect();
      return r.width > 0 && (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5);
    });
    const status = document.getElementById("status");
    return {
      space: [space.width, space.height],
      picture: [picture.left - space.left, picture.top - space.top, picture.width, picture.height],
      out: out.map((e) => e.id || e.tagName),
      statusFits: status.scrollWidth <= status.clientWidth + 1 || getComputedStyle(status).textOverflow === "ellipsis",
    };
  });
  const [sw, sh] = layout.space;
  const [x, y, w, h] = layout.picture;
  const within = x >= -0.5 && y >= -0.5 && x + w <= sw + 0.5 && y + h <= sh + 0.5;
  if (!within || Math.max(w / sw, h / sh) < 0.9 || Math.abs(w * 3 - h * 4) > 4) {
    fail(`${where}: the picture is ${w} x ${h} at (${x}, ${y}) in a space of ${sw} x ${sh}`);
  }
  if (layout.out.length > 0) fail(`${where}: cut off by the viewport: ${layout.out.join(", ")}`);
  if (!layout.statusFits) fail(`${where}: the status line runs off`);
}

// A session typed only by tapping the on-screen keys of a phone: the strip follows the screen
// that waits, and every step shows the headless screen of the same keys.
async function phone(browser, url) {
  const lines = [];
  const page = await open(browser, url, lines, null, kPhone);
  const s = new Session(page);
  const tap = async (script, ...keys) => {
    for (const k of keys) await tapKey(page, k);
    s.keys += script;
    s.last = await check(page, s.keys);
  };
  await s.press("");
  await expectStrip(page, "<space>", "the title");
  await expectLaidOut(page, "the phone's title");
  await tap(" ", "<space>");
  await expectStrip(page, "1 2 3 4 5 6 7 a b c d p i f", "the menu");
  if (process.env.CURVISCA_WEB_SCREENSHOT) await page.screenshot({ path: process.env.CURVISCA_WEB_SCREENSHOT });
  await tap("3", "3");
  await tap("b", "b");
  await tap("p", "p");
  await tap("i", "i");
  await expectStrip(page, "1 2 3 4 5 6 7 8 9 0 . - <enter>", "a field");
  await tap("2<enter>", "2", "<enter>");
  await expectStrip(page, "s n", "the confirmation");
  await tap("s", "s");
  await tap("0.7<enter>", "0", ".", "7", "<enter>");
  await tap("n", "n");
  await tap("-0.5<enter>", "-", "0", ".", "5", "<enter>");
  await tap("s", "s");
  for (const value of ["1", "1", "0", "3"]) {
    await tap(value + "<enter>", value, "<enter>");
    await tap("s", "s");
  }
  await expectLaidOut(page, "the phone after the data entry");
  // Portrait and landscape of both phones: nothing cut off, the picture as large as it can be.
  for (const [width, height] of [[390, 844], [844, 390], [360, 640], [640, 360]]) {
    await page.setViewport({ ...kPhone, width, height, deviceScaleFactor: 2 });
    await new Promise((r) => setTimeout(r, 200));
    await expectLaidOut(page, `the phone at ${width} x ${height}`);
    await expectStrip(page, "1 2 3 4 5 6 7 a b c d p i f", `the menu at ${width} x ${height}`);
    // The controls fold into one button that opens them.
    const folded = await page.evaluate(() => getComputedStyle(document.getElementById("controls")).display === "none");
    if (width < 760 && !folded) fail(`at ${width} x ${height} the controls are not folded into one button`);
  }
  await page.setViewport(kPhone);
  await page.tap("#more");
  const opened = await page.evaluate(() => {
    const r = document.getElementById("record").getBoundingClientRect();
    return r.width >= 44 && r.height >= 44 && r.bottom <= innerHeight && r.top >= 0;
  });
  if (!opened) fail("the folded controls do not open within the phone's screen");
  await page.tap("#more");
  await tap("f", "f");
  if (!(await eventually(() => page.evaluate(() => "ended" in document.body.dataset)))) fail("F on the phone did not end the program");
  noErrors(lines, "the phone");
  await page.close();

  // The title takes a tap on the picture as the space bar.
  const titleLines = [];
  const title = await open(browser, url, titleLines, null, kPhone);
  await check(title, "");
  await title.tap("#canvas");
  await check(title, " ");
  noErrors(titleLines, "a tap on the title");
  await title.close();
}

// A maximised window: the picture fills the space left to it, sharp: each screen pixel a block
// of one colour on the canvas.
async function sizes(browser, url) {
  const lines = [];
  const page = await open(browser, url + "#keys=%202", lines, null, { width: 1920, height: 969 });
  await check(page, " 2");
  await expectLaidOut(page, "1920 x 969");
  // Where the space is an exact whole factor, the display shows the canvas one to one.
  await page.setViewport({ width: 1288, height: 1200 });
  let enlarged = "";
  const sharp = async () => {
    const shot = await (await page.$("#canvas")).screenshot({ encoding: "base64" });
    enlarged = await shownEnlarged(page, shot, 2);
    return enlarged === "";
  };
  if (!(await eventually(sharp))) fail(`where the space is twice the screen, the picture is not shown twice, sharp: ${enlarged}`);
  // Browser zoom: 125 % is 1.25 device pixels a CSS pixel, and the picture still fills its space.
  await page.setViewport({ width: 1536, height: 775, deviceScaleFactor: 1.25 });
  await new Promise((r) => setTimeout(r, 200));
  await expectLaidOut(page, "1536 x 775 at 125 %");
  // The whole-factor view, chosen with the control, is kept for the next visit.
  await page.click("#scale");
  const whole = await page.evaluate(() => ({
    stored: localStorage.getItem("curvisca-scale"),
    pressed: document.getElementById("scale").getAttribute("aria-pressed"),
    width: document.getElementById("canvas").getBoundingClientRect().width * devicePixelRatio,
  }));
  if (whole.stored !== "whole" || whole.pressed !== "true" || whole.width % 640 !== 0) {
    fail(`the whole-factor control did not give and keep a whole factor: ${JSON.stringify(whole)}`);
  }
  await page.reload();
  await check(page, " 2");
  if ((await page.evaluate(() => document.getElementById("scale").getAttribute("aria-pressed"))) !== "true") {
    fail("the whole-factor view was not remembered");
  }
  await page.click("#scale");
  noErrors(lines, "the sizes");
  await page.close();
}

// Holding a key: its repeats are taken only while the program waits for a key with none
// waiting, so 1 held for 3 s on the menu draws at most twice, while a digit held in a field
// goes on typing.
async function held(browser, url) {
  const lines = [];
  const page = await open(browser, url + "#keys=%20", lines);
  await check(page, " ");
  await page.evaluate(() => {
    window.__drawings = 0;
    new MutationObserver(() => {
      if (document.getElementById("announce").textContent.startsWith("Disegno:")) window.__drawings += 1;
    }).observe(document.getElementById("announce"), { childList: true, subtree: true, characterData: true });
  });
  const hold = async (key, ms) => {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      await page.keyboard.down(key);
      await new Promise((r) => setTimeout(r, 33));
    }
    await page.keyboard.up(key);
  };
  await hold("Digit1", 3000);
  await check(page, " 1");
  await new Promise((r) => setTimeout(r, 2500));
  const drawings = await page.evaluate(() => window.__drawings);
  if (drawings < 1 || drawings > 2) fail(`1 held for 3 s drew ${drawings} times`);
  await type(page, "KeyI");
  await hold("Digit7", 600);
  const typed = await page.evaluate(() => document.getElementById("twinLines").textContent.match(/Ampiezza di X: (7*)/)?.[1].length ?? 0);
  if (typed < 5) fail(`7 held in a field typed ${typed} sevens`);
  await check(page, " 1i" + "7".repeat(typed));
  noErrors(lines, "held keys");
  await page.close();
}

// What a screen reader finds: the screen's name, its texts as shown, the current case, the
// canvas an image named after its figure; and the page in English for an English browser.
async function accessibility(browser, url) {
  const lines = [];
  const page = await open(browser, url + "#keys=%205c", lines);
  await check(page, " 5c");
  const names = new Set();
  const walk = (node) => {
    if (node.name) names.add(node.name);
    (node.children || []).forEach(walk);
  };
  const tree = () => page.accessibility.snapshot({ interestingOnly: false });
  await eventually(async () => {
    names.clear();
    walk(await tree());
    return names.has("Parametri della Y: Ampiezza : 1.000 Sfasam. : -0.785 Omega : 4.000");
  });
  const wanted = [
    "Menu",
    "Caso attuale: 5",
    "Casistica Presente",
    "1) Omega1/Omega2 = 1",
    "5) Omega1/Omega2 = 3/4",
    "A = 0; B = -Pi/2;",
    "C = -Pi/4; D = -Pi/8;",
    "P = Pulisci-Schermo",
    "I = Inserimento-Dati",
    "F = Fine.",
    "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 3.000",
    "Parametri della Y: Ampiezza : 1.000 Sfasam. : -0.785 Omega : 4.000",
    "Curvisca: Menu: Omega 3 e 4, sfasamento −0.785",
  ];
  const missing = wanted.filter((w) => !names.has(w));
  if (missing.length > 0) fail(`the accessibility tree after ' 5c' lacks: ${missing.join(" | ")}`);
  const twin = await page.evaluate(() => ({
    role: document.getElementById("canvas").getAttribute("role"),
    live: document.getElementById("announce").getAttribute("aria-live"),
  }));
  if (twin.role !== "img" || twin.live !== "polite") fail(`the canvas or the announcements are not marked: ${JSON.stringify(twin)}`);
  // The data entry: its prompt, what is typed, the question.
  await type(page, "KeyI");
  await type(page, "Digit4");
  await type(page, "Enter");
  const entry = () => page.evaluate(() => document.getElementById("twin").innerText);
  if (!(await eventually(async () => /Inserimento dati[\s\S]*Ampiezza di X: 4[\s\S]*Sei Sicuro \?/.test(await entry())))) {
    fail(`the twin of the data entry is:\n${await entry()}`);
  }
  // Every control with a name and with 3 : 1 against what it stands on.
  const contrast = await page.evaluate(() => {
    const rgb = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
    const lum = ([r, g, b]) =>
      [r, g, b].map((v) => (v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4).reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
    const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
    const behind = (e) => {
      for (let p = e.parentElement; p; p = p.parentElement) {
        const c = getComputedStyle(p).backgroundColor;
        if (!c.startsWith("rgba(0, 0, 0, 0)")) return rgb(c);
      }
      return [0, 0, 0];
    };
    return [...document.querySelectorAll("button")].map((b) => {
      const style = getComputedStyle(b);
      return {
        id: b.id || b.dataset.key,
        border: ratio(rgb(style.borderTopColor), behind(b)),
        text: ratio(rgb(style.color), rgb(style.backgroundColor)),
        named: (b.getAttribute("aria-label") || b.textContent).trim() !== "",
      };
    });
  });
  const poor = contrast.filter((c) => c.border < 3 || c.text < 4.5 || !c.named);
  if (poor.length > 0) fail(`controls short of contrast or a name: ${JSON.stringify(poor)}`);
  noErrors(lines, "the accessibility");
  await page.close();

  const englishLines = [];
  const english = await open(browser, url, englishLines, null, undefined, "en-US");
  await check(english, "");
  const words = await english.evaluate(() => [document.documentElement.lang, document.getElementById("sound").textContent, document.getElementById("link").textContent]);
  if (words.join("|") !== "en|Sound: off|Copy link") fail(`an English browser's page says ${words.join(" | ")}`);
  noErrors(englishLines, "the English page");
  await english.close();
}

// The help: ? opens it, with the keys of every screen, and Esc or a tap closes it; no screen
// changes, and the keys go to the screen again.
async function helpOverlay(browser, url) {
  const lines = [];
  const page = await open(browser, url + "#keys=%20", lines);
  const before = await check(page, " ");
  await type(page, "Shift+Slash");
  const shown = await page.evaluate(() => !document.getElementById("help").hidden && document.getElementById("help").innerText);
  if (!shown || !shown.includes("Menu") || !shown.includes("Inserimento dati")) fail(`? did not open the help: ${shown}`);
  await type(page, "Escape");
  if (!(await page.evaluate(() => document.getElementById("help").hidden))) fail("Esc did not close the help");
  if ((await differingPixels(page, before)) !== 0) fail("the help changed the screen");
  await page.click("#helpButton");
  await page.click("#help");
  const closed = await page.evaluate(() => document.getElementById("help").hidden && document.activeElement.id);
  if (closed !== "canvas") fail(`a tap did not close the help and give the keys back to the screen: ${closed}`);
  // The picture with the keys shows a ring around it, within the page.
  const ring = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById("canvas"));
    return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
  });
  if (!ring) fail("the picture shows no focus ring when it has the keys");
  // A key typed on a control reaches the program; Space and Enter press the control.
  await page.focus("#save");
  await type(page, "Digit4");
  await check(page, " 4");
  noErrors(lines, "the help");
  await page.close();
}

// A new fragment starts the program again on its keys without loading the page again, and the
// copied link opens the page again on the screen it showed.
async function addresses(browser, url, context) {
  const lines = [];
  const page = await open(browser, url + "#keys=%202", lines);
  await check(page, " 2");
  await page.evaluate(() => (window.__same = true));
  await page.evaluate(() => (location.hash = "#keys=%203i1"));
  await check(page, " 3i1");
  if (!(await page.evaluate(() => window.__same === true))) fail("a new fragment loaded the page again");
  await type(page, "Enter");
  await type(page, "KeyN");
  await type(page, "Digit5");
  await check(page, " 3i1<enter>n5");
  await page.click("#link");
  if (!(await eventually(() => page.evaluate(() => document.getElementById("status").textContent !== "")))) fail("Copy link said nothing");
  const link = await page.evaluate(() => navigator.clipboard.readText());
  if (!link.startsWith(url + "#keys=")) fail(`the link copied is '${link}'`);
  const again = await open(browser, link, lines);
  await check(again, " 3i1<enter>n5");
  await again.close();
  noErrors(lines, "the addresses");
  await page.close();
  await context.overridePermissions(new URL(url).origin, []);
}

// A browser that cannot record WebM records MP4, and one that can record neither says so; the
// keys go back to the screen either way. The video lasts as long as the session recorded.
async function recorders(browser, url) {
  const downloads = join(tmp, "recorded");
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  // Put in the page before its script: a MediaRecorder that refuses the types in __refused.
  const refusing = () => {
    const Native = window.MediaRecorder;
    const refused = (t) => window.__refused.some((r) => String(t || "").includes(r));
    window.MediaRecorder = class extends Native {
      constructor(stream, options) {
        if (refused(options?.mimeType)) throw new DOMException("refused", "NotSupportedError");
        super(stream, options);
      }
      static isTypeSupported(t) {
        return !refused(t) && Native.isTypeSupported(t);
      }
    };
  };
  for (const [types, outcome] of [[["webm"], "mp4"], [["webm", "mp4"], "none"]]) {
    const lines = [];
    const init = `window.__refused = ${JSON.stringify(types)}; (${refusing.toString()})();`;
    const page = await open(browser, url + "#keys=%20", lines, init);
    await check(page, " ");
    await page.click("#record");
    await type(page, "Digit1");
    await new Promise((r) => setTimeout(r, 3000));
    await page.click("#record");
    const focused = await page.evaluate(() => document.activeElement.id);
    if (focused !== "canvas") fail(`after the record control the keys go to '${focused}'`);
    if (outcome === "mp4") {
      const name = join(downloads, "curvisca-0001.mp4");
      if (!(await eventually(async () => existsSync(name) && statSync(name).size > 0))) fail("without WebM the page recorded no MP4");
      // The video's length, as the browser plays it, is the 3 s recorded, waits held.
      const seconds = await page.evaluate(async (b64) => {
        const video = document.createElement("video");
        video.src = "data:video/mp4;base64," + b64;
        await new Promise((r) => (video.onloadedmetadata = r));
        return video.duration;
      }, readFileSync(name).toString("base64"));
      if (!(seconds > 2.5 && seconds < 4.5)) fail(`the 3 s recorded last ${seconds} s`);
    } else {
      const said = await page.evaluate(() => document.getElementById("status").textContent);
      if (!said.includes("registrare") && !said.includes("Registrazione")) fail(`a page that cannot record says '${said}'`);
    }
    noErrors(lines, `a recorder refusing ${types.join(" and ")}`);
    await page.close();
  }

  // With the sound on, the recording takes the page's sound as a track of its own.
  const lines = [];
  const spy = () => {
    const Native = window.MediaRecorder;
    window.__recorded = [];
    window.MediaRecorder = class extends Native {
      constructor(stream, options) {
        super(stream, options);
        window.__recorded.push(stream.getTracks().map((t) => t.kind).sort().join(" "));
      }
    };
  };
  const page = await open(browser, url + "#sound=1", lines, spy);
  await check(page, "");
  await type(page, "Space");
  await check(page, " ");
  await page.click("#record");
  await type(page, "Digit2");
  await new Promise((r) => setTimeout(r, 2500));
  await page.click("#record");
  const name = join(downloads, "curvisca-0001.webm");
  if (!(await eventually(async () => existsSync(name) && statSync(name).size > 0))) fail("the recording with sound saved no WebM");
  const tracks = await page.evaluate(() => window.__recorded.join(" | "));
  if (tracks !== "audio video") fail(`a recording with the sound on recorded the tracks '${tracks}'`);
  noErrors(lines, "a recording with sound");
  await page.close();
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
  const served = `http://127.0.0.1:${server.address().port}/curvisca.html`;
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(new URL(served).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await typedSession(browser, served + "#speed=4");
  await phone(browser, served + "#speed=4");
  await sizes(browser, served);
  await held(browser, served);
  await accessibility(browser, served);
  await helpOverlay(browser, served);
  await addresses(browser, served, context);
  await links(browser, pathToFileURL(pagePath).href);
  await recorders(browser, served);
  await sound(browser, served);
  noErrors(allConsoleLines, "all the pages");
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
