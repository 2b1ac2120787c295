// Starts the game in the page: its command line from the page's options, the loading bar,
// the notices, the pause of a hidden tab and the offline copy.
"use strict";

(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const status = document.getElementById("loading-status");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");

  // Testers' options: ?seed=N fixes the random generator, ?level=N starts at level N.
  // Only whole numbers pass, so a link cannot put anything else on the command line.
  const args = ["--data", "/data", "--data-dir", "/saves"];
  const query = new URLSearchParams(window.location.search);
  for (const name of ["seed", "level"]) {
    const value = query.get(name);
    if (value === null) continue;
    if (/^\d{1,9}$/.test(value)) args.push("--" + name, value);
    else console.warn("kickback: ?" + name + "= takes a whole number; ignored");
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The download: the program's bytes (fetched here, so they can be counted) and the data
  // bundle (counted by its loader).
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    const fraction = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (fraction * 100).toFixed(1) + "%";
    loading.setAttribute("aria-valuenow", String(Math.round(fraction * 100)));
  }

  async function fetchCounted(url, slot) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    const total = Number(response.headers.get("Content-Length")) || 0;
    progress[slot][1] = total;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      progress[slot][0] = Math.min(received, total);
      showProgress();
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: function (imports, receive) {
      fetchCounted("kickback.wasm", "wasm")
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => {
          status.textContent = "The game could not be loaded.";
          console.error("kickback: the program did not load:", error);
        });
      return {};
    },
    setStatus: function (text) {
      const counted = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (counted) {
        progress.data = [Number(counted[1]), Number(counted[2])];
        showProgress();
      }
    },
    onRuntimeInitialized: function () {
      loading.classList.add("done");
      canvas.focus();
    },
    onAbort: function (what) {
      showNotice("The game stopped: " + what + ". Reload the page to play again.");
    },
    onSavesSyncFailed: function () {
      showNotice("Your progress could not be stored by the browser; it lasts until this page closes.");
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // A tab sent to the background gets no more frames: one more lets the game pause (and save)
  // before it sleeps; it resumes when shown again.
  document.addEventListener("visibilitychange", () => {
    if (document.hidden && Module._KbRunFrameNow) setTimeout(() => Module._KbRunFrameNow(), 0);
  });
  // Browsers keep sound off until a gesture. A touch counts only when it ends, so the sound is
  // started at the end of the first tap (or the first click or key), by the page itself.
  const gestures = ["touchend", "pointerup", "click", "keydown"];
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    if (context.state !== "suspended") {
      for (const type of gestures) document.removeEventListener(type, startSound, true);
    }
  }
  for (const type of gestures) document.addEventListener(type, startSound, true);
  // No long-press menu or drag on the game.
  for (const type of ["contextmenu", "selectstart", "dragstart"]) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  // No pinch or double-tap zoom, no pull-to-refresh.
  document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((error) => {
        console.warn("kickback: no offline copy:", error);
      });
    });
  }
})();
