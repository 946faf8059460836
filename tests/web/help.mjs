// The help: ? opens it, with the keys of every screen, and Esc or a tap closes it; no screen
// changes, and the keys go to the screen again. While it is open only Esc and ? are the page's:
// the browser's keys (F5, Ctrl+R, Ctrl+L, Ctrl+F, Ctrl+=) reach the browser, and the program's
// none. The picture with the keys shows a focus ring, and a key typed on a control still
// reaches the program.
import { check, differingPixels, fail, focusedId, kKeysRegion, madeKey, open, run, type } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%20");
  const before = await check(page, " ");
  await type(page, "Shift+Slash");
  const shown = await page.evaluate(() => !document.getElementById("help").hidden && document.getElementById("help").innerText);
  if (!shown || !shown.includes("Menu") || !shown.includes("Inserimento dati")) fail(`? did not open the help: ${shown}`);
  const browsers = [["F5", "F5", {}], ["r", "KeyR", { ctrlKey: true }], ["l", "KeyL", { ctrlKey: true }],
    ["f", "KeyF", { ctrlKey: true }], ["=", "Equal", { ctrlKey: true }]];
  for (const [key, code, modifiers] of browsers) {
    if (await madeKey(page, key, code, modifiers)) fail(`with the help open the page kept ${code} ${JSON.stringify(modifiers)} from the browser`);
  }
  await type(page, "Digit5");
  if (await page.evaluate(() => document.getElementById("help").hidden)) fail("a key closed the help");
  await type(page, "Escape");
  if (!(await page.evaluate(() => document.getElementById("help").hidden))) fail("Esc did not close the help");
  if ((await differingPixels(page, before)) !== 0) fail("the help changed the screen, or a key typed in it reached the program");
  await page.click("#helpButton");
  await page.click("#help");
  const closed = await page.evaluate(() => document.getElementById("help").hidden && document.activeElement.id);
  if (closed !== kKeysRegion) fail(`a tap did not close the help and give the keys back to the screen: ${closed}`);
  // The picture with the keys shows a ring around it, within the page.
  const ring = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById("program"));
    return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
  });
  if (!ring) fail("the picture shows no focus ring when it has the keys");
  // A key typed on a control reaches the program; Space and Enter press the control.
  await page.focus("#save");
  if ((await focusedId(page)) !== "save") fail("the save control does not take the focus");
  await type(page, "Digit4");
  await check(page, " 4");
  await page.close();
});
