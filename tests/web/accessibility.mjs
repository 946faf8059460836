// What a screen reader finds: the part of the page that takes the program's keys an application,
// named, with a description of its keys, so that a reader in browse mode leaves it every key,
// and the help saying how to work it; the screen's name, its texts as shown, the panel apart, the
// current case, the canvas an image named after its figure, every control named and with
// contrast enough; and the page in English for an English browser. Chromium's accessibility tree
// is read; puppeteer reads none from Firefox, where the same names are read from the elements.
import { browserName, check, eventually, fail, focusedId, kKeysRegion, open, run, type } from "./support.mjs";

// The names the page gives a screen reader.
async function accessibleNames(page) {
  const names = new Set();
  if (browserName() === "chromium") {
    const walk = (node) => {
      if (node.name) names.add(node.name);
      (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
  } else {
    const found = await page.evaluate(() =>
      [...document.querySelectorAll("body *")].flatMap((e) => [e.getAttribute("aria-label"), e.children.length === 0 ? e.textContent : null]),
    );
    for (const name of found) if (name) names.add(name);
  }
  return names;
}

await run(import.meta.url, async () => {
  const page = await open("#keys=%205c");
  await check(page, " 5c");
  let names = new Set();
  await eventually(async () => {
    names = await accessibleNames(page);
    return names.has("Parametri della Y: Ampiezza : 1.000 Sfasam. : -0.785 Omega : 4.000");
  });
  const wanted = [
    "Menu",
    "Caso attuale: 5",
    "Casistica Presente",
    "1) Omega1/Omega2 = 1",
    "5) Omega1/Omega2 = 3/4",
    "A = 0; B = -Pi/2;",
    "C = -Pi/4; D = -Pi/8;",
    "P = Pulisci-Schermo",
    "I = Inserimento-Dati",
    "F = Fine.",
    "Parametri della X: Ampiezza : 1.000 Sfasam. : 0.000 Omega : 3.000",
    "Parametri della Y: Ampiezza : 1.000 Sfasam. : -0.785 Omega : 4.000",
    "Curvisca: Menu: Caso 5: Omega 3 e 4, sfasamento −0.785",
  ];
  const missing = wanted.filter((w) => !names.has(w));
  if (missing.length > 0) fail(`the accessibility tree after ' 5c' lacks: ${missing.join(" | ")}`);
  const twin = await page.evaluate(() => ({
    role: document.getElementById("picture").getAttribute("role"),
    live: document.getElementById("announce").getAttribute("aria-live"),
    panel: [document.getElementById("twinPanelTitle").textContent, document.getElementById("twinPanel").children.length],
  }));
  if (twin.role !== "img" || twin.live !== "polite" || twin.panel.join(" ") !== "Pannello 2") {
    fail(`the canvas, the announcements or the panel are not marked: ${JSON.stringify(twin)}`);
  }
  // The keys go to an application region, named, described by its keys.
  if ((await focusedId(page)) !== kKeysRegion) fail(`the keys go to '${await focusedId(page)}'`);
  const region = await page.evaluate(() => {
    const e = document.activeElement;
    const description = document.getElementById(e.getAttribute("aria-describedby") ?? "")?.textContent ?? "";
    return { role: e.getAttribute("role"), name: e.getAttribute("aria-label"), description, holds: e.contains(document.getElementById("picture")) };
  });
  if (region.role !== "application" || region.name !== "Curvisca" || !region.holds || !/Spazio.*1 a 7.*Invio/.test(region.description)) {
    fail(`the part of the page that takes the keys is ${JSON.stringify(region)}`);
  }
  if (browserName() === "chromium") {
    const focused = await page.accessibility.snapshot({ root: await page.$("#" + kKeysRegion) });
    if (focused?.role !== "application" || focused.name !== "Curvisca" || !/Spazio/.test(focused.description ?? "")) {
      fail(`the accessibility tree has the keys' region as ${JSON.stringify({ role: focused?.role, name: focused?.name, description: focused?.description })}`);
    }
  }
  const helped = await page.evaluate(() => document.getElementById("helpText").textContent);
  if (!/lettore di schermo[\s\S]*modalità applicazione/i.test(helped)) fail("the help does not say how a screen reader works the page");
  // The data entry: its prompt, what is typed, the question.
  await type(page, "KeyI");
  await type(page, "Digit4");
  await type(page, "Enter");
  const entry = () => page.evaluate(() => document.getElementById("twin").innerText);
  if (!(await eventually(async () => /Inserimento dati[\s\S]*Ampiezza di X: 4[\s\S]*Sei Sicuro \?/.test(await entry())))) {
    fail(`the twin of the data entry is:\n${await entry()}`);
  }
  // Every control with a name and with 3 : 1 against what it stands on.
  const contrast = await page.evaluate(() => {
    const rgb = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
    const lum = ([r, g, b]) =>
      [r, g, b].map((v) => (v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4).reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
    const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
    const behind = (e) => {
      for (let p = e.parentElement; p; p = p.parentElement) {
        const c = getComputedStyle(p).backgroundColor;
        if (!c.startsWith("rgba(0, 0, 0, 0)")) return rgb(c);
      }
      return [0, 0, 0];
    };
    return [...document.querySelectorAll("button")].map((b) => {
      const style = getComputedStyle(b);
      return {
        id: b.id || b.dataset.key,
        border: ratio(rgb(style.borderTopColor), behind(b)),
        text: ratio(rgb(style.color), rgb(style.backgroundColor)),
        named: (b.getAttribute("aria-label") || b.textContent).trim() !== "",
      };
    });
  });
  const poor = contrast.filter((c) => c.border < 3 || c.text < 4.5 || !c.named);
  if (poor.length > 0) fail(`controls short of contrast or a name: ${JSON.stringify(poor)}`);
  await page.close();

  const english = await open("", { language: "en-US" });
  await check(english, "");
  const words = await english.evaluate(() => [document.documentElement.lang, document.getElementById("sound").textContent, document.getElementById("link").textContent]);
  if (words.join("|") !== "en|Sound: off|Copy link") fail(`an English browser's page says ${words.join(" | ")}`);
  await english.close();
});
