// usage: node bench/web-figures.mjs CURVISCA_HTML CURVISCA
// The browser page's figures in Debian's headless Chromium, with the browser test's packages
// (scripts/install-deps installs them): the title on the canvas after navigation starts, a key to
// the changed canvas, a tap on an on-screen key of a phone to the changed canvas, the renderer's
// CPU while the menu waits (with the sound off, and on after a figure has sounded), a preset at
// the default pace, the renderer's CPU while one is drawn at 1080p and at 4K beside that of a
// page that changes one pixel of a canvas each animation frame and does nothing else (what any
// animation costs in this browser), taking turns in one run, when a figure's sound is handed to
// Web Audio and its context runs, the exploration drifting at 1280 x 960 beside the same floor and
// a key to its changed frame, and the file's size. Every
// picture is taken when the page puts it on the canvas; the page is not changed for this: the
// benchmark watches the canvas's putImageData and the page's Web Audio calls from outside.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const [pagePath, curvisca] = process.argv.slice(2).map((p) => resolve(p));
const url = pathToFileURL(pagePath).href;
const tmp = mkdtempSync(join(tmpdir(), "curvisca-web-bench-"));
const kLoads = 10;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function headlessPng(keys, options = []) {
  const png = join(tmp, "expected.png");
  execFileSync(curvisca, ["--headless", ...options, "--keys", keys, "--png", png]);
  return readFileSync(png).toString("base64");
}

// Every putImageData of the page, on the page's clock (milliseconds since navigation started),
// every keydown's time stamp, every sound started and every audio context's change of state on
// the same clock.
function watch() {
  window.__puts = [];
  window.__keys = [];
  window.__taps = [];
  window.__starts = [];
  window.__states = [];
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("statechange", () => window.__states.push([performance.now(), this.state]));
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__starts.push(performance.now());
    return start.apply(this, args);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.__puts.push(performance.now());
  };
  window.addEventListener("keydown", (e) => window.__keys.push(e.timeStamp), true);
  window.addEventListener("pointerdown", (e) => window.__taps.push(e.timeStamp), true);
}

async function equals(page, pngBase64) {
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + b64;
    await image.decode();
    const scratch = document.createElement("canvas");
    scratch.width = 640;
    scratch.height = 480;
    scratch.getContext("2d").drawImage(image, 0, 0);
    const expected = scratch.getContext("2d").getImageData(0, 0, 640, 480).data;
    // The canvas holds the screen enlarged by a whole factor; each block is read at its corner.
    const canvas = document.getElementById("canvas");
    const k = canvas.width / 640;
    const actual = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let y = 0; y < 480; ++y) {
      for (let x = 0; x < 640; ++x) {
        const a = (y * k * canvas.width + x * k) * 4;
        const e = (y * 640 + x) * 4;
        if (actual[a] !== expected[e] || actual[a + 1] !== expected[e + 1] || actual[a + 2] !== expected[e + 2]) return false;
      }
    }
    return true;
  }, pngBase64);
}

async function until(page, pngBase64, boundMs) {
  const end = Date.now() + boundMs;
  while (!(await equals(page, pngBase64))) {
    if (Date.now() > end) throw new Error("the page never showed the expected screen");
    await sleep(10);
  }
}

async function newPage(browser, fragment = "", viewport = { width: 1400, height: 1100 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watch);
  await page.goto(url + fragment);
  return page;
}

const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
  userDataDir: join(tmp, "profile") });
try {
  const title = headlessPng("");
  const titleMs = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await newPage(browser);
    await until(page, title, 5000);
    titleMs.push(await page.evaluate(() => window.__puts[0]));
    await page.close();
  }

  // The data entry: every key changes the screen, and the page shows it at once.
  const page = await newPage(browser, "#keys=%20&speed=0");
  await until(page, headlessPng(" "), 5000);
  const entry = ["KeyI", "Digit2", "Enter", "KeyS", "Digit1", "Enter", "KeyS", "Digit3", "Enter", "KeyS"];
  const keyMs = [];
  let keys = " ";
  const scripts = { KeyI: "i", Digit2: "2", Enter: "<enter>", KeyS: "s", Digit1: "1", Digit3: "3" };
  for (const k of entry) {
    const before = await page.evaluate(() => window.__puts.length);
    await page.keyboard.press(k);
    keys += scripts[k];
    // The key's picture is the first one put after it.
    await page.waitForFunction((n) => window.__puts.length > n, { timeout: 5000 }, before);
    await until(page, headlessPng(keys), 5000);
    keyMs.push(await page.evaluate((n) => window.__puts[n] - window.__keys.at(-1), before));
  }
  await page.close();

  // The same data entry tapped on a phone's on-screen keys.
  const phone = await newPage(browser, "#keys=%20&speed=0", { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await until(phone, headlessPng(" "), 5000);
  const taps = ["i", "2", "<enter>", "s", "1", "<enter>", "s", "3", "<enter>", "s"];
  const tapMs = [];
  let tapped = " ";
  for (const k of taps) {
    const before = await phone.evaluate(() => window.__puts.length);
    await phone.tap(`#keys button[data-key="${k}"]`);
    tapped += k;
    await phone.waitForFunction((n) => window.__puts.length > n, { timeout: 5000 }, before);
    await until(phone, headlessPng(tapped), 5000);
    tapMs.push(await phone.evaluate((n) => window.__puts[n] - window.__taps.at(-1), before));
  }
  await phone.close();

  // The menu waiting for a key: the renderer's CPU time over ten seconds.
  const menu = await newPage(browser, "#keys=%20");
  await until(menu, headlessPng(" "), 10000);
  const session = await browser.target().createCDPSession();
  const renderers = async () =>
    (await session.send("SystemInfo.getProcessInfo")).processInfo.filter((p) => p.type === "renderer");
  const waitS = 10;
  // The CPU seconds of the busiest renderer while `during` runs.
  const busiestDuring = async (during) => {
    const cpuBefore = await renderers();
    await during();
    const cpuAfter = await renderers();
    return Math.max(...cpuAfter.map((p) => p.cpuTime - (cpuBefore.find((q) => q.id === p.id)?.cpuTime ?? 0)));
  };
  const busiestOverWait = () => busiestDuring(() => sleep(waitS * 1000));
  const busiest = await busiestOverWait();

  // A preset at the default pace: from the key to the last picture of the drawing. Each 2 wipes
  // the plot and draws the preset again.
  const presetMs = [];
  let presetKeys = " ";
  for (let i = 0; i < 5; ++i) {
    await menu.keyboard.press("Digit2");
    presetKeys += "2";
    await until(menu, headlessPng(presetKeys), 15000);
    presetMs.push(await menu.evaluate(() => window.__puts.at(-1) - window.__keys.at(-1)));
  }
  await menu.close();

  // The renderer's CPU while a preset is drawn at the default pace, at 1080p and at 4K, beside
  // what an animation costs this browser by itself: a page that changes one pixel of a canvas
  // each animation frame, at the same size. The two take turns, each measured over the drawing's
  // 2 s and half a second more, in which nothing else is asked of the page, five times each.
  const drawingS = 2.5;
  const floorPage = "data:text/html,<canvas id=c width=640 height=480></canvas><script>" +
    "const c = document.getElementById('c').getContext('2d'); let n = 0;" +
    "(function frame() { c.fillStyle = n++ % 2 ? '%23fff' : '%23000'; c.fillRect(0, 0, 1, 1); requestAnimationFrame(frame); })();</script>";
  const costs = [];
  for (const viewport of [{ width: 1920, height: 1080 }, { width: 3840, height: 2160 }]) {
    const drawing = await newPage(browser, "#keys=%20", viewport);
    await until(drawing, headlessPng(" "), 10000);
    const floor = await browser.newPage();
    await floor.setViewport(viewport);
    await floor.goto(floorPage);
    const presetCpuMs = [];
    const floorCpuMs = [];
    for (let i = 0; i < 5; ++i) {
      await drawing.bringToFront();
      presetCpuMs.push(1000 * (await busiestDuring(async () => {
        await drawing.keyboard.press("Digit2");
        await sleep(drawingS * 1000);
      })));
      await floor.bringToFront();
      await sleep(200);
      floorCpuMs.push(1000 * (await busiestDuring(() => sleep(drawingS * 1000))));
    }
    costs.push({ viewport, presetCpuMs, floorCpuMs });
    await drawing.close();
    await floor.close();
  }

  // The exploration drifting, its picture 1280 x 960 (the whole factor 2 of a 1400 x 1100
  // window), beside the floor at the same size, taking turns in the same way; then, standing
  // still again, each arrow key to the first picture put after it.
  const exploring = await newPage(browser, "#esplora");
  await until(exploring, title, 5000);
  await exploring.keyboard.press("Space");
  await until(exploring, headlessPng(" ", ["--esplora"]), 10000);
  const pictureSize = await exploring.evaluate(() => [document.getElementById("picture").width, document.getElementById("picture").height]);
  await exploring.keyboard.press("Space");
  const still = await browser.newPage();
  await still.setViewport({ width: 1400, height: 1100 });
  await still.goto(floorPage);
  const driftCpuMs = [];
  const driftFloorCpuMs = [];
  for (let i = 0; i < 5; ++i) {
    await exploring.bringToFront();
    await sleep(200);
    driftCpuMs.push(1000 * (await busiestDuring(() => sleep(drawingS * 1000))));
    await still.bringToFront();
    await sleep(200);
    driftFloorCpuMs.push(1000 * (await busiestDuring(() => sleep(drawingS * 1000))));
  }
  await still.close();
  await exploring.bringToFront();
  await exploring.keyboard.press("Space");
  await sleep(300);
  const exploreKeyMs = [];
  for (let i = 0; i < 10; ++i) {
    const before = await exploring.evaluate(() => window.__puts.length);
    await exploring.keyboard.press(i % 2 === 0 ? "ArrowUp" : "ArrowDown");
    await exploring.waitForFunction((n) => window.__puts.length > n, { timeout: 5000 }, before);
    exploreKeyMs.push(await exploring.evaluate((n) => window.__puts[n] - window.__keys.at(-1), before));
    await sleep(100);
  }
  await exploring.close();

  // The sound on: the first key makes the context, a preset sounds, and the menu waits again.
  const sounding = await newPage(browser, "#sound=1");
  await until(sounding, title, 5000);
  await sounding.keyboard.press("Space");
  await until(sounding, headlessPng(" "), 10000);
  const soundStarts = [];
  let soundKeys = " ";
  for (let i = 0; i < 5; ++i) {
    const puts = await sounding.evaluate(() => window.__puts.length);
    await sounding.keyboard.press("Digit2");
    soundKeys += "2";
    await until(sounding, headlessPng(soundKeys), 15000);
    soundStarts.push(
      await sounding.evaluate((n) => {
        const key = window.__keys.at(-1);
        const running = window.__states.find(([t, state]) => t > key && state === "running");
        return { picture: window.__puts[n] - key, handed: window.__starts.at(-1) - key, running: running ? running[0] - key : NaN };
      }, puts),
    );
    await sleep(500);
  }
  const suspended = await sounding.evaluate(() => window.__states.at(-1)?.[1]);
  const busiestSounding = await busiestOverWait();
  await sounding.close();

  console.log(`title on the canvas after navigation start: median ${median(titleMs).toFixed(1)} ms, ` +
    `worst ${Math.max(...titleMs).toFixed(1)} ms over ${kLoads} loads`);
  console.log(`key to the changed canvas: median ${median(keyMs).toFixed(2)} ms, ` +
    `worst ${Math.max(...keyMs).toFixed(2)} ms over ${keyMs.length} keys of the data entry`);
  console.log(`tap on an on-screen key to the changed canvas (390 x 844, touch): median ${median(tapMs).toFixed(2)} ms, ` +
    `worst ${Math.max(...tapMs).toFixed(2)} ms over ${tapMs.length} taps of the data entry`);
  console.log(`renderer CPU while the menu waits: ${((busiest / waitS) * 100).toFixed(2)} % of a core over ${waitS} s`);
  console.log(`renderer CPU while the menu waits after five figures sounded: ` +
    `${((busiestSounding / waitS) * 100).toFixed(2)} % of a core over ${waitS} s (audio context ${suspended})`);
  const field = (k) => soundStarts.map((x) => x[k]);
  console.log(`preset 2 with the sound on, from the key: first picture median ${median(field("picture")).toFixed(1)} ms, ` +
    `sound handed to Web Audio median ${median(field("handed")).toFixed(1)} ms, context running again median ` +
    `${median(field("running")).toFixed(1)} ms (worst ${Math.max(...field("running")).toFixed(1)} ms) over ${soundStarts.length} figures`);
  console.log(`preset 2 at the default pace, from the key to its last picture: median ` +
    `${(median(presetMs) / 1000).toFixed(3)} s, from ${(Math.min(...presetMs) / 1000).toFixed(3)} to ` +
    `${(Math.max(...presetMs) / 1000).toFixed(3)} s over ${presetMs.length} drawings`);
  const share = (ms) => ((ms / (drawingS * 1000)) * 100).toFixed(2);
  for (const { viewport, presetCpuMs, floorCpuMs } of costs) {
    const preset = median(presetCpuMs);
    const floor = median(floorCpuMs);
    console.log(`${viewport.width} x ${viewport.height}: renderer CPU while preset 2 is drawn at the default pace: median ` +
      `${preset.toFixed(1)} ms over ${drawingS} s (${share(preset)} % of a core), from ${Math.min(...presetCpuMs).toFixed(1)} to ` +
      `${Math.max(...presetCpuMs).toFixed(1)} ms; a page changing one pixel each animation frame: median ${floor.toFixed(1)} ms ` +
      `(${share(floor)} %), from ${Math.min(...floorCpuMs).toFixed(1)} to ${Math.max(...floorCpuMs).toFixed(1)} ms; ` +
      `the preset at ${(preset / floor).toFixed(2)} x the floor`);
  }
  const drift = median(driftCpuMs);
  const driftFloor = median(driftFloorCpuMs);
  console.log(`the exploration drifting at ${pictureSize.join(" x ")}: renderer CPU median ${drift.toFixed(1)} ms over ` +
    `${drawingS} s (${share(drift)} % of a core), from ${Math.min(...driftCpuMs).toFixed(1)} to ${Math.max(...driftCpuMs).toFixed(1)} ms; ` +
    `the floor at 1400 x 1100: median ${driftFloor.toFixed(1)} ms (${share(driftFloor)} %); the drift at ` +
    `${(drift / driftFloor).toFixed(2)} x the floor`);
  console.log(`the exploration, an arrow key to the changed canvas: median ${median(exploreKeyMs).toFixed(2)} ms, ` +
    `worst ${Math.max(...exploreKeyMs).toFixed(2)} ms over ${exploreKeyMs.length} keys`);
  console.log(`file size: ${statSync(pagePath).size} bytes`);
} finally {
  await browser.close();
  rmSync(tmp, { recursive: true, force: true });
}
