// The sound, as a person uses it: M and the control beside the screen switch it, each figure
// hands Web Audio the headless WAV's sound of the same keys (sample for sample), and the screens
// stay those of the headless run with the same M typed (every screen drops it): a figure heard
// whole, one cut by M in its middle, one whose rest M switched on; the control with the mouse and
// with the keyboard; sound=1 in the address; no audio context before the first key and none
// running while a screen waits.
import { eventually, fail, focusedId, headlessRun, leaves, open, run, Session, type, kKeysRegion } from "./support.mjs";
import { readWav, soundsOf } from "./wav.mjs";

// Put in the page before its own script: every Web Audio context it makes, and every sound it
// hands one to play, with the context's time of its start and of any stop asked for.
function listenToSound() {
  window.__contexts = [];
  window.__sounds = [];
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      window.__contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__sounds.push({ node: this, buffer: this.buffer, startS: this.context.currentTime, stopS: null });
    return start.apply(this, args);
  };
  const stop = AudioScheduledSourceNode.prototype.stop;
  AudioScheduledSourceNode.prototype.stop = function (when = 0) {
    const sound = window.__sounds.find((s) => s.node === this);
    if (sound) sound.stopS = Math.max(when, this.context.currentTime);
    return stop.call(this, when);
  };
}

const contextStates = (page) => page.evaluate(() => window.__contexts.map((c) => c.state));
const soundsHanded = (page) => page.evaluate(() => window.__sounds.length);

// Sound `i` that the page handed Web Audio: its buffer as 16-bit interleaved stereo frames.
async function handedSound(page, i) {
  const sound = await page.evaluate((n) => {
    const { buffer, startS, stopS } = window.__sounds[n];
    const channels = [buffer.getChannelData(0), buffer.getChannelData(1 % buffer.numberOfChannels)];
    const frames = new Array(2 * buffer.length);
    for (let k = 0; k < buffer.length; ++k) {
      frames[2 * k] = Math.round(channels[0][k] * 32768);
      frames[2 * k + 1] = Math.round(channels[1][k] * 32768);
    }
    return { rate: buffer.sampleRate, channels: buffer.numberOfChannels, durationS: buffer.duration, startS, stopS, frames };
  }, i);
  if (sound.rate !== 48000 || sound.channels !== 2) fail(`sound ${i + 1} is ${sound.channels} channels at ${sound.rate} Hz`);
  return { ...sound, frames: Int16Array.from(sound.frames) };
}

// The sounds of the headless run's WAV of `keys`.
function headlessSounds(keys) {
  return soundsOf(readWav(headlessRun(keys, "--wav", "expected.wav")));
}

// Whether `heard` (one sound) is `expected` within one 16-bit step, the fade-in of its first
// 10 ms aside when it was started `late`: then only its end is the expected sound's, aligned at
// the end, and its first 10 ms no louder. Gives what differs, or "".
function differsFrom(heard, expected, late = false) {
  const runs = soundsOf(heard);
  if (runs.length !== 1) return `it holds ${runs.length} sounds`;
  const [run] = runs;
  const fadeSamples = 2 * 480;
  if (late ? run.length <= fadeSamples || run.length >= expected.length : run.length !== expected.length) {
    return `${run.length / 2} frames against the WAV's ${expected.length / 2}`;
  }
  const offset = expected.length - run.length;
  for (let i = 0; i < run.length; ++i) {
    const want = expected[offset + i];
    const ok = late && i < fadeSamples ? Math.abs(run[i]) <= Math.abs(want) + 1 : Math.abs(run[i] - want) <= 1;
    if (!ok) return `sample ${i} (channel ${i % 2}) is ${run[i]}, the WAV's ${want}`;
  }
  return "";
}

async function expectHanded(page, count, where) {
  if (!(await eventually(async () => (await soundsHanded(page)) >= count)) || (await soundsHanded(page)) !== count) {
    fail(`${where}: the page handed Web Audio ${await soundsHanded(page)} sounds, not ${count}`);
  }
}

async function expectSoundSwitch(page, on, where) {
  const button = await page.evaluate(() => {
    const b = document.getElementById("sound");
    return { pressed: b.getAttribute("aria-pressed"), text: b.textContent };
  });
  const want = { pressed: String(on), text: on ? "Suono: acceso" : "Suono: spento" };
  if (button.pressed !== want.pressed || button.text !== want.text) {
    fail(`${where}: the sound control shows ${JSON.stringify(button)}, not ${JSON.stringify(want)}`);
  }
}

// While a screen waits, nothing plays and the context is suspended.
async function expectQuiet(page, where) {
  if (!(await eventually(async () => (await contextStates(page)).every((s) => s !== "running")))) {
    fail(`${where}: an audio context still runs while the screen waits: ${await contextStates(page)}`);
  }
}

// The sound, as a person uses it: M and the control beside the screen switch it, each figure
// hands Web Audio the headless WAV's sound of the same keys, and the screens stay those of the
// headless run with the same M typed (every screen drops it).
await run(import.meta.url, async () => {
  const page = await open("#speed=1", { init: listenToSound });
  const s = new Session(page);
  await s.press("");
  await expectSoundSwitch(page, false, "at the start");
  if ((await contextStates(page)).length !== 0) fail("the page made an audio context before the first key");
  await s.press("m", "KeyM");
  await expectSoundSwitch(page, true, "after M");
  await s.press(" 5", "Space", "Digit5");
  await expectHanded(page, 1, "the first figure");
  const first = differsFrom((await handedSound(page, 0)).frames, headlessSounds(s.keys)[0]);
  if (first) fail(`the first figure's sound is not the headless WAV's: ${first}`);
  await expectQuiet(page, "after the first figure");

  // M again: the next figure hands nothing.
  await s.press("m", "KeyM");
  await expectSoundSwitch(page, false, "after M again");
  await s.redraw("5", "Digit5");
  await expectHanded(page, 1, "a figure with the sound off");

  // The control switches it on; M in the middle of the drawing stops its sound there.
  await page.click("#sound");
  await expectSoundSwitch(page, true, "after the control");
  if ((await focusedId(page)) !== kKeysRegion) {
    fail("after the sound control the keys do not go to the screen");
  }
  await type(page, "Digit7");
  await leaves(page, s.last, "7");
  await s.press("7m", "KeyM");
  await expectSoundSwitch(page, false, "after M in a drawing");
  await expectHanded(page, 2, "the figure cut by M");
  const cut = await handedSound(page, 1);
  const cutDiff = differsFrom(cut.frames, headlessSounds(s.keys)[2]);
  if (cutDiff) fail(`the figure cut by M did not hand the headless WAV's sound: ${cutDiff}`);
  if (cut.stopS === null || cut.stopS - cut.startS > cut.durationS - 0.1) {
    fail(`M in the middle of a drawing did not stop its sound: ${JSON.stringify({ ...cut, frames: undefined })}`);
  }
  await expectQuiet(page, "after the cut figure");
  // With the keyboard alone: Tab reaches the control, Enter uses it, the keys go back to the screen.
  for (let i = 0; i < 4; ++i) await type(page, "Tab");
  if ((await focusedId(page)) !== "sound") fail("Tab does not reach the sound control");
  await type(page, "Enter");
  await expectSoundSwitch(page, true, "after Enter on the control");
  if ((await focusedId(page)) !== kKeysRegion) {
    fail("after Enter on the sound control the keys do not go to the screen");
  }
  await page.close();

  // The sound off and no context yet: M in the middle of a drawing starts the rest of its sound,
  // faded in.
  const late = await open("#keys=%20&speed=1", { init: listenToSound });
  const t = new Session(late);
  await t.press(" ");
  await type(late, "Digit6");
  await leaves(late, t.last, "6");
  await t.press("6m", "KeyM");
  await expectSoundSwitch(late, true, "after M in a drawing");
  await expectHanded(late, 1, "the figure switched on by M");
  const rest = differsFrom((await handedSound(late, 0)).frames, headlessSounds(t.keys)[0], true);
  if (rest) fail(`the figure switched on in its middle did not hand the end of its sound: ${rest}`);
  await expectQuiet(late, "after the late figure");
  await late.close();

  // sound=1 in the address: the keys of the address draw before any key is typed, silently, and
  // the first key typed starts the sound.
  const link = await open("#sound=1&keys=%201&speed=1", { init: listenToSound });
  const l = new Session(link);
  await l.press(" 1");
  await expectSoundSwitch(link, true, "with sound=1");
  if ((await contextStates(link)).length !== 0 || (await soundsHanded(link)) !== 0) {
    fail("with sound=1 the page played before the first key");
  }
  await l.redraw("4", "Digit4");
  await expectHanded(link, 1, "the first key with sound=1");
  const linked = differsFrom((await handedSound(link, 0)).frames, headlessSounds(l.keys)[1]);
  if (linked) fail(`with sound=1 the first typed figure's sound is not the headless WAV's: ${linked}`);
  await link.close();
}, { sound: true });
