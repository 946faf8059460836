// The status line, the only visible answer to a save, a recording, a copied link, an error or
// the end, is always readable: it wraps or moves to a line of its own rather than vanish, on
// windows 760 to 800 px wide, on phones upright and sideways and on a tablet upright; it clears
// after a while; and a wrong address is said there, not only in the console.
import { check, consoleLines, downloaded, eventually, fail, kPhone, open, run, sleep, statusText, type } from "./support.mjs";
import { expectLaidOut, expectStatusReadable } from "./layout_checks.mjs";

const kEnded = "Curvisca è terminato: Spazio o Ricomincia lo fa ripartire";

await run(import.meta.url, async () => {
  const page = await open("#keys=%20", { viewport: { width: 760, height: 700 } });
  await check(page, " ");
  for (const width of [760, 780, 800]) {
    await page.setViewport({ width, height: 700 });
    await sleep(100);
    await type(page, "F12");
    const name = `curvisca-${String((width - 740) / 20).padStart(4, "0")}.png`;
    if (!(await downloaded(name))) fail(`F12 at ${width} px saved no ${name}`);
    await expectStatusReadable(page, "Salvato " + name, `${width} x 700`);
    await expectLaidOut(page, `${width} x 700 with a status line`);
  }
  // It clears after a while.
  if (!(await eventually(async () => (await statusText(page)) === ""))) fail(`the status line still says '${await statusText(page)}'`);
  await page.close();

  // The end line on phones upright and sideways and on a tablet upright.
  const phone = await open("#keys=%20f", { viewport: kPhone });
  if (!(await eventually(async () => (await statusText(phone)) === kEnded))) fail(`after F the phone says '${await statusText(phone)}'`);
  for (const [width, height] of [[390, 844], [360, 640], [844, 390], [640, 360], [568, 320], [768, 1024]]) {
    await phone.setViewport({ ...kPhone, width, height, deviceScaleFactor: 2 });
    await sleep(100);
    await expectStatusReadable(phone, kEnded, `the end at ${width} x ${height}`);
  }
  await phone.close();

  // A wrong address: the title, the fault said on the status line, and one line in the console.
  for (const [fragment, setting, detail] of [["#hello", "hello", "unknown setting 'hello'"], ["#scale=2", "scale", "scale= in the address takes"],
    ["#speed=abc", "speed", "speed= in the address takes"], ["#keys=%00", "keys", "%00, which is no key"],
    ["#keys=%3Cnope%3E", "keys", "unknown key name <nope>"]]) {
    const wrong = await open(fragment, { file: true });
    await check(wrong, "");
    const said = await statusText(wrong);
    if (said !== `Indirizzo non valido (${setting}=): Curvisca parte dal titolo`) fail(`the address ${fragment} says '${said}'`);
    const lines = consoleLines(wrong);
    if (lines.length !== 1 || !lines[0].includes(detail)) fail(`the address ${fragment} gave the console:\n${lines.join("\n")}`);
    await wrong.close();
  }
});
