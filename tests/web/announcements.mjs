// What a listener hears: what changed, briefly, once a wait: a figure with its case, the
// overlaying when P switches it, a new screen's name, a field as it is typed, its question, and a
// value refused and asked again, but never the panel, which is read in the twin. The program's
// Italian texts are marked so when the page speaks English, the page's own words follow the
// page's language, and the twin shows the end after a link that ends the program.
import { check, eventually, fail, open, run, type } from "./support.mjs";

// Put in the page before its script: every line the live region is given, in __heard.
function listen() {
  window.__heard = [];
  addEventListener("DOMContentLoaded", () =>
    new MutationObserver(() => {
      const line = document.getElementById("announce").firstElementChild;
      if (line) window.__heard.push({ text: line.textContent, italian: [...line.querySelectorAll("[lang=it]")].map((e) => e.textContent) });
    }).observe(document.getElementById("announce"), { childList: true }));
}

await run(import.meta.url, async () => {
  const page = await open("#keys=%20&speed=4", { init: listen });
  await check(page, " ");
  const heardSince = async (from) => (await page.evaluate(() => window.__heard)).slice(from);
  // Types `keys`, waits for the screen of `script`, and until what was said meanwhile is `want`.
  let script = " ";
  const says = async (add, keys, want) => {
    const from = await page.evaluate(() => window.__heard.length);
    for (const k of keys) await type(page, k);
    script += add;
    await check(page, script);
    const heard = async () => (await heardSince(from)).map((h) => h.text).join("\n  ");
    if (!(await eventually(async () => (await heard()) === want.join("\n  ")))) {
      fail(`after ${keys.join(" ")} the page said:\n  ${await heard()}\nnot:\n  ${want.join("\n  ")}`);
    }
  };
  await says("5", ["Digit5"], ["Caso 5: Omega 3 e 4, sfasamento 0", "Disegno finito"]);
  await says("p", ["KeyP"], ["Sovrapposizione attiva. Caso 5: Omega 3 e 4, sfasamento 0", "Disegno finito"]);
  await says("c", ["KeyC"], ["Caso 5: Omega 3 e 4, sfasamento −0.785", "Disegno finito"]);
  await says("p", ["KeyP"], ["Sovrapposizione disattiva. Caso 5: Omega 3 e 4, sfasamento −0.785", "Disegno finito"]);
  await says("i", ["KeyI"], ["Inserimento dati. Introduzione Dati. Ampiezza di X:"]);
  await says("-", ["Minus"], ["Ampiezza di X: -"]);
  await says("<enter>", ["Enter"], ["Sei Sicuro ?"]);
  await says("s", ["KeyS"], ["Valore non valido, da riscrivere. Ampiezza di X:"]);
  await says("2<enter>", ["Digit2", "Enter"], ["Ampiezza di X: 2", "Sei Sicuro ?"]);
  await says("n", ["KeyN"], ["Ampiezza di X:"]);
  await says("2<enter>", ["Digit2", "Enter"], ["Ampiezza di X: 2", "Sei Sicuro ?"]);
  await says("s", ["KeyS"], ["Sfasam. di X:"]);
  const panel = (await page.evaluate(() => window.__heard)).filter((h) => h.text.includes("Parametri"));
  if (panel.length > 0) fail(`the page said the panel: ${panel[0].text}`);
  await page.close();

  // In English the page's words, the program's texts marked Italian in what is said and in the twin.
  const english = await open("#keys=%20&speed=4", { init: listen, language: "en-US" });
  await check(english, " ");
  await type(english, "KeyI");
  await check(english, " i");
  const said = () => english.evaluate(() => window.__heard.at(-1));
  if (!(await eventually(async () => (await said())?.text.startsWith("Data entry")))) fail(`after I an English page said '${(await said())?.text}'`);
  const heard = await said();
  if (heard.text !== "Data entry. Introduzione Dati. Ampiezza di X:" || heard.italian.join("|") !== "Introduzione Dati|Ampiezza di X:") {
    fail(`an English page said ${JSON.stringify(heard)}`);
  }
  const twin = await english.evaluate(() => ({
    title: document.getElementById("twinTitle").textContent,
    lines: [...document.querySelectorAll("#twinLines li")].map((l) => l.lang).join(" "),
  }));
  if (twin.title !== "Data entry" || twin.lines !== "it it") fail(`an English page's twin is ${JSON.stringify(twin)}`);
  await english.close();

  // A link that ends the program: the twin shows the end, not the screens the link went through.
  const ended = await open("#keys=%20f");
  if (!(await eventually(() => ended.evaluate(() => "ended" in document.body.dataset)))) fail("the link that types F did not end the program");
  const end = await ended.evaluate(() => [document.getElementById("twinTitle").textContent, document.getElementById("picture").getAttribute("aria-label")]);
  if (end.join(" | ") !== "Curvisca: terminato | Curvisca: terminato") fail(`after a link that ends the program the twin and the picture say ${end.join(" | ")}`);
  await ended.close();
});
