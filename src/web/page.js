// The page around the program: the picture scaled into the space it has, the keys from the
// keyboard and from the on-screen key strip, the controls, the help, the text twin for screen
// readers, the sound, and the calls the program's device makes (Module.page). The program is
// started by createCurvisca, and again whenever the address's fragment changes.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const context = canvas.getContext("2d");
  const status = $("status");
  const keyStrip = $("keys");
  const controls = $("controls");
  const help = $("help");
  // The program's own values, written in here from its C++ by the build (page_constants.cpp):
  // the screen's kWidthPx and kHeightPx; the sound's kSampleRate, kChannels (interleaved 16-bit
  // frames) and kFadeFrames, over which what is switched off fades out; the modifier bits that
  // curvisca_key_down takes (kShiftBit, kCtrlBit, kAltBit, kMetaBit, kAltGraphBit) and its
  // answers (kNotOurs, kTaken, kToggleFullscreen, kScreenshot, kTypedUnused); the screens that
  // wait (kNoScreen, kTitle, kWelcome, kMenu, kField, kConfirm); the address's scale
  // (kScaleRemembered, kScaleFill, kScaleWhole); the palette (kPalette, RGB), and the program's
  // icon, kIconSidePx a side, as kIconPixels, one hex digit of a palette index a pixel.
  /* @CURVISCA_PAGE_CONSTANTS@ */
  const kFadeS = kFadeFrames / kSampleRate;
  const kScaleKey = "curvisca-scale";

  // The page's own words in the browser's language; the program's screens stay Italian.
  const italian = (navigator.language || "it").toLowerCase().startsWith("it");
  const say = italian
    ? {
        fullscreen: "Schermo intero", save: "Salva PNG", record: "Registra", stopRecording: "Ferma la registrazione",
        soundOn: "Suono: acceso", soundOff: "Suono: spento", whole: "Solo fattori interi", link: "Copia link",
        help: "Aiuto", more: "Comandi", keys: "Tasti", saved: (n) => "Salvato " + n, notSaved: (n) => n + " non salvato",
        recording: "Registrazione in corso", noRecording: "Registrazione non disponibile in questo browser",
        noFullscreen: "Schermo intero non disponibile", noSound: "Suono non disponibile", copied: "Link copiato",
        notCopied: "Il link è nella barra dell'indirizzo", ended: "Curvisca è terminato: ricaricare la pagina per ricominciare",
        space: "Spazio", enter: "Invio", point: "punto", minus: "meno",
        helpTitle: "I tasti di Curvisca",
        helpText: [
          ["Titolo", "Spazio (o un tocco sul disegno) continua."],
          ["Menu", "1–7 scelgono il caso e lo disegnano; A–D lo sfasamento della Y; P pulisce o no lo schermo a ogni disegno; I inserisce i dati del caso 8; F termina."],
          ["Inserimento dati", "Cifre, punto e meno scrivono il valore, Invio lo conclude; S lo conferma, N lo fa riscrivere."],
          ["La pagina", "F11 o Alt+Invio: schermo intero; F12: salva il PNG; M: suono; ?: questo aiuto. Copia link dà un indirizzo che riapre questa schermata."],
          ["", "Esc o un tocco chiude."],
        ],
      }
    : {
        fullscreen: "Full screen", save: "Save PNG", record: "Record", stopRecording: "Stop recording",
        soundOn: "Sound: on", soundOff: "Sound: off", whole: "Whole factors only", link: "Copy link",
        help: "Help", more: "Controls", keys: "Keys", saved: (n) => "Saved " + n, notSaved: (n) => n + " not saved",
        recording: "Recording", noRecording: "This browser cannot record", noFullscreen: "Full screen is not available",
        noSound: "Sound is not available", copied: "Link copied", notCopied: "The link is in the address bar",
        ended: "Curvisca has ended: reload the page to start again",
        space: "Space", enter: "Enter", point: "point", minus: "minus",
        helpTitle: "Curvisca's keys",
        helpText: [
          ["Title", "Space (or a tap on the picture) goes on."],
          ["Menu", "1–7 choose a case and draw it; A–D the phase of Y; P clears the screen at each drawing or not; I enters the data of case 8; F ends."],
          ["Data entry", "Digits, point and minus type the value, Enter ends it; S accepts it, N has it typed again."],
          ["The page", "F11 or Alt+Enter: full screen; F12: save the PNG; M: sound; ?: this help. Copy link gives an address that opens this screen again."],
          ["", "Esc or a tap closes."],
        ],
      };
  document.documentElement.lang = italian ? "it" : "en";

  // The program's icon on the tab.
  (function showIcon() {
    const icon = document.createElement("canvas");
    icon.width = icon.height = kIconSidePx;
    const pixels = new ImageData(kIconSidePx, kIconSidePx);
    for (let i = 0; i < kIconPixels.length; ++i) pixels.data.set([...kPalette[parseInt(kIconPixels[i], 16)], 255], 4 * i);
    icon.getContext("2d").putImageData(pixels, 0, 0);
    const link = document.createElement("link");
    link.rel = "icon";
    link.href = icon.toDataURL("image/png");
    document.head.appendChild(link);
  })();
  for (const id of ["fullscreen", "save", "record", "link"]) $(id).textContent = say[id];
  $("scale").textContent = say.whole;
  $("helpButton").setAttribute("aria-label", say.help);
  $("more").setAttribute("aria-label", say.more);
  keyStrip.setAttribute("aria-label", say.keys);
  $("helpTitle").textContent = say.helpTitle;
  for (const [term, text] of say.helpText) {
    if (term) $("helpText").appendChild(document.createElement("dt")).textContent = term;
    $("helpText").appendChild(document.createElement("dd")).textContent = text;
  }

  // The screen as the program last put it, 640 x 480; the canvas on the page holds it enlarged
  // by a whole factor, each pixel a block of one colour.
  const screen = document.createElement("canvas");
  screen.width = kWidthPx;
  screen.height = kHeightPx;
  const screenContext = screen.getContext("2d");
  let factor = 0;
  let whole = localStorage.getItem(kScaleKey) === "whole";

  // The program now running: its module, and whether it is still the page's (a new fragment
  // starts another, and the old one's timers and frames then wake nothing).
  let program = null;
  let wakeOnKey = null;
  let savedCount = 0;
  let recorder = null;
  let soundOn = false;
  let waiting = kNoScreen;
  let twin = { lines: [], screen: kNoScreen };
  let figure = "";
  // The Web Audio context, made at the first key or click with the sound on (a browser lets
  // sound start only after one), what it plays now ({ source, gain }), and the recording's
  // sound track, when a recording takes the sound.
  let audio = null;
  let playing = null;
  let recordedSound = null;

  // The picture fills the space it has, at 4:3, in whole device pixels: enlarged by the largest
  // whole factor with nearest neighbour (the canvas), the rest of the way smoothly by the
  // browser ("sharp bilinear"); below one, shrunk smoothly. With whole factors only, the rest
  // of the way is left out.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const box = $("screen").getBoundingClientRect();
    // The focus ring stands in the padding around the picture.
    const ring = 4;
    const room = Math.min(((box.width - 2 * ring) * dpr) / kWidthPx, ((box.height - 2 * ring) * dpr) / kHeightPx);
    const k = Math.max(1, Math.floor(room));
    // Device pixels across and down: a multiple of 4 and of 3 so that 4:3 holds exactly.
    const fill = Math.max(1, Math.floor((room * kWidthPx) / 4));
    const m = whole ? Math.min((k * kWidthPx) / 4, fill) : fill;
    canvas.style.width = (4 * m) / dpr + "px";
    canvas.style.height = (3 * m) / dpr + "px";
    canvas.classList.toggle("whole", whole);
    if (k !== factor) {
      factor = k;
      canvas.width = kWidthPx * k;
      canvas.height = kHeightPx * k;
      context.imageSmoothingEnabled = false;
      context.drawImage(screen, 0, 0, canvas.width, canvas.height);
    }
    $("scale").setAttribute("aria-pressed", String(whole));
    fitStrip();
  }

  // The strip keeps the height of its longest layout, so that the picture stays put from screen
  // to screen.
  function fitStrip() {
    if (!document.body.classList.contains("touch")) return;
    const columns = getComputedStyle(keyStrip).gridTemplateColumns.split(" ").length;
    if (getComputedStyle($("stage")).flexDirection === "row") {
      keyStrip.style.minHeight = "";
      return;
    }
    const rows = Math.max(...Object.values(kStrips).map((keys) => Math.ceil(keys.length / columns)));
    keyStrip.style.minHeight = rows * 44 + (rows - 1) * 4 + 8 + "px";
  }

  // The on-screen keys of each screen that waits, in the syntax of key scripts, as the keyboard's
  // keys the program reads (a letter as its small letter, as the key types it alone).
  const kStrips = {
    [kTitle]: ["<space>"],
    [kMenu]: ["1", "2", "3", "4", "5", "6", "7", "a", "b", "c", "d", "p", "i", "f"],
    [kField]: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ".", "-", "<enter>"],
    [kConfirm]: ["s", "n"],
  };
  const kKeyNames = { "<space>": say.space, "<enter>": say.enter, ".": say.point, "-": say.minus };
  const kKeyFaces = { "<space>": say.space, "<enter>": say.enter };

  function showStrip(screenWaiting) {
    const keys = kStrips[screenWaiting];
    if (!keys || keyStrip.dataset.screen === String(screenWaiting)) return;
    keyStrip.dataset.screen = String(screenWaiting);
    keyStrip.replaceChildren(
      ...keys.map((key) => {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.key = key;
        button.textContent = kKeyFaces[key] || key.toUpperCase();
        if (kKeyNames[key]) button.setAttribute("aria-label", kKeyNames[key]);
        if (keys.length === 1) button.classList.add("wide");
        return button;
      }),
    );
  }

  function useTouch() {
    if (document.body.classList.contains("touch")) return;
    document.body.classList.add("touch");
    fit();
  }

  // Types a key script as the keyboard's keys it names would type it.
  function tap(script) {
    if (!program?.running) return;
    allowSound();
    Module.stringToUTF8(script, Module._curvisca_tap_text(), 32);
    Module._curvisca_tap();
    wake();
  }

  function wake() {
    if (!wakeOnKey) return;
    const w = wakeOnKey;
    wakeOnKey = null;
    w();
  }

  function nextName(extension) {
    savedCount += 1;
    return "curvisca-" + String(savedCount).padStart(4, "0") + "." + extension;
  }

  function download(blob, name) {
    if (!blob) {
      status.textContent = say.notSaved(name);
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    status.textContent = say.saved(name);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => (status.textContent = say.noFullscreen));
    } else {
      status.textContent = say.noFullscreen;
    }
  }

  // The name is the press's own, so that a file not saved is named.
  function saveScreen() {
    const name = nextName("png");
    screen.toBlob((blob) => download(blob, name), "image/png");
  }

  // A type the browser records in: WebM, else MP4; with a sound track when there is sound.
  function recordingType(withSound) {
    const types = withSound
      ? ["video/webm;codecs=vp8,opus", "video/webm", "video/mp4;codecs=avc1,mp4a.40.2", "video/mp4"]
      : ["video/webm;codecs=vp8", "video/webm", "video/mp4;codecs=avc1", "video/mp4"];
    return types.find((t) => MediaRecorder.isTypeSupported(t)) || "";
  }

  // The screen's own 640 x 480, a frame every 1/30 s whether it changed or not, so that a wait
  // is held in the video for as long as it lasted: each tick copies the screen onto a canvas of
  // the recording's own, which a browser only captures when something is drawn on it.
  function toggleRecording() {
    if (recorder) {
      // A recording stopped at once still gets a few frames, so that its file is a video.
      const made = recorder;
      setTimeout(() => made.state !== "inactive" && made.stop(), Math.max(0, made.started + 250 - performance.now()));
      return;
    }
    let video = null;
    try {
      const frames = document.createElement("canvas");
      if (!frames.captureStream || typeof MediaRecorder === "undefined") throw new Error("no recorder");
      allowSound();
      const withSound = soundOn && audio !== null;
      const type = recordingType(withSound);
      if (!type) throw new Error("no type");
      frames.width = kWidthPx;
      frames.height = kHeightPx;
      const framesContext = frames.getContext("2d");
      const frame = () => {
        framesContext.drawImage(screen, 0, 0);
        track.requestFrame();
      };
      video = frames.captureStream(0);
      const [track] = video.getVideoTracks();
      const tracks = [track];
      if (withSound) {
        recordedSound = audio.createMediaStreamDestination();
        tracks.push(...recordedSound.stream.getAudioTracks());
        audio.resume();
      }
      const chunks = [];
      const made = new MediaRecorder(new MediaStream(tracks), { mimeType: type });
      const ticks = setInterval(frame, 1000 / 30);
      made.ondataavailable = (event) => chunks.push(event.data);
      made.onstop = () => {
        clearInterval(ticks);
        track.stop();
        recorder = null;
        recordedSound = null;
        settle();
        $("record").textContent = say.record;
        download(new Blob(chunks, { type }), nextName(type.startsWith("video/mp4") ? "mp4" : "webm"));
      };
      made.onerror = () => made.state !== "inactive" && made.stop();
      made.start(1000);
      made.started = performance.now();
      frame();
      recorder = made;
      $("record").textContent = say.stopRecording;
      status.textContent = say.recording;
    } catch {
      video?.getTracks().forEach((t) => t.stop());
      recorder = null;
      recordedSound = null;
      status.textContent = say.noRecording;
    }
  }

  function showSound() {
    $("sound").textContent = soundOn ? say.soundOn : say.soundOff;
    $("sound").setAttribute("aria-pressed", String(soundOn));
  }

  // Nothing plays while a screen waits: the context is then suspended, and the page sleeps;
  // a recording with sound keeps it running for its sound track's sake.
  function settle() {
    if (audio && !playing && !recordedSound) audio.suspend();
  }

  // Called from a key or a click, where the browser lets a page start its sound.
  function allowSound() {
    if (!soundOn || audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      status.textContent = say.noSound;
      return;
    }
    audio = new Context();
    settle();
  }

  function fadeOut() {
    if (!playing) return;
    const now = audio.currentTime;
    playing.gain.gain.setValueAtTime(1, now);
    playing.gain.gain.linearRampToValueAtTime(0, now + kFadeS);
    playing.source.stop(now + kFadeS);
    playing = null;
  }

  // Plays `frames` interleaved frames at heap[samples / 2...] in place of what plays now.
  function play(heap, samples, frames) {
    if (!audio) return;
    fadeOut();
    const buffer = audio.createBuffer(kChannels, frames, kSampleRate);
    const first = samples >> 1;
    for (let c = 0; c < kChannels; ++c) {
      const channel = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) channel[i] = heap[first + kChannels * i + c] / 32768;
    }
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    source.connect(gain).connect(audio.destination);
    if (recordedSound) gain.connect(recordedSound);
    const sound = { source, gain };
    source.onended = () => {
      if (playing === sound) playing = null;
      settle();
    };
    playing = sound;
    audio.resume();
    source.start();
  }

  // The text twin: the screen's name, its lines as they are shown, and on the menu the current
  // case; what changed is said politely, once a wait, never once a pass.
  const kScreenNames = {
    [kTitle]: "Titolo",
    [kWelcome]: "Benvenuto",
    [kMenu]: "Menu",
    [kField]: "Inserimento dati",
    [kConfirm]: "Inserimento dati",
  };

  function announce(text) {
    if (!text) return;
    const line = document.createElement("p");
    line.textContent = text;
    $("announce").replaceChildren(line);
  }

  function describeCanvas() {
    const name = kScreenNames[twin.screen];
    canvas.setAttribute("aria-label", ["Curvisca", name, figure].filter(Boolean).join(": "));
  }

  function showTwin(screenWaiting, text, caseNumber) {
    const lines = text.split("\n").filter(Boolean);
    const changed = lines.filter((l) => !twin.lines.includes(l));
    const renamed = kScreenNames[screenWaiting] !== kScreenNames[twin.screen];
    twin = { lines, screen: screenWaiting };
    $("twinTitle").textContent = kScreenNames[screenWaiting] || "Curvisca";
    $("twinCase").textContent = screenWaiting === kMenu ? "Caso attuale: " + caseNumber : "";
    $("twinLines").replaceChildren(
      ...lines.map((l) => {
        const item = document.createElement("li");
        item.textContent = l;
        return item;
      }),
    );
    describeCanvas();
    const news = renamed ? [kScreenNames[screenWaiting]] : [];
    if (!renamed || changed.length <= 3) news.push(...changed);
    announce(news.join(". "));
  }

  // A number as the twin says it: up to three decimals, with a true minus sign.
  const spoken = (x) => String(Number(x.toFixed(3))).replace("-", "−");

  function keyDown(event) {
    if (!help.hidden) {
      if (event.key === "Escape" || event.key === "?") closeHelp();
      event.preventDefault();
      return;
    }
    if (event.isComposing || event.key === "Tab") return;
    // Space and Enter press the control that has focus; every other key is the program's.
    if (event.target instanceof HTMLButtonElement && (event.key === " " || event.key === "Enter")) return;
    if (event.key === "?" && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      openHelp();
      return;
    }
    if (!program?.running) return;
    allowSound();
    Module.stringToUTF8(event.key, Module._curvisca_key_text(), 32);
    Module.stringToUTF8(event.code, Module._curvisca_code_text(), 32);
    const modifiers =
      (event.shiftKey ? kShiftBit : 0) | (event.ctrlKey ? kCtrlBit : 0) | (event.altKey ? kAltBit : 0) |
      (event.metaKey ? kMetaBit : 0) | (event.getModifierState("AltGraph") ? kAltGraphBit : 0);
    const answer = Module._curvisca_key_down(modifiers, event.repeat ? 1 : 0);
    if (answer === kNotOurs) return;
    // A key the screen that waits does not use is the browser's too (F5 reloads on the title).
    if (answer !== kTypedUnused) event.preventDefault();
    if (answer === kToggleFullscreen) toggleFullscreen();
    if (answer === kScreenshot) saveScreen();
    if (answer === kTaken || answer === kTypedUnused) wake();
  }

  function openHelp() {
    help.hidden = false;
    help.tabIndex = -1;
    help.focus();
  }
  function closeHelp() {
    help.hidden = true;
    canvas.focus();
  }

  // The address that opens the page again on this screen, copied; where the clipboard refuses,
  // it is put in the address bar (without starting again).
  function copyLink() {
    if (!program?.module) return;
    const fragment = Module.UTF8ToString(Module._curvisca_link());
    const url = location.href.split("#")[0] + "#" + fragment;
    const intoBar = () => {
      history.replaceState(null, "", "#" + fragment);
      status.textContent = say.notCopied;
    };
    if (!navigator.clipboard) {
      intoBar();
      return;
    }
    navigator.clipboard.writeText(url).then(() => (status.textContent = say.copied), intoBar);
  }

  // After a control has acted, the keys go to the program again.
  const control = (id, action) =>
    $(id).addEventListener("click", () => {
      action();
      controls.classList.remove("open");
      $("more").setAttribute("aria-expanded", "false");
      canvas.focus();
    });
  control("fullscreen", toggleFullscreen);
  control("save", saveScreen);
  control("record", toggleRecording);
  control("sound", () => program?.running && Module._curvisca_toggle_sound());
  control("scale", () => {
    whole = !whole;
    localStorage.setItem(kScaleKey, whole ? "whole" : "fill");
    fit();
  });
  control("link", copyLink);
  $("helpButton").addEventListener("click", () => {
    controls.classList.remove("open");
    openHelp();
  });
  $("more").addEventListener("click", () => {
    const open = controls.classList.toggle("open");
    $("more").setAttribute("aria-expanded", String(open));
  });
  help.addEventListener("click", closeHelp);
  // An on-screen key types as a touch goes down on it, as a key does; the click that follows a
  // touch is its own (and may land on the next screen's key). The keyboard and the mouse type
  // through the click.
  const touching = (event) => event.pointerType === "touch" || event.pointerType === "pen";
  keyStrip.addEventListener("pointerdown", (event) => {
    const button = event.target.closest("button[data-key]");
    if (button && touching(event)) tap(button.dataset.key);
  });
  keyStrip.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (!button) return;
    if (!touching(event)) tap(button.dataset.key);
    canvas.focus();
  });
  // A tap on the picture is the space bar where the title waits for it.
  canvas.addEventListener("click", () => waiting === kTitle && tap("<space>"));
  window.addEventListener("pointerdown", (event) => event.pointerType === "touch" && useTouch(), true);
  if (matchMedia("(pointer: coarse)").matches) document.body.classList.add("touch");
  window.addEventListener("keydown", keyDown);
  new ResizeObserver(fit).observe($("screen"));
  // Browser zoom changes the device pixels of a CSS pixel without resizing anything.
  (function followZoom() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      followZoom();
    }, { once: true });
  })();

  // The calls of one program's device. Once another program has started, they do nothing and
  // their waits never end, so the old program sleeps until it is collected.
  function pageFor(run) {
    const never = new Promise(() => {});
    const live = (f) => (...args) => (run === program ? f(...args) : undefined);
    return {
      open: live((sound) => {
        run.running = true;
        soundOn = sound !== 0;
        showSound();
      }),
      scale_asked: live((scale) => {
        if (scale === kScaleRemembered) return;
        whole = scale === kScaleWhole;
        fit();
      }),
      sound_switched: live((on) => {
        soundOn = on !== 0;
        showSound();
        if (soundOn) allowSound();
        else if (audio) fadeOut();
      }),
      play: live(play),
      // The whole screen's RGBA pixels stand at heap[rgba...]; only the rectangle given changed.
      present: live((heap, rgba, x, y, width, height) => {
        const pixels = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, kWidthPx * kHeightPx * 4), kWidthPx, kHeightPx);
        screenContext.putImageData(pixels, 0, 0, x, y, width, height);
        // Enlarged by the canvas itself; a screen not enlarged is put straight, with no copy of it.
        if (factor === 1) context.putImageData(pixels, 0, 0, x, y, width, height);
        else context.drawImage(screen, x, y, width, height, x * factor, y * factor, width * factor, height * factor);
      }),
      screen: live((screenWaiting, lines, caseNumber) => {
        waiting = screenWaiting;
        showStrip(screenWaiting);
        showTwin(screenWaiting, lines, caseNumber);
      }),
      drawing: live((hOmega, vOmega, hPhase, vPhase) => {
        const phase = hPhase === 0 ? "sfasamento " + spoken(vPhase) : `sfasamenti ${spoken(hPhase)} e ${spoken(vPhase)}`;
        figure = `Omega ${spoken(hOmega)} e ${spoken(vOmega)}, ${phase}`;
        describeCanvas();
        announce("Disegno: " + figure);
      }),
      drawn: live(() => announce("Disegno finito")),
      key_typed: () => (run === program ? new Promise((r) => (wakeOnKey = r)) : never),
      sleep: (ms) => (run === program ? new Promise((r) => setTimeout(() => run === program && r(), ms)) : never),
      next_frame: () => (run === program ? new Promise((r) => requestAnimationFrame(() => run === program && r())) : never),
      ended: live(() => {
        run.running = false;
        if (audio) fadeOut();
        document.body.dataset.ended = "";
        status.textContent = say.ended;
      }),
    };
  }

  // Starts the program on the address's fragment, in place of any that runs.
  function start() {
    if (audio) fadeOut();
    wakeOnKey = null;
    delete document.body.dataset.ended;
    delete keyStrip.dataset.screen;
    keyStrip.replaceChildren();
    twin = { lines: [], screen: kNoScreen };
    figure = "";
    waiting = kNoScreen;
    const run = { running: false, module: null };
    program = run;
    window.Module = { arguments: [location.hash], page: pageFor(run) };
    run.module = window.Module;
    createCurvisca(window.Module);
  }

  window.addEventListener("hashchange", start);
  showSound();
  fit();
  canvas.focus();
  start();
})();
