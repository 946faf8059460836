// The exploration's sound in the page: with the sound on, its two oscillations stream to Web
// Audio piece after piece with no gap, while the figure stands still as while it moves; the
// channels are the figure's (at 1:1 and phase 0 the same wave, at Pi/2 a circle); the sound
// follows a change within a fraction of a second, stops with M and with Esc, and comes back
// with M.
import { check, eventually, fail, open, run, sleep, type } from "./support.mjs";

// Put in the page before its script: every piece handed to Web Audio with the context's time it
// is to start at (a streamed piece names it; a figure's sound starts at once).
function listenToPieces() {
  window.__pieces = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__pieces.push({ buffer: this.buffer, atS: args[0], streamed: args.length > 0 });
    window.__context = this.context;
    return start.apply(this, args);
  };
}

// The time of the context the sound plays in, which starts when it first plays.
const soundTimeS = (page) => page.evaluate(() => window.__context?.currentTime ?? 0);

const piecesSoFar = (page) => page.evaluate(() => window.__pieces.filter((p) => p.streamed).length);

// How far the stream runs ahead of what is heard, both read at one instant.
const streamedAheadS = (page) =>
  page.evaluate(() => {
    const last = window.__pieces.filter((p) => p.streamed).at(-1);
    return last ? last.atS + last.buffer.duration - window.__context.currentTime : -Infinity;
  });

// The streamed pieces from `from` on: when each starts and ends, and its two channels.
const streamed = (page, from = 0) =>
  page.evaluate((n) => window.__pieces.filter((p) => p.streamed).slice(n).map((p) => ({
    atS: p.atS,
    endS: p.atS + p.buffer.duration,
    left: Array.from(p.buffer.getChannelData(0)),
    right: Array.from(p.buffer.getChannelData(1)),
  })), from);

// The pieces follow one another with no gap and no overlap.
function expectJoined(pieces, what) {
  for (let i = 1; i < pieces.length; ++i) {
    if (Math.abs(pieces[i].atS - pieces[i - 1].endS) > 1e-6) {
      fail(`${what}: piece ${i} starts at ${pieces[i].atS} s, the one before ended at ${pieces[i - 1].endS} s`);
    }
  }
}

await run(import.meta.url, async () => {
  const page = await open("#esplora&sound=1", { init: listenToPieces });
  await check(page, "", ["--esplora"]);
  await type(page, " ");
  await check(page, " ", ["--esplora"]);
  // The figure stands still: the sound streams on regardless, ahead of what is heard, for as
  // long as it is waited on.
  if (!(await eventually(async () => (await soundTimeS(page)) > 1.5))) fail("the sound never played");
  for (let i = 0; i < 5; ++i) {
    const aheadS = await streamedAheadS(page);
    if (aheadS <= 0) fail(`the stream of a still figure ran dry (${aheadS} s ahead)`);
    await sleep(100);
  }
  const still = await streamed(page);
  expectJoined(still, "the sound of a figure that stands still");
  // 1:1 at phase 0, both amplitudes 1: the two channels are one wave.
  for (const p of still) {
    if (p.left.some((x, i) => x !== p.right[i])) fail("at 1:1 and phase 0 the two channels differ");
  }
  const peak = Math.max(...still.flatMap((p) => p.left.map(Math.abs)));
  if (peak < 0.05) fail(`the sound's peak is ${peak}`);

  // Pi/2: the channels draw a circle, within a fraction of a second of the keys.
  for (let i = 0; i < 4; ++i) await type(page, "PageUp");
  await check(page, " <pgup><pgup><pgup><pgup>", ["--esplora"]);
  await sleep(400);
  const from = await piecesSoFar(page);
  await sleep(300);
  const turned = await streamed(page, from);
  expectJoined(turned, "the sound after the phase changed");
  if (turned.length === 0) fail("no sound streamed after the phase changed");
  for (const p of turned) {
    for (let i = 0; i < p.left.length; ++i) {
      const radius = Math.hypot(p.left[i], p.right[i]);
      if (Math.abs(radius - peak) > 0.01 * peak + 2 / 32768) fail(`at Pi/2 a frame of the sound lies ${radius} from the centre, not ${peak}`);
    }
  }

  // M stops it, and M starts it again from silence; Esc ends it.
  await type(page, "KeyM");
  await sleep(300);
  const quiet = await piecesSoFar(page);
  await sleep(500);
  if ((await piecesSoFar(page)) !== quiet) fail("the sound streamed on after M switched it off");
  await type(page, "KeyM");
  if (!(await eventually(async () => (await piecesSoFar(page)) > quiet))) fail("M did not bring the sound back");
  const [again] = await streamed(page, quiet);
  if (Math.abs(again.left[0]) > 0.01 * peak) fail(`the sound came back with a step of ${again.left[0]}, not a fade`);
  await type(page, "Escape");
  await check(page, " <pgup><pgup><pgup><pgup><esc>", ["--esplora"]);
  await sleep(300);
  const left = await piecesSoFar(page);
  await sleep(500);
  if ((await piecesSoFar(page)) !== left) fail("the sound streamed on after Esc left the exploration");
  await page.close();
}, { sound: true });
