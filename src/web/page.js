// The page around the program: the picture scaled into the space it has, the keys from the
// keyboard and from the on-screen key strip, the controls, the help, the text twin for screen
// readers, the sound, and the calls the program's device makes (Module.page). The program is
// started by createCurvisca, and again whenever the address's fragment changes.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  // The picture on the page, for a screen reader an image named after what it shows.
  const picture = $("picture");
  // The part of the page that takes the program's keys: the picture, for a screen reader an
  // application, so that it leaves every key to it.
  const keysRegion = $("program");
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
  // How long an answer stays on the status line.
  const kStatusMs = 6000;

  // The page's own words in the browser's language; the program's screens stay Italian.
  const italian = (navigator.language || "it").toLowerCase().startsWith("it");
  const say = italian
    ? {
        fullscreen: "Schermo intero", save: "Salva PNG", record: "Registra", stopRecording: "Ferma la registrazione",
        soundOn: "Suono: acceso", soundOff: "Suono: spento", whole: "Solo fattori interi", link: "Copia link",
        help: "Aiuto", more: "Comandi", keys: "Tasti", saved: (n) => "Salvato " + n, notSaved: (n) => n + " non salvato",
        recording: "Registrazione in corso", noRecording: "Registrazione non disponibile in questo browser",
        recordingFailed: "La registrazione non è riuscita: nessun file salvato",
        noFullscreen: "Schermo intero non disponibile", noSound: "Suono non disponibile", copied: "Link copiato",
        notCopied: "Il link è nella barra dell'indirizzo",
        linkTooLong: (n) => `Nessun link: più di ${n} tasti battuti`,
        addressRefused: (setting) => `Indirizzo non valido (${setting}=): Curvisca parte dal titolo`,
        addressTooLong: (n) => `Il link ha più di ${n} tasti: Curvisca parte dal titolo`,
        ended: "Curvisca è terminato: Spazio o Ricomincia lo fa ripartire", restart: "Ricomincia",
        space: "Spazio", enter: "Invio", point: "punto", minus: "meno",
        screens: { [kTitle]: "Titolo", [kWelcome]: "Benvenuto", [kMenu]: "Menu", [kField]: "Inserimento dati", [kConfirm]: "Inserimento dati", [kExploration]: "Esplorazione" },
        explore: "Esplora",
        exploration: (p, q, degrees, drift) => `rapporto ${p}:${q}, sfasamento ${degrees} gradi` + (drift ? `, deriva ${drift} Hz` : ""),
        explorationKeys: { "<left>": "Omega1 meno", "<right>": "Omega1 più", "<down>": "Omega2 meno", "<up>": "Omega2 più", "<pgdn>": "Sfasamento meno Pi/8", "<pgup>": "Sfasamento più Pi/8", "<home>": "Sfasamento zero", "<space>": "Deriva", "-": "Deriva più lenta", "+": "Deriva più veloce", "g": "Persistenza", "<esc>": "Torna al menu" },
        drift: "Deriva",
        endName: "terminato", panel: "Pannello", currentCase: (n) => "Caso attuale: " + n, drawn: "Disegno finito",
        figure: (n, h, v, hp, vp) => `Caso ${n}: Omega ${h} e ${v}, ` + (hp === "0" ? "sfasamento " + vp : `sfasamenti ${hp} e ${vp}`),
        overlay: (on) => (on ? "Sovrapposizione attiva" : "Sovrapposizione disattiva"),
        refused: "Valore non valido, da riscrivere",
        programKeys: "Curvisca prende i tasti qui. Titolo: Spazio. Menu: da 1 a 7 il caso, da A a D lo sfasamento, P sovrapposizione, I inserimento dati, F2 esplorazione, F fine. Inserimento dati: cifre, punto e meno, Invio; poi S o N. Esplorazione: frecce le omega, Pagina su e giù lo sfasamento, Spazio la deriva, G la persistenza, Esc il menu. ? apre l'aiuto.",
        helpTitle: "I tasti di Curvisca",
        helpText: [
          ["Titolo", "Spazio (o un tocco sul disegno) continua."],
          ["Menu", "1–7 scelgono il caso e lo disegnano; A–D lo sfasamento della Y; P pulisce o no lo schermo a ogni disegno; I inserisce i dati del caso 8; F2 (o Esplora) apre l'esplorazione; F termina."],
          ["Esplorazione", "← → Omega1, ↓ ↑ Omega2 (da 1 a 16); Pagina su e Pagina giù lo sfasamento di Pi/8, con Ctrl di Pi/64, Home lo azzera; 1–7 e A–D i rapporti e gli sfasamenti del menu; [ ] e { } le ampiezze; Spazio avvia e ferma la deriva, + e − la fanno più veloce o più lenta; G cambia la persistenza; Esc torna al menu com'era. Sul disegno, un trascinamento orizzontale sposta lo sfasamento, uno verticale Omega2. Copia link dà un indirizzo che riapre la figura com'è."],
          ["Inserimento dati", "Cifre, punto e meno scrivono il valore, Invio lo conclude; S lo conferma, N lo fa riscrivere."],
          ["La pagina", "F11 o Alt+Invio: schermo intero; F12: salva il PNG; M: suono; ?: questo aiuto. Copia link dà un indirizzo che riapre questa schermata; #esplora nell'indirizzo apre l'esplorazione."],
          ["Con un lettore di schermo", "Il disegno è un'applicazione: quando ha il fuoco (Tab) i tasti vanno a Curvisca, e NVDA e JAWS passano da soli alla modalità applicazione (se no: NVDA+Spazio, o Invio con JAWS). Ogni tasto fa dire in breve che cosa è cambiato; il testo dello schermo, con il pannello dei valori, si legge dopo il disegno nella modalità di lettura."],
          ["", "Esc o un tocco chiude."],
        ],
      }
    : {
        fullscreen: "Full screen", save: "Save PNG", record: "Record", stopRecording: "Stop recording",
        soundOn: "Sound: on", soundOff: "Sound: off", whole: "Whole factors only", link: "Copy link",
        help: "Help", more: "Controls", keys: "Keys", saved: (n) => "Saved " + n, notSaved: (n) => n + " not saved",
        recording: "Recording", noRecording: "This browser cannot record",
        recordingFailed: "The recording failed: no file was saved",
        noFullscreen: "Full screen is not available", noSound: "Sound is not available", copied: "Link copied",
        notCopied: "The link is in the address bar",
        linkTooLong: (n) => `No link: more than ${n} keys typed`,
        addressRefused: (setting) => `The address is not valid (${setting}=): Curvisca starts on the title`,
        addressTooLong: (n) => `The link has more than ${n} keys: Curvisca starts on the title`,
        ended: "Curvisca has ended: Space or Start again starts it again", restart: "Start again",
        space: "Space", enter: "Enter", point: "point", minus: "minus",
        screens: { [kTitle]: "Title", [kWelcome]: "Welcome", [kMenu]: "Menu", [kField]: "Data entry", [kConfirm]: "Data entry", [kExploration]: "Exploration" },
        explore: "Explore",
        exploration: (p, q, degrees, drift) => `ratio ${p}:${q}, phase ${degrees} degrees` + (drift ? `, drift ${drift} Hz` : ""),
        explorationKeys: { "<left>": "Omega1 down", "<right>": "Omega1 up", "<down>": "Omega2 down", "<up>": "Omega2 up", "<pgdn>": "Phase minus Pi/8", "<pgup>": "Phase plus Pi/8", "<home>": "Phase zero", "<space>": "Drift", "-": "Slower drift", "+": "Faster drift", "g": "Persistence", "<esc>": "Back to the menu" },
        drift: "Drift",
        endName: "ended", panel: "Panel", currentCase: (n) => "Current case: " + n, drawn: "Drawing finished",
        figure: (n, h, v, hp, vp) => `Case ${n}: Omega ${h} and ${v}, ` + (hp === "0" ? "phase " + vp : `phases ${hp} and ${vp}`),
        overlay: (on) => (on ? "Overlaying on" : "Overlaying off"),
        refused: "Not a valid value, type it again",
        programKeys: "Curvisca takes the keys here. Title: Space. Menu: 1 to 7 the case, A to D the phase, P overlaying, I data entry, F2 exploration, F end. Data entry: digits, point and minus, Enter; then S or N. Exploration: arrows the omegas, Page Up and Down the phase, Space the drift, G the persistence, Esc the menu. ? opens the help.",
        helpTitle: "Curvisca's keys",
        helpText: [
          ["Title", "Space (or a tap on the picture) goes on."],
          ["Menu", "1–7 choose a case and draw it; A–D the phase of Y; P clears the screen at each drawing or not; I enters the data of case 8; F2 (or Explore) opens the exploration; F ends."],
          ["Exploration", "← → Omega1, ↓ ↑ Omega2 (1 to 16); Page Up and Page Down move the phase by Pi/8, with Ctrl by Pi/64, Home sets it to 0; 1–7 and A–D the menu's ratios and phases; [ ] and { } the amplitudes; Space starts and stops the drift, + and − make it faster or slower; G changes the persistence; Esc goes back to the menu as it was. On the picture, a drag across moves the phase, a drag up or down Omega2. Copy link gives an address that opens the figure again as it is."],
          ["Data entry", "Digits, point and minus type the value, Enter ends it; S accepts it, N has it typed again."],
          ["The page", "F11 or Alt+Enter: full screen; F12: save the PNG; M: sound; ?: this help. Copy link gives an address that opens this screen again; #esplora in the address opens the exploration."],
          ["With a screen reader", "The picture is an application: with the focus on it (Tab) the keys go to Curvisca, and NVDA and JAWS switch to application mode by themselves (if not: NVDA+Space, or Enter in JAWS). Each key has what changed said briefly; the screen's text, with the panel of values, is read after the picture in browse mode."],
          ["", "Esc or a tap closes."],
        ],
      };
  document.documentElement.lang = italian ? "it" : "en";
  $("program").setAttribute("aria-label", "Curvisca");
  $("programKeys").textContent = say.programKeys;
  $("twinPanelTitle").textContent = say.panel;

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
  for (const id of ["explore", "fullscreen", "save", "record", "link"]) $(id).textContent = say[id];
  $("scale").textContent = say.whole;
  $("helpButton").setAttribute("aria-label", say.help);
  $("more").setAttribute("aria-label", say.more);
  keyStrip.setAttribute("aria-label", say.keys);
  $("helpTitle").textContent = say.helpTitle;
  for (const [term, text] of say.helpText) {
    if (term) $("helpText").appendChild(document.createElement("dt")).textContent = term;
    $("helpText").appendChild(document.createElement("dd")).textContent = text;
  }

  // The screen as the program last put it, 640 x 480 (not shown itself); the picture on the page
  // holds it enlarged by a whole factor, each pixel a block of one colour.
  const screen = $("canvas");
  screen.width = kWidthPx;
  screen.height = kHeightPx;
  const screenContext = screen.getContext("2d");
  const pictureContext = picture.getContext("2d");
  let factor = 0;
  let whole = localStorage.getItem(kScaleKey) === "whole";

  // The program now running: its module, and whether it is still the page's (a new fragment
  // starts another, and the old one's timers and frames then wake nothing).
  let program = null;
  let wakeOnKey = null;
  let savedCount = 0;
  // The recording in progress: its recorder, its ticks, its tracks and what it has made.
  let recording = null;
  let soundOn = false;
  let waiting = kNoScreen;
  // The text twin as last told: the screen that waits, its lines, the panel's and the case; and
  // the figure last drawn, with whether it was drawn over the others.
  let twin = { lines: [], screen: kNoScreen };
  let figure = "";
  let overlaying = false;
  // The exploration's figure as the twin names it, and when it was last said.
  let exploring = "";
  let exploringSaidMs = -Infinity;
  let exploringTimer = 0;
  // A drag on the exploration's picture: where it began, along which axis, and the steps it has
  // typed so far.
  let drag = null;
  // The last key typed in the page, which tells an answer N from an S refused.
  let lastTyped = "";
  let statusTimer = 0;
  // The Web Audio context, made at the first key or click with the sound on (a browser lets
  // sound start only after one), what it plays now ({ source, gain }), and the recording's
  // sound track, when a recording takes the sound.
  let audio = null;
  let playing = null;
  let recordedSound = null;
  // A screen's live sound as it is streamed: { gain, endS }, the context's time its last piece ends.
  let live = null;

  // The picture fills the space it has, at 4:3, in whole device pixels: enlarged by the largest
  // whole factor with nearest neighbour (the canvas), the rest of the way smoothly by the browser
  // ("sharp bilinear"); below one, shrunk smoothly. With whole factors only, the rest of the way
  // is left out.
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
    picture.style.width = (4 * m) / dpr + "px";
    picture.style.height = (3 * m) / dpr + "px";
    picture.classList.toggle("whole", whole);
    if (k !== factor) {
      factor = k;
      picture.width = kWidthPx * k;
      picture.height = kHeightPx * k;
      pictureContext.imageSmoothingEnabled = false;
      pictureContext.drawImage(screen, 0, 0, picture.width, picture.height);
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
    [kExploration]: ["<left>", "<right>", "<down>", "<up>", "<pgdn>", "<pgup>", "<home>", "<space>", "-", "+", "g", "<esc>"],
  };
  const kKeyNames = { "<space>": say.space, "<enter>": say.enter, ".": say.point, "-": say.minus };
  const kKeyFaces = { "<space>": say.space, "<enter>": say.enter };
  // The exploration's keys show what they do.
  const kScreenKeys = {
    [kExploration]: {
      names: say.explorationKeys,
      faces: { "<left>": "←", "<right>": "→", "<down>": "↓", "<up>": "↑", "<pgdn>": "−π/8", "<pgup>": "+π/8", "<home>": "0", "<space>": say.drift, "-": "−", "+": "+", "<esc>": "Esc" },
    },
  };

  function showStrip(screenWaiting) {
    const keys = kStrips[screenWaiting];
    if (!keys || keyStrip.dataset.screen === String(screenWaiting)) return;
    keyStrip.dataset.screen = String(screenWaiting);
    const names = kScreenKeys[screenWaiting]?.names ?? kKeyNames;
    const faces = kScreenKeys[screenWaiting]?.faces ?? kKeyFaces;
    keyStrip.replaceChildren(
      ...keys.map((key) => {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.key = key;
        button.textContent = faces[key] || key.toUpperCase();
        if (names[key]) button.setAttribute("aria-label", names[key]);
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
    lastTyped = script;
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

  // An answer on the status line, which clears after a while; a state that lasts (a recording
  // in progress, the end) stays until another takes its place.
  function tell(text, lasting = false) {
    clearTimeout(statusTimer);
    status.textContent = text;
    if (!lasting) statusTimer = setTimeout(() => (status.textContent = ""), kStatusMs);
  }

  function download(blob, name) {
    if (!blob) {
      tell(say.notSaved(name));
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    tell(say.saved(name));
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => tell(say.noFullscreen));
    } else {
      tell(say.noFullscreen);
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
  // the recording's own, which a browser only captures when something is drawn on it. A WebM is
  // given its length and an index of its key frames (one a second where the browser lets the
  // page ask for them), so that players show how long it is and seek in it. A recording that
  // fails, or holds no frame, says so, saves nothing and leaves nothing running.
  function toggleRecording() {
    if (recording) {
      stopRecording(recording);
      return;
    }
    try {
      recording = startRecording();
      $("record").textContent = say.stopRecording;
      tell(say.recording, true);
    } catch {
      tell(say.noRecording);
    }
  }

  // A recording stopped at once still gets a few frames, so that its file is a video.
  function stopRecording(r) {
    setTimeout(() => r.made.state !== "inactive" && r.made.stop(), Math.max(0, r.started + 250 - performance.now()));
  }

  function startRecording() {
    const frames = document.createElement("canvas");
    if (!frames.captureStream || typeof MediaRecorder === "undefined") throw new Error("no recorder");
    allowSound();
    const withSound = soundOn && audio !== null;
    const type = recordingType(withSound);
    if (!type) throw new Error("no type");
    frames.width = kWidthPx;
    frames.height = kHeightPx;
    const framesContext = frames.getContext("2d", { alpha: false });
    const video = frames.captureStream(0);
    const r = { type, withSound, tracks: video.getVideoTracks(), chunks: [], failed: false, over: false };
    try {
      // Chromium asks the track for a frame, Firefox the stream.
      const framing = typeof r.tracks[0].requestFrame === "function" ? r.tracks[0] : video;
      r.frame = () => {
        framesContext.drawImage(screen, 0, 0);
        framing.requestFrame();
      };
      if (withSound) {
        recordedSound = audio.createMediaStreamDestination();
        live?.gain.connect(recordedSound);
        r.tracks.push(...recordedSound.stream.getAudioTracks());
        audio.resume();
      }
      r.made = new MediaRecorder(new MediaStream(r.tracks), { mimeType: type, videoKeyFrameIntervalDuration: 1000 });
      r.made.ondataavailable = (event) => r.chunks.push(event.data);
      r.made.onstop = () => finishRecording(r);
      r.made.onerror = () => failRecording(r);
      r.frame();
      r.made.start(1000);
    } catch (e) {
      release(r);
      throw e;
    }
    r.ticks = setInterval(() => {
      try {
        r.frame();
      } catch {
        failRecording(r);
      }
    }, 1000 / 30);
    r.started = performance.now();
    return r;
  }

  // Stops what a recording runs: its ticks, its tracks, the sound's way into it.
  function release(r) {
    clearInterval(r.ticks);
    r.tracks.forEach((t) => t.stop());
    if (recording === r) recording = null;
    if (r.withSound) recordedSound = null;
    settle();
    $("record").textContent = say.record;
  }

  function failRecording(r) {
    r.failed = true;
    if (r.made.state !== "inactive") r.made.stop();
    else finishRecording(r);
  }

  async function finishRecording(r) {
    if (r.over) return;
    r.over = true;
    release(r);
    let file = null;
    if (!r.failed) {
      const blob = new Blob(r.chunks, { type: r.type });
      if (r.type.startsWith("video/mp4")) {
        file = blob.size > 0 ? blob : null;
      } else {
        const indexed = indexedWebm(new Uint8Array(await blob.arrayBuffer()));
        file = indexed && new Blob([indexed], { type: r.type });
      }
    }
    if (file) download(file, nextName(r.type.startsWith("video/mp4") ? "mp4" : "webm"));
    else tell(say.recordingFailed);
  }

  /* @CURVISCA_WEBM_INDEX@ */

  function showSound() {
    $("sound").textContent = soundOn ? say.soundOn : say.soundOff;
    $("sound").setAttribute("aria-pressed", String(soundOn));
  }

  // Nothing plays while a screen waits: the context is then suspended, and the page sleeps;
  // a recording with sound keeps it running for its sound track's sake.
  function settle() {
    if (audio && !playing && !live && !recordedSound) audio.suspend();
  }

  // Called from a key or a click, where the browser lets a page start its sound.
  function allowSound() {
    if (!soundOn || audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      tell(say.noSound);
      return;
    }
    audio = new Context();
    settle();
  }

  function fadeOut() {
    endStream();
    if (!playing) return;
    const now = audio.currentTime;
    playing.gain.gain.setValueAtTime(1, now);
    playing.gain.gain.linearRampToValueAtTime(0, now + kFadeS);
    playing.source.stop(now + kFadeS);
    playing = null;
  }

  // The `frames` interleaved frames at heap[samples / 2...] as a buffer of Web Audio.
  function bufferOf(heap, samples, frames) {
    const buffer = audio.createBuffer(kChannels, frames, kSampleRate);
    const first = samples >> 1;
    for (let c = 0; c < kChannels; ++c) {
      const channel = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) channel[i] = heap[first + kChannels * i + c] / 32768;
    }
    return buffer;
  }

  // Plays `frames` interleaved frames at heap[samples / 2...] in place of what plays now.
  function play(heap, samples, frames) {
    if (!audio) return;
    fadeOut();
    const buffer = bufferOf(heap, samples, frames);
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

  // The next piece of a live sound, played straight after the one before; `first` starts a new
  // stream in place of any. A stream that ran dry (a tab in the background) starts again a
  // little ahead of the context's time.
  function stream(heap, samples, frames, first) {
    if (!audio) return;
    if (first) endStream();
    if (!live) {
      live = { gain: audio.createGain(), endS: 0 };
      live.gain.connect(audio.destination);
      if (recordedSound) live.gain.connect(recordedSound);
    }
    const source = audio.createBufferSource();
    source.buffer = bufferOf(heap, samples, frames);
    source.connect(live.gain);
    live.endS = Math.max(live.endS, audio.currentTime + 0.02);
    source.start(live.endS);
    live.endS += source.buffer.duration;
    audio.resume();
  }

  // How much of the live sound is queued ahead of what is heard.
  const streamedAheadS = () => (live && audio ? Math.max(0, live.endS - audio.currentTime) : 0);

  // The live sound fades out, and what was queued of it goes.
  function endStream() {
    if (!live) return;
    const { gain } = live;
    const now = audio.currentTime;
    gain.gain.setValueAtTime(1, now);
    gain.gain.linearRampToValueAtTime(0, now + kFadeS);
    live = null;
    setTimeout(() => {
      gain.disconnect();
      settle();
    }, kFadeS * 1000 + 50);
  }

  // The text twin: the screen's name, its lines as they are shown, the panel's apart, and on
  // the menu the current case; the program's texts marked Italian, whatever the page speaks.
  // What changed is said politely and briefly, once a wait, never once a pass: a new screen's
  // name, a field as it is typed, its question, a value refused; on the menu each figure as it
  // is drawn, with its case and the overlaying when P switched it. The panel is said only when
  // read in the twin. What is said within one turn of the page is said as one line.
  const italianText = (text) => {
    const span = document.createElement("span");
    span.lang = "it";
    span.textContent = text;
    return span;
  };
  let news = [];

  // `parts`: the page's words as strings, the program's texts as { it: text }.
  function announce(...parts) {
    if (parts.length === 0) return;
    if (news.length === 0) {
      queueMicrotask(() => {
        const line = document.createElement("p");
        news.forEach((part, i) => line.append(i > 0 ? ". " : "", typeof part === "string" ? part : italianText(part.it)));
        $("announce").replaceChildren(line);
        news = [];
      });
    }
    news.push(...parts);
  }

  function describeCanvas() {
    const name = program?.ended ? say.endName : say.screens[twin.screen];
    const shown = program?.ended ? "" : twin.screen === kExploration ? exploring : figure;
    picture.setAttribute("aria-label", ["Curvisca", name, shown].filter(Boolean).join(": "));
  }

  // The exploration's figure, said politely, at most once a second: what changed meanwhile is
  // said once, as it stands at the end.
  function sayExploring() {
    clearTimeout(exploringTimer);
    const waitMs = exploringSaidMs + 1000 - performance.now();
    if (waitMs > 0) {
      exploringTimer = setTimeout(sayExploring, waitMs);
      return;
    }
    exploringSaidMs = performance.now();
    if (twin.screen === kExploration) announce(exploring);
  }

  function showLines(list, lines) {
    $(list).replaceChildren(...lines.map((l) => {
      const item = document.createElement("li");
      item.lang = "it";
      item.textContent = l;
      return item;
    }));
  }

  function showTwin(screenWaiting, text, panelText, caseNumber) {
    const lines = text.split("\n").filter(Boolean);
    const panel = panelText.split("\n").filter(Boolean);
    const before = twin;
    twin = { lines, screen: screenWaiting };
    $("twinTitle").textContent = say.screens[screenWaiting] || "Curvisca";
    $("twinCase").textContent =
      screenWaiting === kMenu ? say.currentCase(caseNumber) : screenWaiting === kExploration ? exploring : "";
    showLines("twinLines", lines);
    showLines("twinPanel", panel);
    $("twinPanelTitle").hidden = panel.length === 0;
    describeCanvas();
    const changed = lines.filter((l) => !before.lines.includes(l)).map((l) => ({ it: l }));
    if (say.screens[screenWaiting] !== say.screens[before.screen]) {
      const first =
        screenWaiting === kMenu ? [say.currentCase(caseNumber)]
        : screenWaiting === kExploration ? [exploring]
        : changed.length <= 4 ? changed : [];
      if (screenWaiting === kExploration) {
        clearTimeout(exploringTimer);
        exploringSaidMs = performance.now();
      }
      announce(say.screens[screenWaiting], ...first);
    } else if (screenWaiting === kExploration) {
      // Its texts move with the figure; the figure is said by itself.
    } else if (screenWaiting === kField && before.screen === kConfirm) {
      // The field again: retyped after N, or its value refused after S; else the next field.
      const question = before.lines.find((l) => !lines.includes(l) && !l.includes(":"));
      const asked = changed.length > 0 ? changed : [{ it: before.lines[before.lines.indexOf(question) - 1] }];
      const again = lines.length === before.lines.length - 1 || changed.every((c) => before.lines.some((l) => l.startsWith(c.it)));
      announce(...(again && lastTyped === "s" ? [say.refused, ...asked] : asked));
    } else if (screenWaiting !== kMenu) {
      announce(...changed);
    }
  }

  // A number as the twin says it: up to three decimals, with a true minus sign.
  const spoken = (x) => String(Number(x.toFixed(3))).replace("-", "−");
  // The same in the page's language's way, as "0,1" in Italian.
  const spokenLocal = (x) => x.toLocaleString(italian ? "it-IT" : "en-US", { maximumFractionDigits: 3 }).replace("-", "−");

  // The page's sense of the program: which module runs, and whether it has ended.
  const started = () => typeof program?.module?._curvisca_key_down === "function";

  function keyDown(event) {
    // The help takes Esc and ? to close; every other key is the browser's while it is open.
    if (!help.hidden) {
      if (event.key === "Escape" || event.key === "?") {
        event.preventDefault();
        closeHelp();
      }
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
    if (!started()) return;
    // After the end the space bar starts the program again; the page's keys still act.
    if (program.ended && event.key === " " && !event.repeat) {
      event.preventDefault();
      restart();
      return;
    }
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
    if (answer === kTaken || answer === kTypedUnused) {
      lastTyped = event.key.toLowerCase();
      wake();
    }
  }

  function openHelp() {
    help.hidden = false;
    help.tabIndex = -1;
    help.focus();
  }
  function closeHelp() {
    help.hidden = true;
    keysRegion.focus();
  }

  // The exploration, from the menu as F2 opens it, or from the title by way of the menu.
  function explore() {
    if (waiting === kMenu) tap("<f2>");
    else if (waiting === kTitle) tap("<space><f2>");
  }
  function showExplore() {
    $("explore").disabled = !program?.running || (waiting !== kMenu && waiting !== kTitle);
  }

  // The address that opens the page again on this screen, copied; where the clipboard refuses,
  // it is put in the address bar (without starting again). A session of more keys than a link
  // may type makes none.
  function copyLink() {
    if (!started()) return;
    const fragment = Module.UTF8ToString(Module._curvisca_link());
    if (!fragment) {
      tell(say.linkTooLong(kLinkKeysMax));
      return;
    }
    const url = location.href.split("#")[0] + "#" + fragment;
    const intoBar = () => {
      history.replaceState(null, "", "#" + fragment);
      tell(say.notCopied);
    };
    if (!navigator.clipboard) {
      intoBar();
      return;
    }
    navigator.clipboard.writeText(url).then(() => tell(say.copied), intoBar);
  }

  // The folded controls open above the bar, over the picture and never over the on-screen keys
  // (above them where they lie across the page), in as many columns as the height there needs,
  // within the viewport; they close again after any control, or a tap anywhere else.
  function openControls() {
    controls.classList.add("open");
    $("more").setAttribute("aria-expanded", "true");
    const bar = $("bar").getBoundingClientRect();
    const strip = keyStrip.getBoundingClientRect();
    const across = strip.height > 0 && getComputedStyle($("stage")).flexDirection === "column";
    const floorPx = across ? strip.top : bar.top;
    controls.style.bottom = `calc(100% + ${bar.top - floorPx + 4}px)`;
    const buttons = [...controls.children];
    const rowPx = Math.max(...buttons.map((b) => b.getBoundingClientRect().height)) + 8;
    const roomPx = floorPx - document.body.getBoundingClientRect().top - parseFloat(getComputedStyle(document.body).paddingTop) - 24;
    const rows = Math.max(1, Math.min(buttons.length, Math.floor(roomPx / rowPx)));
    controls.style.gridTemplateRows = `repeat(${rows}, auto)`;
  }
  function closeControls() {
    controls.classList.remove("open");
    $("more").setAttribute("aria-expanded", "false");
  }

  // After a control has acted, the keys go to the program again.
  const control = (id, action) =>
    $(id).addEventListener("click", () => {
      action();
      closeControls();
      keysRegion.focus();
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
  control("explore", explore);
  $("helpButton").addEventListener("click", () => {
    closeControls();
    openHelp();
  });
  $("more").addEventListener("click", () => (controls.classList.contains("open") ? closeControls() : openControls()));
  help.addEventListener("click", closeHelp);
  // An on-screen key types as a touch goes down on it, as a key does; the click that follows a
  // touch is its own (and may land on the next screen's key). The keyboard and the mouse type
  // through the click.
  const touching = (event) => event.pointerType === "touch" || event.pointerType === "pen";
  // The restart after the end acts the same way.
  const press = (button) => (button.id === "restart" ? restart() : tap(button.dataset.key));
  // (Its mouse events, which would move the focus from the picture, are left out.)
  keyStrip.addEventListener("pointerdown", (event) => {
    const button = event.target.closest("button");
    if (!button || !touching(event)) return;
    event.preventDefault();
    press(button);
  });
  keyStrip.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    if (!touching(event)) press(button);
    keysRegion.focus();
  });
  // A tap on the picture is the space bar where the title waits for it: as the touch goes down,
  // before the first touch of a session lays the page out for touch; a click of the mouse too.
  picture.addEventListener("pointerdown", (event) => touching(event) && waiting === kTitle && tap("<space>"));
  picture.addEventListener("click", (event) => !touching(event) && waiting === kTitle && tap("<space>"));
  // On the exploration a drag across the picture moves phi2, Pi/64 for each 64th of its width,
  // and a drag up or down moves Omega2, one for each 16th of its height: the axis is the one the
  // drag first goes along, so that a drag does one of the two.
  picture.addEventListener("pointerdown", (event) => {
    if (waiting !== kExploration || !event.isPrimary || event.button !== 0) return;
    drag = { id: event.pointerId, x: event.clientX, y: event.clientY, axis: "", steps: 0 };
    picture.setPointerCapture(event.pointerId);
    event.preventDefault();
    keysRegion.focus();
  });
  picture.addEventListener("pointermove", (event) => {
    if (!drag || event.pointerId !== drag.id || waiting !== kExploration) return;
    const box = picture.getBoundingClientRect();
    const dx = event.clientX - drag.x;
    const dy = drag.y - event.clientY;
    if (!drag.axis && Math.max(Math.abs(dx), Math.abs(dy)) >= 8) drag.axis = Math.abs(dx) >= Math.abs(dy) ? "x" : "y";
    if (!drag.axis) return;
    const steps = drag.axis === "x" ? Math.trunc((dx * 64) / box.width) : Math.trunc((dy * 16) / box.height);
    const [more, less] = drag.axis === "x" ? ["<ctrl-pgup>", "<ctrl-pgdn>"] : ["<up>", "<down>"];
    for (; drag.steps < steps; ++drag.steps) tap(more);
    for (; drag.steps > steps; --drag.steps) tap(less);
  });
  const dragEnds = (event) => drag && event.pointerId === drag.id && (drag = null);
  picture.addEventListener("pointerup", dragEnds);
  picture.addEventListener("pointercancel", dragEnds);
  window.addEventListener("pointerdown", (event) => event.pointerType === "touch" && useTouch(), true);
  // A tap or a click anywhere else closes the folded controls, as a menu closes.
  window.addEventListener("pointerdown", (event) => !event.target.closest("#controls, #more") && closeControls());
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
      stream: live(stream),
      streamed_ahead_s: () => (run === program ? streamedAheadS() : 0),
      stream_ended: live(endStream),
      // The exploration's figure as it changes: its ratio p:q, phi2 in radians, the drift while it runs.
      exploration: live((p, q, phase, driftHz, quiet) => {
        const degrees = Math.round((phase * 1800) / Math.PI) / 10;
        exploring = say.exploration(p, q, spokenLocal(degrees === 0 ? 0 : degrees), driftHz > 0 ? spokenLocal(driftHz) : "");
        if (twin.screen === kExploration) $("twinCase").textContent = exploring;
        describeCanvas();
        if (!quiet) sayExploring();
      }),
      // The whole screen's RGBA pixels stand at heap[rgba...]; only the rectangle given changed.
      present: live((heap, rgba, x, y, width, height) => {
        const pixels = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, kWidthPx * kHeightPx * 4), kWidthPx, kHeightPx);
        screenContext.putImageData(pixels, 0, 0, x, y, width, height);
        // Enlarged by the canvas itself; a screen not enlarged is put straight, with no copy of it.
        if (factor === 1) pictureContext.putImageData(pixels, 0, 0, x, y, width, height);
        else pictureContext.drawImage(screen, x, y, width, height, x * factor, y * factor, width * factor, height * factor);
      }),
      screen: live((screenWaiting, lines, panel, caseNumber) => {
        waiting = screenWaiting;
        showExplore();
        // A drag on the exploration's picture is the figure's, not the page's scroll.
        picture.style.touchAction = waiting === kExploration ? "none" : "";
        showStrip(screenWaiting);
        showTwin(screenWaiting, lines, panel, caseNumber);
      }),
      // A figure begins; `quiet` while a link's keys are replayed, which only names the picture.
      drawing: live((caseNumber, over, hOmega, vOmega, hPhase, vPhase, quiet) => {
        const switched = (over !== 0) !== overlaying;
        overlaying = over !== 0;
        figure = say.figure(caseNumber, spoken(hOmega), spoken(vOmega), spoken(hPhase), spoken(vPhase));
        describeCanvas();
        if (!quiet) announce(...(switched ? [say.overlay(overlaying)] : []), figure);
      }),
      drawn: live(() => announce(say.drawn)),
      address_refused: live((setting, tooManyKeys) =>
        tell(tooManyKeys ? say.addressTooLong(kLinkKeysMax) : say.addressRefused(setting))),
      key_typed: () => (run === program ? new Promise((r) => (wakeOnKey = r)) : never),
      // A wait for a key that wakes after `ms` too, for a sound that streams meanwhile.
      key_typed_or_sleep: (ms) =>
        run === program
          ? new Promise((r) => {
              wakeOnKey = r;
              setTimeout(() => run === program && r(), ms);
            })
          : never,
      sleep: (ms) => (run === program ? new Promise((r) => setTimeout(() => run === program && r(), ms)) : never),
      next_frame: () => (run === program ? new Promise((r) => requestAnimationFrame(() => run === program && r())) : never),
      // The end: the last screen's texts in the twin, and what still works: the page's keys
      // and controls, and a restart.
      ended: live((lines) => {
        run.running = false;
        run.ended = true;
        if (audio) fadeOut();
        document.body.dataset.ended = "";
        waiting = kNoScreen;
        $("twinTitle").textContent = "Curvisca: " + say.endName;
        $("twinCase").textContent = "";
        showLines("twinLines", lines.split("\n").filter(Boolean));
        showLines("twinPanel", []);
        $("twinPanelTitle").hidden = true;
        describeCanvas();
        showRestart();
        tell(say.ended, true);
        announce(say.ended);
      }),
    };
  }

  function showRestart() {
    const button = document.createElement("button");
    button.type = "button";
    button.id = "restart";
    button.className = "wide";
    button.textContent = say.restart;
    delete keyStrip.dataset.screen;
    keyStrip.replaceChildren(button);
  }

  // Starts the program again on the title, with the pace and the sound of the address.
  function restart() {
    const rest = location.hash.slice(1).split("&").filter((part) => part && !part.startsWith("keys="));
    history.replaceState(null, "", location.pathname + location.search + (rest.length > 0 ? "#" + rest.join("&") : ""));
    start();
    keysRegion.focus();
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
    overlaying = false;
    waiting = kNoScreen;
    clearTimeout(statusTimer);
    if (!recording) status.textContent = "";
    const run = { running: false, ended: false, module: null };
    program = run;
    window.Module = { arguments: [location.hash], page: pageFor(run) };
    run.module = window.Module;
    createCurvisca(window.Module);
  }

  window.addEventListener("hashchange", start);
  showSound();
  fit();
  keysRegion.focus();
  start();
})();
