// The checks of the page's layout that several scenarios make: the on-screen keys, and nothing
// of the page cut off by the viewport.
import { fail } from "./support.mjs";

// Taps the on-screen key whose key script is `key`.
export async function tapKey(page, key) {
  const selector = `#keys button[data-key="${key}"]`;
  if (!(await page.$(selector))) {
    const shown = await page.$$eval("#keys button", (bs) => bs.map((b) => b.dataset.key).join(" "));
    fail(`no on-screen key ${key} (the strip holds: ${shown})`);
  }
  await page.tap(selector);
}

// The on-screen keys, each at least 44 x 44 CSS pixels, all inside the viewport and none over
// the picture.
export async function expectStrip(page, keys, where) {
  const strip = await page.evaluate(() => {
    const picture = document.getElementById("picture").getBoundingClientRect();
    return [...document.querySelectorAll("#keys button")].map((b) => {
      const r = b.getBoundingClientRect();
      const over = r.left < picture.right && picture.left < r.right && r.top < picture.bottom && picture.top < r.bottom;
      const inside = r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
      return { key: b.dataset.key, name: b.getAttribute("aria-label") || b.textContent, w: r.width, h: r.height, over, inside };
    });
  });
  const got = strip.map((b) => b.key).join(" ");
  if (got !== keys) fail(`${where}: the strip holds '${got}', not '${keys}'`);
  const bad = strip.filter((b) => b.w < 44 || b.h < 44 || b.over || !b.inside || !b.name);
  if (bad.length > 0) fail(`${where}: on-screen keys too small, cut off, unnamed or over the picture: ${JSON.stringify(bad)}`);
}

// Nothing of the page past the viewport, the picture within the space left to it and at least
// 90 % of it in one direction, the status line within the page.
export async function expectLaidOut(page, where) {
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const space = box("screen");
    const picture = box("picture");
    const out = [...document.querySelectorAll("body *")].filter((e) => {
      if (e.closest(".unseen") || e.closest("[hidden]") || getComputedStyle(e).display === "none") return false;
      const r = e.getBoundingClientRect();
      return r.width > 0 && (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5);
    });
    const status = document.getElementById("status");
    return {
      space: [space.width, space.height],
      picture: [picture.left - space.left, picture.top - space.top, picture.width, picture.height],
      out: out.map((e) => e.id || e.tagName),
      statusFits: status.scrollWidth <= status.clientWidth + 1 || getComputedStyle(status).textOverflow === "ellipsis",
    };
  });
  const [sw, sh] = layout.space;
  const [x, y, w, h] = layout.picture;
  const within = x >= -0.5 && y >= -0.5 && x + w <= sw + 0.5 && y + h <= sh + 0.5;
  if (!within || Math.max(w / sw, h / sh) < 0.9 || Math.abs(w * 3 - h * 4) > 4) {
    fail(`${where}: the picture is ${w} x ${h} at (${x}, ${y}) in a space of ${sw} x ${sh}`);
  }
  if (layout.out.length > 0) fail(`${where}: cut off by the viewport: ${layout.out.join(", ")}`);
  if (!layout.statusFits) fail(`${where}: the status line runs off`);
}

// The status line says `text` whole: within the viewport, on top, nothing of it cut off.
export async function expectStatusReadable(page, text, where) {
  const shown = await page.evaluate(() => {
    const status = document.getElementById("status");
    const r = status.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
      text: status.textContent,
      box: [r.left, r.top, r.right, r.bottom].map(Math.round),
      inside: r.width > 0 && r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5,
      whole: status.scrollWidth <= status.clientWidth + 1 && status.scrollHeight <= status.clientHeight + 1,
      onTop: status.contains(top),
    };
  });
  if (shown.text !== text || !shown.inside || !shown.whole || !shown.onTop) {
    fail(`${where}: the status line is not readable: ${JSON.stringify(shown)}`);
  }
}
