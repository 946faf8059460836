// The page on every screen: phones upright and sideways with the controls folded into one
// button, a maximised window filling its space, a space of an exact whole factor shown one to
// one, 125 % zoom, and the whole-factor view chosen with its control and remembered.
import { check, eventually, fail, kPhone, open, run, shownCanvas, shownEnlarged, sleep } from "./support.mjs";
import { expectLaidOut, expectStrip } from "./layout_checks.mjs";

await run(import.meta.url, async () => {
  // Portrait and landscape of both phones: nothing cut off, the picture as large as it can be.
  const phone = await open("#keys=%20", { viewport: kPhone });
  await check(phone, " ");
  await phone.tap("#canvas");
  for (const [width, height] of [[390, 844], [844, 390], [360, 640], [640, 360]]) {
    await phone.setViewport({ ...kPhone, width, height, deviceScaleFactor: 2 });
    await sleep(200);
    await expectLaidOut(phone, `the phone at ${width} x ${height}`);
    await expectStrip(phone, "1 2 3 4 5 6 7 a b c d p i f", `the menu at ${width} x ${height}`);
    // The controls fold into one button that opens them.
    const folded = await phone.evaluate(() => getComputedStyle(document.getElementById("controls")).display === "none");
    if (width < 760 && !folded) fail(`at ${width} x ${height} the controls are not folded into one button`);
  }
  await phone.setViewport(kPhone);
  await phone.tap("#more");
  const opened = await phone.evaluate(() => {
    const r = document.getElementById("record").getBoundingClientRect();
    return r.width >= 44 && r.height >= 44 && r.bottom <= innerHeight && r.top >= 0;
  });
  if (!opened) fail("the folded controls do not open within the phone's screen");
  await phone.tap("#more");
  await phone.close();

  // A maximised window: the picture fills the space left to it.
  const page = await open("#keys=%202", { viewport: { width: 1920, height: 969 } });
  await check(page, " 2");
  await expectLaidOut(page, "1920 x 969");
  // Where the space is an exact whole factor, the display shows the canvas one to one, sharp:
  // each screen pixel a block of one colour.
  await page.setViewport({ width: 1288, height: 1200 });
  let enlarged = "";
  const sharp = async () => {
    enlarged = await shownEnlarged(page, await shownCanvas(page), 2);
    return enlarged === "";
  };
  if (!(await eventually(sharp))) fail(`where the space is twice the screen, the picture is not shown twice, sharp: ${enlarged}`);
  // Browser zoom: 125 % is 1.25 device pixels a CSS pixel, and the picture still fills its space.
  await page.setViewport({ width: 1536, height: 775, deviceScaleFactor: 1.25 });
  await sleep(200);
  await expectLaidOut(page, "1536 x 775 at 125 %");
  // The whole-factor view, chosen with the control, is kept for the next visit.
  await page.click("#scale");
  const whole = await page.evaluate(() => ({
    stored: localStorage.getItem("curvisca-scale"),
    pressed: document.getElementById("scale").getAttribute("aria-pressed"),
    width: document.getElementById("canvas").getBoundingClientRect().width * devicePixelRatio,
  }));
  if (whole.stored !== "whole" || whole.pressed !== "true" || whole.width % 640 !== 0) {
    fail(`the whole-factor control did not give and keep a whole factor: ${JSON.stringify(whole)}`);
  }
  await page.reload();
  await check(page, " 2");
  if ((await page.evaluate(() => document.getElementById("scale").getAttribute("aria-pressed"))) !== "true") {
    fail("the whole-factor view was not remembered");
  }
  await page.click("#scale");
  await page.close();
});
