// Impatient fingers: the keyboard's buffer holds fifteen keystrokes, as the window's does, and
// drops the rest; the page keeps none of its own in front of it. Sixteen keys typed while a
// figure is drawn: the fifteen first reach the program (fourteen keys the menu drops and a 3,
// drawn after the 1), the 4 is dropped, and the link made then holds what reached it.
import { check, eventually, fail, leaves, open, run, served, statusText, type } from "./support.mjs";

await run(import.meta.url, async () => {
  // At half the pace a preset takes 4 s, in which the keys come.
  const page = await open("#keys=%20&speed=0.5");
  const menu = await check(page, " ");
  await type(page, "Digit1");
  await leaves(page, menu, "1");
  for (let i = 0; i < 14; ++i) await type(page, "KeyX");
  await type(page, "Digit3");
  await type(page, "Digit4");
  const typed = " 1" + "x".repeat(14) + "3";
  await check(page, typed);
  await page.click("#link");
  if (!(await eventually(async () => (await statusText(page)) === "Link copiato"))) fail(`Copia link said '${await statusText(page)}'`);
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const want = served() + "#keys=%201" + "x".repeat(14) + "3&speed=0.5";
  if (link !== want) fail(`after sixteen keys typed ahead the link is\n  ${link}\nnot\n  ${want}`);
  await page.close();
});
