// The page around the program: the canvas scaled to the tab, the keys, the controls, the sound,
// and the calls the program's device makes (Module.page).
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const context = canvas.getContext("2d");
  const status = document.getElementById("status");
  const recordButton = document.getElementById("record");
  const soundButton = document.getElementById("sound");
  // The program's own values, written in here from its C++ by the build (page_constants.cpp):
  // the screen's kWidthPx and kHeightPx; the sound's kSampleRate, kChannels (interleaved 16-bit
  // frames) and kFadeFrames, over which what is switched off fades out; the modifier bits that
  // curvisca_key_down takes (kShiftBit, kCtrlBit, kAltBit, kMetaBit, kAltGraphBit) and its
  // answers (kNotOurs, kTaken, kToggleFullscreen, kScreenshot).
  /* @CURVISCA_PAGE_CONSTANTS@ */
  const kFadeS = kFadeFrames / kSampleRate;
  canvas.width = kWidthPx;
  canvas.height = kHeightPx;

  let wakeOnKey = null;
  let running = false;
  let savedCount = 0;
  let recorder = null;
  let soundOn = false;
  // The Web Audio context, made at the first key or click with the sound on (a browser lets
  // sound start only after one), and what it plays now: { source, gain }.
  let audio = null;
  let playing = null;

  // The largest whole factor of device pixels that fits, so that every pixel of the screen is
  // a square block of the display's own pixels.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const box = document.getElementById("screen").getBoundingClientRect();
    const k = Math.max(1, Math.floor(Math.min((box.width * dpr) / kWidthPx, (box.height * dpr) / kHeightPx)));
    canvas.style.width = (kWidthPx * k) / dpr + "px";
    canvas.style.height = (kHeightPx * k) / dpr + "px";
  }

  function nextName(extension) {
    savedCount += 1;
    return "curvisca-" + String(savedCount).padStart(4, "0") + "." + extension;
  }

  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    status.textContent = "Salvato " + name;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {
        status.textContent = "Schermo intero non disponibile";
      });
    }
  }

  function saveScreen() {
    canvas.toBlob((blob) => download(blob, nextName("png")), "image/png");
  }

  function toggleRecording() {
    if (recorder) {
      recorder.stop();
      return;
    }
    if (!canvas.captureStream || typeof MediaRecorder === "undefined") {
      status.textContent = "Registrazione non disponibile";
      return;
    }
    const chunks = [];
    recorder = new MediaRecorder(canvas.captureStream(), { mimeType: "video/webm" });
    recorder.ondataavailable = (event) => chunks.push(event.data);
    recorder.onstop = () => {
      recorder = null;
      recordButton.textContent = "Registra";
      download(new Blob(chunks, { type: "video/webm" }), nextName("webm"));
    };
    recorder.start();
    recordButton.textContent = "Ferma la registrazione";
    status.textContent = "Registrazione in corso";
  }

  function showSound() {
    soundButton.textContent = soundOn ? "Suono: acceso" : "Suono: spento";
    soundButton.setAttribute("aria-pressed", String(soundOn));
  }

  // Nothing plays while a screen waits: the context is then suspended, and the page sleeps.
  function settle() {
    if (audio && !playing) audio.suspend();
  }

  // Called from a key or a click, where the browser lets a page start its sound.
  function allowSound() {
    if (!soundOn || audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      status.textContent = "Suono non disponibile";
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
    const sound = { source, gain };
    source.onended = () => {
      if (playing === sound) playing = null;
      settle();
    };
    playing = sound;
    audio.resume();
    source.start();
  }

  function keyDown(event) {
    // Keys on the page's own controls are theirs.
    if (!running || event.target instanceof HTMLButtonElement || event.isComposing) return;
    allowSound();
    Module.stringToUTF8(event.key, Module._curvisca_key_text(), 32);
    Module.stringToUTF8(event.code, Module._curvisca_code_text(), 32);
    const modifiers =
      (event.shiftKey ? kShiftBit : 0) | (event.ctrlKey ? kCtrlBit : 0) | (event.altKey ? kAltBit : 0) |
      (event.metaKey ? kMetaBit : 0) | (event.getModifierState("AltGraph") ? kAltGraphBit : 0);
    const answer = Module._curvisca_key_down(modifiers, event.repeat ? 1 : 0);
    if (answer === kNotOurs) return;
    event.preventDefault();
    if (answer === kToggleFullscreen) toggleFullscreen();
    if (answer === kScreenshot) saveScreen();
    if (answer === kTaken && wakeOnKey) {
      const wake = wakeOnKey;
      wakeOnKey = null;
      wake();
    }
  }

  // After a control has acted, the keys go to the program again.
  const control = (id, action) =>
    document.getElementById(id).addEventListener("click", () => {
      action();
      canvas.focus();
    });
  control("fullscreen", toggleFullscreen);
  control("save", saveScreen);
  control("record", toggleRecording);
  control("sound", () => running && Module._curvisca_toggle_sound());
  window.addEventListener("keydown", keyDown);
  window.addEventListener("resize", fit);
  fit();
  canvas.focus();

  window.Module = {
    arguments: [location.hash],
    page: {
      open(sound) {
        running = true;
        soundOn = sound !== 0;
        showSound();
      },
      sound_switched(on) {
        soundOn = on !== 0;
        showSound();
        if (soundOn) allowSound();
        else if (audio) fadeOut();
      },
      play,
      // The whole screen's RGBA pixels stand at heap[rgba...]; only the rectangle given changed.
      present(heap, rgba, x, y, width, height) {
        const screen = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, kWidthPx * kHeightPx * 4), kWidthPx, kHeightPx);
        context.putImageData(screen, 0, 0, x, y, width, height);
      },
      key_typed() {
        return new Promise((resolve) => (wakeOnKey = resolve));
      },
      sleep(ms) {
        return new Promise((resolve) => setTimeout(resolve, ms));
      },
      next_frame() {
        return new Promise((resolve) => requestAnimationFrame(resolve));
      },
      ended() {
        running = false;
        if (audio) fadeOut();
        document.body.dataset.ended = "";
        status.textContent = "Curvisca è terminato: ricaricare la pagina per ricominciare";
      },
    },
  };
})();
