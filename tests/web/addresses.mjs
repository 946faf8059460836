// A new fragment starts the program again on its keys without loading the page again, and the
// link that Copia link copies opens the page again on the screen it showed.
import { check, eventually, fail, open, run, served, statusText, type } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%202");
  await check(page, " 2");
  await page.evaluate(() => (window.__same = true));
  await page.evaluate(() => (location.hash = "#keys=%203i1"));
  await check(page, " 3i1");
  if (!(await page.evaluate(() => window.__same === true))) fail("a new fragment loaded the page again");
  await type(page, "Enter");
  await type(page, "KeyN");
  await type(page, "Digit5");
  await check(page, " 3i1<enter>n5");
  await page.click("#link");
  if (!(await eventually(async () => (await statusText(page)) === "Link copiato"))) {
    fail(`Copia link said '${await statusText(page)}'`);
  }
  const link = await page.evaluate(() => navigator.clipboard.readText());
  if (!link?.startsWith(served() + "#keys=")) fail(`the link copied is '${link}'`);
  const again = await open(link.slice(served().length));
  await check(again, " 3i1<enter>n5");
  await again.close();
  await page.close();
});
