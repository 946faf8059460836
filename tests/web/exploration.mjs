// The exploration in the page as a person uses it: F2 on the menu, the Esplora control and
// #esplora open it; its keys, its on-screen keys on a phone and drags on its picture show the
// headless screens of the same keys; the twin names the figure and says it at most once a second;
// Copia link gives #esplora= that opens the same figure again, drifted phase and all, and a
// hand-written one with a value out of range is refused on the status line, never drawn.
import { browserName, check, differingPixels, eventually, fail, kPhone, open, run, Session, sleep, statusText,
  type } from "./support.mjs";
import { writeFileSync } from "node:fs";
import { expectStrip, tapKey } from "./layout_checks.mjs";

// Put in the page before its script: every line the live region is given, with its time.
function listen() {
  window.__heard = [];
  addEventListener("DOMContentLoaded", () =>
    new MutationObserver(() => {
      const line = document.getElementById("announce").firstElementChild;
      if (line) window.__heard.push({ text: line.textContent, ms: performance.now() });
    }).observe(document.getElementById("announce"), { childList: true }));
}

const twinCase = (page) => page.evaluate(() => document.getElementById("twinCase").textContent);
const twinLines = (page) => page.evaluate(() => document.getElementById("twinLines").textContent);
const pictureName = (page) => page.evaluate(() => document.getElementById("picture").getAttribute("aria-label"));
const heard = (page) => page.evaluate(() => window.__heard);
const screenPng = (page) => page.evaluate(() => document.getElementById("canvas").toDataURL("image/png").split(",")[1]);

async function expectTwin(page, want, what) {
  if (!(await eventually(async () => (await twinCase(page)) === want))) {
    fail(`${what}: the twin names the figure '${await twinCase(page)}', not '${want}'`);
  }
}

// A drag on the picture from its centre by (dx, dy) CSS pixels, in steps, with the mouse or a finger.
async function drag(page, dx, dy, finger) {
  const box = await (await page.$("#picture")).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const steps = 12;
  if (finger) {
    const touch = await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= steps; ++i) await touch.move(x + (dx * i) / steps, y + (dy * i) / steps);
    await touch.end();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let i = 1; i <= steps; ++i) await page.mouse.move(x + (dx * i) / steps, y + (dy * i) / steps);
    await page.mouse.up();
  }
  return box;
}

async function copiedLink(page) {
  await page.click("#link");
  if (!(await eventually(async () => (await statusText(page)) !== ""))) fail("Copia link said nothing");
  return page.evaluate(() => navigator.clipboard.readText());
}

await run(import.meta.url, async () => {
  // A projector's window: F2 on the menu, the keys, Esc back to the menu as it was.
  const desk = await open("#speed=0", { viewport: { width: 1920, height: 969 }, init: listen });
  const s = new Session(desk);
  await s.press("");
  await s.press(" ", " ");
  await s.press("1", "Digit1");
  const menu = s.last;
  await s.press("<f2>", "F2");
  await s.press("<right><up><up>", "ArrowRight", "ArrowUp", "ArrowUp");
  await s.press("<pgup><ctrl-pgup><ctrl-pgdn><home>", "PageUp", "Control+PageUp", "Control+PageDown", "Home");
  await s.press("3c", "Digit3", "KeyC");
  await s.press("]{{", "]", "{", "{");
  await s.press("<esc>", "Escape");
  if ((await differingPixels(desk, menu)) !== 0) fail("Esc did not put back the menu as it was");
  // The control opens it from the menu, and from the title by way of the menu.
  await desk.click("#explore");
  await s.press("<f2>");
  if (!(await desk.$eval("#explore", (b) => b.disabled))) fail("the Esplora control is enabled on the exploration");
  await s.press("<esc>", "Escape");
  await desk.close();

  const fromTitle = await open("", { viewport: { width: 1920, height: 969 } });
  await check(fromTitle, "");
  await fromTitle.click("#explore");
  await check(fromTitle, " <f2>");
  await fromTitle.close();

  // #esplora: the exploration straight after the title. The twin names the figure as it
  // changes, and a burst of keys is said once, at most a second after the last saying.
  const page = await open("#esplora", { viewport: { width: 1920, height: 969 }, init: listen });
  await check(page, "", ["--esplora"]);
  await type(page, " ");
  await check(page, " ", ["--esplora"]);
  await expectTwin(page, "rapporto 1:1, sfasamento 0 gradi", "the exploration opened");
  if (!(await pictureName(page)).startsWith("Curvisca: Esplorazione: rapporto 1:1")) fail(`the picture is named '${await pictureName(page)}'`);
  for (const key of ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowRight", "ArrowRight", "KeyC"]) await type(page, key);
  await check(page, " <up><up><up><right><right>c", ["--esplora"]);
  await expectTwin(page, "rapporto 3:4, sfasamento −45 gradi", "3:4 at C");
  if (!(await eventually(async () => (await heard(page)).at(-1)?.text === "rapporto 3:4, sfasamento −45 gradi"))) {
    fail(`the figure was not said; heard: ${JSON.stringify(await heard(page))}`);
  }
  const said = (await heard(page)).filter((h) => h.text.startsWith("rapporto"));
  for (let i = 1; i < said.length; ++i) {
    if (said[i].ms - said[i - 1].ms < 950) fail(`the figure was said twice within a second: ${JSON.stringify(said)}`);
  }
  await type(page, " ");
  await expectTwin(page, "rapporto 3:4, sfasamento −45 gradi, deriva 0,1 Hz", "the drift started");
  // The texts of a moving figure reach the twin, a second at a time.
  const moving = await twinLines(page);
  if (!(await eventually(async () => (await twinLines(page)) !== moving, 4000))) fail("the twin's texts stood still while the figure drifted");
  await sleep(700);
  await type(page, " ");
  await sleep(300);
  // Copia link: the figure as it stands, its drifted phase and all, opened again.
  const drifted = await screenPng(page);
  const link = await copiedLink(page);
  if (!/#esplora=3:4,-?[0-9.e-]+,1,1,0\.1,0,0$/.test(link)) fail(`Copia link on the exploration gave ${link}`);
  const again = await open("#" + link.split("#")[1], { viewport: { width: 1920, height: 969 } });
  await check(again, "");
  await type(again, " ");
  if (!(await eventually(async () => (await differingPixels(again, drifted)) === 0))) {
    writeFileSync("web-exploration-link-page.png", Buffer.from(await screenPng(again), "base64"));
    writeFileSync("web-exploration-link-expected.png", Buffer.from(drifted, "base64"));
    fail(`the link ${link} did not open the figure it was copied from (${await differingPixels(again, drifted)} pixels differ)`);
  }
  await again.close();
  await page.close();

  // A hand-written state out of range is refused on the status line, and the title is drawn.
  for (const state of ["17:4,0,1,1,0.1,0,0", "3:4,3.2,1,1,0.1,0,0", "3:4,0,0.33,1,0.1,0,0", "3:4,0,1,1,0.11,0,0",
    "3:4,0,1,1,0.1,2,0", "3:4,0,1,1,0.1,0,2", "3:4"]) {
    const refused = await open("#esplora=" + state);
    if (!(await eventually(async () => (await statusText(refused)).includes("(esplora=)")))) {
      fail(`#esplora=${state} was not refused: the status line says '${await statusText(refused)}'`);
    }
    await check(refused, "");
    await type(refused, " ");
    await check(refused, " ");
    await refused.close();
  }

  // A phone: the exploration's on-screen keys, and drags on its picture, across for the phase
  // and up for Omega2. (Firefox emulates no touch screen: there the drags are the mouse's.)
  const phone = await open("#esplora", { viewport: kPhone });
  await check(phone, "", ["--esplora"]);
  await phone.tap("#picture");
  let keys = " ";
  await check(phone, keys, ["--esplora"]);
  await expectStrip(phone, "<left> <right> <down> <up> <pgdn> <pgup> <home> <space> - + g <esc>", "the exploration");
  for (const key of ["<right>", "<up>", "<pgup>", "<pgdn>", "<pgdn>", "<down>", "<home>", "<left>"]) {
    await tapKey(phone, key);
    keys += key;
    await check(phone, keys, ["--esplora"]);
  }
  await tapKey(phone, "g");
  if (!(await eventually(async () => (await twinLines(phone)).includes("Persistenza = 0.2 s")))) fail("G did not show a persistence");
  for (let i = 0; i < 4; ++i) await tapKey(phone, "g");
  keys += "ggggg";
  await check(phone, keys, ["--esplora"]);
  const finger = browserName() === "chromium";
  // A quarter of the width and a little more: 16 steps of Pi/64.
  const box = await (await phone.$("#picture")).boundingBox();
  await drag(phone, box.width * (16.5 / 64), 4, finger);
  keys += "<ctrl-pgup>".repeat(16);
  await check(phone, keys, ["--esplora"]);
  await expectTwin(phone, "rapporto 1:1, sfasamento 45 gradi", "the drag across");
  // Up by two sixteenths and a half of the height: Omega2 up by 2.
  await drag(phone, 3, -box.height * (2.5 / 16), finger);
  keys += "<up><up>";
  await check(phone, keys, ["--esplora"]);
  await expectTwin(phone, "rapporto 1:3, sfasamento 45 gradi", "the drag up");
  await tapKey(phone, "<esc>");
  keys += "<esc>";
  await check(phone, keys, ["--esplora"]);
  await expectStrip(phone, "1 2 3 4 5 6 7 a b c d p i f", "the menu after the exploration");
  await phone.close();
});
