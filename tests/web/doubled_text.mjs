// A reader's default font twice as large (32 px in place of 16): every word of the page twice as
// large, and at 1280 px the status line still says a save and the end whole, the controls and
// the picture all within the page. Chromium's font size is set through its DevTools, Firefox's
// in its preferences.
import { browserName, check, downloaded, eventually, fail, open, run, statusText, type } from "./support.mjs";
import { expectLaidOut, expectStatusReadable } from "./layout_checks.mjs";

await run(import.meta.url, async () => {
  const page = await open("", { viewport: { width: 1280, height: 800 } });
  if (browserName() === "chromium") {
    const session = await page.createCDPSession();
    await session.send("Page.setFontSizes", { fontSizes: { standard: 32, fixed: 26 } });
  }
  await page.goto(page.url() + "#keys=%20");
  await check(page, " ");
  const size = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("status")).fontSize));
  if (size < 27) fail(`with the default font doubled the status line's text is ${size} px`);
  await type(page, "F12");
  if (!(await downloaded("curvisca-0001.png"))) fail("F12 saved no curvisca-0001.png");
  await expectStatusReadable(page, "Salvato curvisca-0001.png", "1280 x 800, text doubled");
  await expectLaidOut(page, "1280 x 800, text doubled");
  await type(page, "KeyF");
  const ended = "Curvisca è terminato: Spazio o Ricomincia lo fa ripartire";
  if (!(await eventually(async () => (await statusText(page)) === ended))) fail(`after F the page says '${await statusText(page)}'`);
  await expectStatusReadable(page, ended, "the end at 1280 x 800, text doubled");
  await expectLaidOut(page, "the end at 1280 x 800, text doubled");
  await page.close();
}, { firefoxPrefs: { "font.size.variable.x-western": 32, "font.size.monospace.x-western": 26 } });
