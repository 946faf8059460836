// The page on every screen: phones upright and sideways with the controls folded into one
// button, which opens with every control inside the viewport (also at 300 % zoom) and closes
// after a tap on a key; the picture at the top of a phone upright; nothing under a notch or the
// home indicator; a maximised window filling its space, a space of an exact whole factor shown
// one to one, 125 % zoom, and the whole-factor view chosen with its control and remembered.
import { browserName, check, eventually, fail, kPhone, open, run, shownPicture, shownEnlarged, sleep } from "./support.mjs";
import { expectLaidOut, expectStrip, tapKey } from "./layout_checks.mjs";

// Opens the folded controls: every one of them inside the viewport and at least `minPx` a side.
async function expectControlsOpen(page, where, minPx) {
  await page.tap("#more");
  const controls = await page.evaluate(() => [...document.querySelectorAll("#controls button")].map((b) => {
    const r = b.getBoundingClientRect();
    return { id: b.id, inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight, w: r.width, h: r.height };
  }));
  const bad = controls.filter((c) => !c.inside || c.w < minPx || c.h < minPx);
  if (bad.length > 0) fail(`${where}: the folded controls open cut off or small: ${JSON.stringify(bad)}`);
}

await run(import.meta.url, async () => {
  // Portrait and landscape of both phones: nothing cut off, the picture as large as it can be.
  const phone = await open("#keys=%20", { viewport: kPhone });
  await check(phone, " ");
  await phone.tap("#picture");
  for (const [width, height] of [[390, 844], [844, 390], [360, 640], [640, 360]]) {
    await phone.setViewport({ ...kPhone, width, height, deviceScaleFactor: 2 });
    await sleep(200);
    await expectLaidOut(phone, `the phone at ${width} x ${height}`);
    await expectStrip(phone, "1 2 3 4 5 6 7 a b c d p i f", `the menu at ${width} x ${height}`);
    // The controls fold into one button that opens them.
    const folded = await phone.evaluate(() => getComputedStyle(document.getElementById("controls")).display === "none");
    if (width < 760 && !folded) fail(`at ${width} x ${height} the controls are not folded into one button`);
  }
  // The folded controls open inside the viewport on phones upright and sideways, over the picture
  // and not the keys, and a tap on an on-screen key closes them (and types it).
  for (const [width, height] of [[390, 844], [640, 360], [740, 360], [568, 320]]) {
    await phone.setViewport({ ...kPhone, width, height, deviceScaleFactor: 2 });
    await sleep(200);
    await expectControlsOpen(phone, `the phone at ${width} x ${height}`, 44);
    const covered = await phone.evaluate(() => [...document.querySelectorAll("#keys button")].filter((b) => {
      const r = b.getBoundingClientRect();
      return !b.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
    }).map((b) => b.dataset.key));
    if (covered.length > 0) fail(`at ${width} x ${height} the open controls cover the keys ${covered.join(" ")}`);
    await tapKey(phone, "p");
    const open = await phone.evaluate(() => [getComputedStyle(document.getElementById("controls")).display, document.getElementById("more").getAttribute("aria-expanded")]);
    if (open.join(" ") !== "none false") fail(`at ${width} x ${height} a tap on a key left the controls open: ${open.join(" ")}`);
  }
  await check(phone, " pppp");
  // Upright, the picture stands at the top.
  await phone.setViewport(kPhone);
  await sleep(200);
  const top = await phone.evaluate(() => document.getElementById("picture").getBoundingClientRect().top);
  if (top > 8) fail(`on a phone upright the picture stands ${top} px below the top`);
  // A notch and a home indicator: nothing of the page under them (Chromium emulates them).
  if (browserName() === "chromium") {
    const session = await phone.createCDPSession();
    for (const [width, height, insets] of [[390, 844, { top: 47, bottom: 34, left: 0, right: 0 }], [844, 390, { top: 0, bottom: 21, left: 47, right: 47 }]]) {
      await phone.setViewport({ ...kPhone, width, height });
      await session.send("Emulation.setSafeAreaInsetsOverride", { insets });
      await sleep(200);
      const under = await phone.evaluate((i) => [...document.querySelectorAll("body *")].filter((e) => {
        if (e.closest(".unseen") || e.closest("[hidden]") || getComputedStyle(e).display === "none") return false;
        const r = e.getBoundingClientRect();
        return r.width > 0 && (r.left < i.left - 0.5 || r.top < i.top - 0.5 || r.right > innerWidth - i.right + 0.5 || r.bottom > innerHeight - i.bottom + 0.5);
      }).map((e) => e.id || e.tagName), insets);
      if (under.length > 0) fail(`at ${width} x ${height} under the notch or the home indicator: ${under.join(", ")}`);
    }
    await session.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
  }
  await phone.close();

  // 300 % zoom on a 1280 x 800 window: 427 x 267 CSS pixels, the controls folded.
  const zoomed = await open("#keys=%20", { viewport: { width: 427, height: 267, deviceScaleFactor: 3 } });
  await check(zoomed, " ");
  await expectLaidOut(zoomed, "1280 x 800 at 300 %");
  await expectControlsOpen(zoomed, "1280 x 800 at 300 %", 24);
  await zoomed.close();

  // A maximised window: the picture fills the space left to it.
  const page = await open("#keys=%202", { viewport: { width: 1920, height: 969 } });
  await check(page, " 2");
  await expectLaidOut(page, "1920 x 969");
  // Where the space is an exact whole factor, the display shows the canvas one to one, sharp:
  // each screen pixel a block of one colour.
  await page.setViewport({ width: 1288, height: 1200 });
  let enlarged = "";
  const sharp = async () => {
    enlarged = await shownEnlarged(page, await shownPicture(page), 2);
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
    width: document.getElementById("picture").getBoundingClientRect().width * devicePixelRatio,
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
