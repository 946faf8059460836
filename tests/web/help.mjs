// The help: ? opens it, with the keys of every screen, and Esc or a tap closes it; no screen
// changes, and the keys go to the screen again. The picture with the keys shows a focus ring,
// and a key typed on a control still reaches the program.
import { check, differingPixels, fail, focusedId, open, run, type } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%20");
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
  if ((await focusedId(page)) !== "save") fail("the save control does not take the focus");
  await type(page, "Digit4");
  await check(page, " 4");
  await page.close();
});
