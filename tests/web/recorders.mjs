// A browser that cannot record WebM records MP4 (where it can: Chromium can, Firefox cannot), and
// one that can record neither says so; the keys go back to the screen either way. The MP4 lasts
// as long as the session recorded.
import { check, downloaded, downloadsSeen, fail, focusedId, open, run, sleep, statusText, type, kKeysRegion } from "./support.mjs";
import { readFileSync } from "node:fs";

// Put in the page before its script: a MediaRecorder that refuses the types in __refused.
function refusing() {
  const Native = window.MediaRecorder;
  const refused = (t) => window.__refused.some((r) => String(t || "").includes(r));
  window.MediaRecorder = class extends Native {
    constructor(stream, options) {
      if (refused(options?.mimeType)) throw new DOMException("refused", "NotSupportedError");
      super(stream, options);
    }
    static isTypeSupported(t) {
      return !refused(t) && Native.isTypeSupported(t);
    }
  };
}

await run(import.meta.url, async () => {
  for (const types of [["webm"], ["webm", "mp4"]]) {
    const init = `window.__refused = ${JSON.stringify(types)}; (${refusing.toString()})();`;
    const page = await open("#keys=%20", { init });
    const outcome = (await page.evaluate(() => MediaRecorder.isTypeSupported("video/mp4"))) ? "mp4" : "none";
    await check(page, " ");
    await page.click("#record");
    await type(page, "Digit1");
    await sleep(3000);
    await page.click("#record");
    if ((await focusedId(page)) !== kKeysRegion) fail(`after the record control the keys go to '${await focusedId(page)}'`);
    if (outcome === "mp4") {
      const name = await downloaded(`curvisca-0001.mp4`);
      if (!name) fail(`without WebM the page recorded no MP4: ${downloadsSeen()}`);
      // The video's length, as the browser plays it, is the 3 s recorded, waits held.
      const seconds = await page.evaluate(async (b64) => {
        const video = document.createElement("video");
        video.src = "data:video/mp4;base64," + b64;
        await new Promise((r) => (video.onloadedmetadata = r));
        return video.duration;
      }, readFileSync(name).toString("base64"));
      if (!(seconds > 2.5 && seconds < 4.5)) fail(`the 3 s recorded last ${seconds} s`);
    } else {
      const said = await statusText(page);
      if (!said.includes("registrare") && !said.includes("Registrazione")) fail(`a page that cannot record says '${said}'`);
    }
    await page.close();
  }
});
