// Holding a key: its repeats are taken only while the program waits for a key with none
// waiting, so 1 held for 3 s on the menu draws at most twice, while a digit held in a field
// goes on typing.
import { check, fail, open, run, sleep, type } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%20");
  await check(page, " ");
  await page.evaluate(() => {
    window.__drawings = 0;
    new MutationObserver(() => {
      if (document.getElementById("announce").textContent.startsWith("Caso 1:")) window.__drawings += 1;
    }).observe(document.getElementById("announce"), { childList: true, subtree: true, characterData: true });
  });
  // A key held down, as the keyboard repeats it: a press, then a repeat every 33 ms.
  const hold = async (key, ms) => {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      await page.keyboard.down(key);
      await sleep(33);
    }
    await page.keyboard.up(key);
  };
  await hold("Digit1", 3000);
  await check(page, " 1");
  await sleep(2500);
  const drawings = await page.evaluate(() => window.__drawings);
  if (drawings < 1 || drawings > 2) fail(`1 held for 3 s drew ${drawings} times`);
  await type(page, "KeyI");
  await hold("Digit7", 600);
  const typed = await page.evaluate(() => document.getElementById("twinLines").textContent.match(/Ampiezza di X: (7*)/)?.[1].length ?? 0);
  if (typed < 5) fail(`7 held in a field typed ${typed} sevens`);
  await check(page, " 1i" + "7".repeat(typed));
  await page.close();
});
