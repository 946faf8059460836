// A link opened from file:// on a figure, with whole factors at 1.5 device pixels a CSS pixel
// (three device pixels a screen pixel, sharp); the page's own keys and controls there: F12 saves
// the screen the headless run shows, every F12 a file of its own however quickly they come, the
// record control makes a video and gives the keys back to the screen, F11 switches to full
// screen and back.
import { check, differingPixels, downloaded, downloadsSeen, eventually, fail, focusedId, headlessPng, open, run,
  shownPicture, shownEnlarged, type, kKeysRegion } from "./support.mjs";
import { readFileSync } from "node:fs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%202b&speed=0&scale=whole", { file: true });
  await check(page, " 2b");
  await page.setViewport({ width: 1400, height: 1100, deviceScaleFactor: 1.5 });
  let enlarged = "";
  const shownSharp = async () => {
    enlarged = await shownEnlarged(page, await shownPicture(page), 3);
    return enlarged === "";
  };
  if (!(await eventually(shownSharp))) fail(`the canvas is not shown three times enlarged, sharp: ${enlarged}`);

  const canvasPng = headlessPng(" 2b");
  await type(page, "F12");
  const first = await downloaded("curvisca-0001.png");
  if (!first) fail(`F12 saved no curvisca-0001.png: ${downloadsSeen()}`);
  const savedPng = readFileSync(first).toString("base64");
  if ((await differingPixels(page, savedPng)) !== 0 || (await differingPixels(page, canvasPng)) !== 0) {
    fail("curvisca-0001.png is not the screen");
  }
  await page.click("#record");
  await page.click("#record");
  if (!(await downloaded("curvisca-0002.webm"))) fail(`recording saved no curvisca-0002.webm: ${downloadsSeen()}`);
  if ((await focusedId(page)) !== kKeysRegion) fail(`after a control the keys go to '${await focusedId(page)}', not to the screen`);
  await type(page, "F12");
  await type(page, "F12");
  for (const name of ["curvisca-0003.png", "curvisca-0004.png"]) {
    if (!(await downloaded(name))) fail(`two quick F12 saved no ${name}: ${downloadsSeen()}`);
  }
  for (const full of [true, false]) {
    await type(page, "F11");
    if (!(await eventually(() => page.evaluate((f) => (document.fullscreenElement !== null) === f, full)))) {
      fail(`F11 did not switch full screen ${full ? "on" : "off"}`);
    }
  }
  await page.close();
});
