// A whole session typed only by tapping the on-screen keys of a phone: the strip follows the
// screen that waits, and every step shows the headless screen of the same keys; a tap on the
// title's picture is its space bar.
import { browserName, check, eventually, fail, kPhone, open, run, Session } from "./support.mjs";
import { expectLaidOut, expectStrip, tapKey } from "./layout_checks.mjs";

await run(import.meta.url, async () => {
  const page = await open("#speed=4", { viewport: kPhone });
  const s = new Session(page);
  const tap = async (script, ...keys) => {
    for (const k of keys) await tapKey(page, k);
    s.keys += script;
    s.last = await check(page, s.keys);
  };
  await s.press("");
  // Firefox emulates no touch screen, so there the strip comes with the first touch: a tap on
  // the title's picture, which is its space bar.
  if (browserName() === "firefox") {
    await page.tap("#picture");
    s.keys += " ";
    await check(page, s.keys);
  } else {
    await expectStrip(page, "<space>", "the title");
    await tap(" ", "<space>");
  }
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
  await tap("f", "f");
  if (!(await eventually(() => page.evaluate(() => "ended" in document.body.dataset)))) fail("F on the phone did not end the program");
  await page.close();

  // The title takes a tap on the picture as the space bar.
  const title = await open("", { viewport: kPhone });
  await check(title, "");
  await title.tap("#picture");
  await check(title, " ");
  await title.close();
});
