// The window test's whole script typed at the page, every step pixel for pixel against the
// headless run of the keys so far, and the keys the browser keeps or gets: the title takes only
// the space bar (F5 and F1 are the browser's there too), the menu its own keys.
import { check, eventually, fail, madeKey, open, run, Session } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#speed=4");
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
  await page.close();
});
