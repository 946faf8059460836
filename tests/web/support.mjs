// What every browser scenario shares: the browser (Debian's Chromium or Firefox ESR, driven by
// puppeteer-core), the page served over HTTP and opened from file://, the headless runs it is
// compared with, and the checks that wait until the canvas shows, pixel for pixel, what the
// headless run of the keys so far shows.
//
// A scenario is a script of its own, run as
//   node tests/web/SCENARIO.mjs chromium|firefox CURVISCA_HTML CURVISCA
// whose body is handed to run(); a failure is one line naming the step, and a screen that never
// came leaves web-SCENARIO-BROWSER-NN-page.png and -expected.png in the current folder.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

export const kBoundMs = 15000; // how long any one step may take
const kExecutables = { chromium: "/usr/bin/chromium", firefox: "/usr/bin/firefox-esr" };

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function fail(message) {
  throw new Error(message);
}

// Waits, within the bound, until `done` holds; false if it never did.
export async function eventually(done, boundMs = kBoundMs) {
  const until = Date.now() + boundMs;
  for (;;) {
    if (await done()) return true;
    if (Date.now() > until) return false;
    await sleep(20);
  }
}

// One typed key for puppeteer: a name, or modifiers and a name joined by '+'. (Puppeteer's
// WebDriver BiDi keyboard knows the space bar only as " ".)
export async function type(page, key) {
  const parts = key.split("+");
  const name = parts.pop().replace(/^Space$/, " ");
  for (const m of parts) await page.keyboard.down(m);
  await page.keyboard.press(name);
  for (const m of parts.reverse()) await page.keyboard.up(m);
}

// A key event made in the page: the page's handler decides on it as on a typed one, and the
// browser acts on none (so F5 can be tried without reloading). Whether the page kept it.
export const madeKey = (page, key, code, modifiers = {}) =>
  page.evaluate(
    (k, c, m) => {
      const event = new KeyboardEvent("keydown", { key: k, code: c, bubbles: true, cancelable: true, ...m });
      (document.activeElement || document.body).dispatchEvent(event);
      return event.defaultPrevented;
    },
    key,
    code,
    modifiers,
  );

export const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? "");
// The element that takes the program's keys: the picture's application region.
export const kKeysRegion = "program";
export const statusText = (page) => page.evaluate(() => document.getElementById("status").textContent);

// The number of pixels where the page's screen differs from the PNG, decoded by the browser itself.
export function differingPixels(page, pngBase64) {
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
    // The page's own copy of the screen, 640 x 480, from which it shows the picture.
    const actual = document.getElementById("canvas").getContext("2d").getImageData(0, 0, 640, 480).data;
    const expected = window.__expected.data;
    if (expected.length !== actual.length) return -1;
    let differing = 0;
    for (let i = 0; i < actual.length; i += 4) {
      if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) differing += 1;
    }
    return differing;
  }, pngBase64);
}

// The picture as the display shows it, a screenshot of it in device pixels.
export async function shownPicture(page) {
  return (await page.$("#picture")).screenshot({ encoding: "base64" });
}

// Gives what keeps `screenshotBase64` (the picture as shown) from being the page's screen
// enlarged `factor` times, every block of factor x factor one colour, the screen's own; "" when
// it is.
export function shownEnlarged(page, screenshotBase64, factor) {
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

// The scenario now running: its browser and what it keeps.
let current = null;

// The headless screen of `keys`, with `options` of the command line (as ["--esplora"]) too.
export function headlessPng(keys, options = []) {
  const png = join(current.tmp, "expected.png");
  execFileSync(current.curvisca, ["--headless", ...options, "--keys", keys, "--png", png]);
  return readFileSync(png).toString("base64");
}

// The headless run of `keys` with `options` (as --wav FILE): the file it wrote.
export function headlessRun(keys, option, name) {
  const file = join(current.tmp, name);
  execFileSync(current.curvisca, ["--headless", "--keys", keys, option, file]);
  return file;
}

async function saveEvidence(page, pngBase64) {
  const name = `web-${current.name}-${current.browserName}-${String(current.step).padStart(2, "0")}`;
  await (await page.$("#picture")).screenshot({ path: name + "-page.png" });
  writeFileSync(name + "-expected.png", Buffer.from(pngBase64, "base64"));
}

// Waits until the canvas shows the headless screen of `keys` (with `options`); gives that screen.
export async function check(page, keys, options = []) {
  current.step += 1;
  const expected = headlessPng(keys, options);
  if (!(await eventually(async () => (await differingPixels(page, expected)) === 0))) {
    await saveEvidence(page, expected);
    const differing = await differingPixels(page, expected);
    fail(`step ${current.step}: the page never showed the screen of '${keys}' (${differing} pixels differ)`);
  }
  return expected;
}

// Waits until the canvas shows something else than `screen`.
export async function leaves(page, screen, what) {
  if (!(await eventually(async () => (await differingPixels(page, screen)) !== 0))) fail(`${what} drew nothing`);
}

// A session typed at the page; `keys` are the keys so far in the headless script's syntax.
export class Session {
  constructor(page, keys = "") {
    this.page = page;
    this.keys = keys;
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
    await leaves(this.page, before, typed.join(" "));
    this.keys += script;
    this.last = await check(this.page, this.keys);
  }
}

export const kDesk = { width: 1400, height: 1100 };
// The phone and the tablet: a viewport with touch, as puppeteer makes one.
export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Opens the page at `fragment` (served over HTTP, or from file:// with `file`), in a browser of
// `language` (Italian unless told), with `init` (a function or its source) run before the page's
// script. Every console line is kept, and a scenario fails on any error among them.
export async function open(fragment = "", { viewport = kDesk, language = "it-IT", init = null, file = false } = {}) {
  const page = await current.browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", { get: () => l }), language);
  if (init) await page.evaluateOnNewDocument(init);
  const lines = [];
  pageLines.set(page, lines);
  const keep = (line) => {
    lines.push(line);
    current.consoleLines.push(line);
  };
  page.on("console", (m) => keep(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => keep(`error: ${e.message}`));
  await page.goto((file ? current.fileUrl : current.served) + fragment);
  return page;
}

// The console lines of each page.
const pageLines = new WeakMap();
export const consoleLines = (page) => pageLines.get(page);

export const browserName = () => current.browserName;
export const served = () => current.served;
export const tmp = () => current.tmp;

// Where the browser puts what the page downloads.
export const downloadsDir = () => current.downloads;

// Forgets what the pages have downloaded so far (each visit of the page numbers its files anew).
export function clearDownloads() {
  rmSync(current.downloads, { recursive: true, force: true });
  mkdirSync(current.downloads);
}

// Waits until the page has downloaded `name` whole; its path, or null.
export async function downloaded(name) {
  const path = join(current.downloads, name);
  // Firefox writes a download beside it under a .part name, then renames it.
  const whole = () => existsSync(path) && statSync(path).size > 0 && !existsSync(path + ".part");
  return (await eventually(async () => whole())) ? path : null;
}

// Every file downloaded so far, with its size, for a failure's message.
export function downloadsSeen() {
  if (!existsSync(current.downloads)) return "nothing";
  return execFileSync("ls", ["-l", current.downloads]).toString().trim();
}

// A sound server of the scenario's own, with no sound card behind it: Firefox runs a page's audio
// only where it finds one (Chromium plays into a device of its own). Its socket, once it answers.
async function soundServer(folder) {
  const socket = join(folder, "pulse.socket");
  const env = { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder };
  const server = spawn("pulseaudio", ["-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
    "--load=module-null-sink", `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`], { env, stdio: "ignore" });
  current.stops.push(() => server.kill());
  const answers = () => {
    try {
      execFileSync("pactl", ["info"], { env: { ...env, PULSE_SERVER: "unix:" + socket }, stdio: "ignore" });
      return true;
    } catch {
      return false;
    }
  };
  if (!(await eventually(async () => answers(), 10000))) fail("the sound server did not start");
  return socket;
}

async function launch(browserName, profile, downloads, origin, { firefoxPrefs, sound }) {
  if (browserName === "firefox") {
    const env = sound ? { ...process.env, PULSE_SERVER: "unix:" + (await soundServer(current.tmp)) } : process.env;
    return puppeteer.launch({
      browser: "firefox",
      executablePath: kExecutables.firefox,
      headless: true,
      userDataDir: profile,
      env,
      extraPrefsFirefox: {
        "browser.download.dir": downloads,
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        // The downloads panel, open after each download, would refuse the page full screen.
        "browser.download.alwaysOpenPanel": false,
        // The page's own copy of its link is read back without a person's paste.
        "dom.events.testing.asyncClipboard": true,
        // A page may make sound, and go full screen, on the keys the test types.
        "media.autoplay.default": 0,
        "full-screen-api.allow-trusted-requests-only": false,
        // Headless, the animation into full screen would never end.
        "full-screen-api.transition-duration.enter": "0 0",
        "full-screen-api.transition-duration.leave": "0 0",
        ...firefoxPrefs,
      },
    });
  }
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: kExecutables.chromium, headless: true, args, userDataDir: profile });
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await browser.defaultBrowserContext().overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  return browser;
}

// Runs one scenario: `body()` with the browser of the command line, then fails on any console
// error of its pages. Exits 0 when it passed, 1 with one line when it did not. `firefoxPrefs`:
// what the scenario needs set in Firefox's preferences, which it reads only at its start;
// `sound`: whether its pages make sound.
export async function run(scenarioUrl, body, { firefoxPrefs = {}, sound = false } = {}) {
  const [browserName, pagePath, curvisca] = process.argv.slice(2);
  const name = basename(new URL(scenarioUrl).pathname, ".mjs").replaceAll("_", "-");
  if (!kExecutables[browserName] || !pagePath || !curvisca) {
    console.error(`usage: node ${name}.mjs chromium|firefox CURVISCA_HTML CURVISCA`);
    process.exit(2);
  }
  const tmpDir = mkdtempSync(join(tmpdir(), `curvisca-web-${name}-`));
  const downloads = join(tmpDir, "downloads");
  mkdirSync(downloads);
  const server = createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(readFileSync(resolve(pagePath)));
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  let failed = false;
  const origin = `http://127.0.0.1:${server.address().port}`;
  current = {
    name, browserName, browser: null, curvisca: resolve(curvisca), tmp: tmpDir, downloads, step: 0, consoleLines: [],
    stops: [], served: `${origin}/curvisca.html`, fileUrl: pathToFileURL(resolve(pagePath)).href,
  };
  try {
    current.browser = await launch(browserName, join(tmpDir, "profile"), downloads, origin, { firefoxPrefs, sound });
    await body();
    const errors = current.consoleLines.filter((l) => l.startsWith("error"));
    if (errors.length > 0) fail(`the console shows errors:\n${errors.join("\n")}`);
    console.log(`web-${name} (${browserName}): passed, ${current.step} screens matched`);
  } catch (e) {
    failed = true;
    console.error(`web-${name} (${browserName}): ${e.message}`);
  } finally {
    await current.browser?.close();
    current.stops.forEach((stop) => stop());
    server.close();
    rmSync(tmpDir, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}
