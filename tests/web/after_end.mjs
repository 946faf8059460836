// After F: the strip shows what still works, a restart, for the keyboard and the mouse as for
// touch; F12 saves the last screen as the control does; the status line says the end and nothing
// older; the picture's name says the program has ended; and the space bar or the restart starts it
// again on the title, with the address's pace.
import { readFileSync } from "node:fs";
import { check, differingPixels, downloaded, downloadsSeen, eventually, fail, kKeysRegion, focusedId, kPhone, open, run,
  statusText, type } from "./support.mjs";

await run(import.meta.url, async () => {
  const page = await open("#keys=%203&speed=4");
  await check(page, " 3");
  await type(page, "F12");
  if (!(await downloaded("curvisca-0001.png"))) fail(`F12 saved no curvisca-0001.png: ${downloadsSeen()}`);
  await type(page, "KeyF");
  if (!(await eventually(() => page.evaluate(() => "ended" in document.body.dataset)))) fail("F did not end the program");
  const end = await page.evaluate(() => ({
    strip: [...document.querySelectorAll("#keys button")].map((b) => `${b.id}:${b.textContent}:${b.getBoundingClientRect().width > 0}`),
    name: document.getElementById("picture").getAttribute("aria-label"),
  }));
  if (end.strip.join(" ") !== "restart:Ricomincia:true") fail(`after the end the strip holds ${end.strip.join(" ")}`);
  if (end.name !== "Curvisca: terminato") fail(`after the end the picture is named '${end.name}'`);
  const said = await statusText(page);
  if (said !== "Curvisca è terminato: Spazio o Ricomincia lo fa ripartire") fail(`after the end the status line says '${said}'`);
  // The last screen stays, and F12 saves it.
  const last = await check(page, " 3f");
  await type(page, "F12");
  const saved = await downloaded("curvisca-0002.png");
  if (!saved) fail(`F12 after the end saved nothing: ${downloadsSeen()}`);
  if ((await differingPixels(page, readFileSync(saved).toString("base64"))) !== 0) fail("F12 after the end saved another screen");
  // Keys of the program do nothing; the space bar starts it again, at the address's pace.
  await type(page, "Digit2");
  if ((await differingPixels(page, last)) !== 0) fail("a key of the program changed the screen after the end");
  await type(page, "Space");
  await check(page, "");
  if ((await page.evaluate(() => location.hash)) !== "#speed=4") fail(`the restart's address is '${await page.evaluate(() => location.hash)}'`);
  await type(page, "Space");
  await check(page, " ");
  await page.close();

  // On a phone, the restart in the strip.
  const phone = await open("#keys=%20f", { viewport: kPhone });
  if (!(await eventually(() => phone.evaluate(() => "ended" in document.body.dataset)))) fail("the link that types F did not end the program");
  await phone.tap("#restart");
  await check(phone, "");
  if ((await focusedId(phone)) !== kKeysRegion) fail(`after the restart the keys go to '${await focusedId(phone)}'`);
  await phone.close();
});
