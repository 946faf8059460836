// A link opens at once: its keys are played with the figures drawn at once and no pause, and
// only the screen it opens on goes at its pace; a key typed during the replay ends it there, so
// that none of the link's keys land in what the person types; a link of more keys than a link may
// type is refused on the status line, and a session of more makes no link.
import { check, differingPixels, eventually, fail, headlessPng, leaves, open, run, served, sleep, statusText,
  type } from "./support.mjs";

// Put in the page before its script: a key typed in the page (I) as soon as the replay has put
// its first pictures on the canvas, long before it ends.
function typeDuringTheReplay() {
  let shown = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    shown += 1;
    if (shown === 2) {
      setTimeout(() => window.dispatchEvent(new KeyboardEvent("keydown", { key: "i", code: "KeyI", bubbles: true, cancelable: true })));
    }
    return put.apply(this, args);
  };
}

async function copiedLink(page) {
  await page.click("#link");
  if (!(await eventually(async () => (await statusText(page)) !== ""))) fail("Copia link said nothing");
  return { said: await statusText(page), link: await page.evaluate(() => navigator.clipboard.readText()) };
}

await run(import.meta.url, async () => {
  // Seven figures at a hundredth of the pace would take 10 s each; at once, the link's screen
  // comes within a step's bound.
  const page = await open("#keys=%201234567&speed=0.01");
  const opened = await check(page, " 1234567");
  // The screen it opens on goes at its pace: a figure typed there is still being drawn a second
  // after it began.
  await type(page, "Digit1");
  await leaves(page, opened, "1");
  await sleep(1000);
  if ((await differingPixels(page, headlessPng(" 12345671"))) === 0) fail("after the link the figures are drawn at once still");
  await page.close();

  // A long link, and I typed as its first pictures are shown: the replay ends there, and the
  // field that I opens is empty, none of the link's digits typed into it.
  const script = "1234567p".repeat(250);
  const long = await open("#keys=%20" + script.slice(0, -1), { init: typeDuringTheReplay });
  const waits = () => long.evaluate(() => document.getElementById("twinTitle").textContent);
  if (!(await eventually(async () => /^(Inserimento dati|Menu)$/.test(await waits())))) fail(`after a long link the page shows '${await waits()}'`);
  const { link } = await copiedLink(long);
  const typed = decodeURIComponent(link.slice((served() + "#keys=").length)).replace(/&.*/, "");
  if (!typed.endsWith("i") || !(" " + script).startsWith(typed.slice(0, -1)) || typed.length >= script.length) {
    fail(`a key typed during a link's replay of ${script.length + 1} keys did not end it there: ${typed.length} keys ` +
      `reached the program, ending in '${typed.slice(-12)}'`);
  }
  await check(long, typed);
  await long.close();

  // The most keys a link may type, and one more: refused, said on the status line, the title shown.
  const most = "1".repeat(1999);
  const full = await open("#keys=%20" + most);
  await check(full, " " + most);
  await type(full, "Digit2");
  await check(full, " " + most + "2");
  const { said } = await copiedLink(full);
  if (said !== "Nessun link: più di 2000 tasti battuti") fail(`Copia link after 2001 keys says '${said}'`);
  await full.close();
  const refused = await open("#keys=%20" + most + "2");
  await check(refused, "");
  const line = await statusText(refused);
  if (line !== "Il link ha più di 2000 tasti: Curvisca parte dal titolo") fail(`a link of 2001 keys says '${line}'`);
  await refused.close();
});
