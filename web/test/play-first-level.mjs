// The browser build played as a person on a phone would: a fresh browser opens the page, the
// finger accepts the privacy screen and shoots the first level's enemy, the level is won and
// its progress stored in the browser; a hidden tab pauses it; after a reload the game starts from the stored progress,
// and after going offline the page still starts from its offline copy. Saves screenshots.
// Usage: node play-first-level.mjs SITE_DIR OUT_DIR
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser } from "./Browser.mjs";
import { serveSite } from "./SiteServer.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: play-first-level.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Where things are on the 540x960 page (CSS pixels).
const WIDTH = 540, HEIGHT = 960;
const ACCEPT = [270, 872];          // the privacy screen's button
const FIRST_ENEMY = [415, 545];     // the first level's enemy, in line with the player's arm
const CONTINUE = [270, 690];        // the level-complete screen's button
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const results = [];
function check(name, ok, detail = "") {
  results.push(ok);
  console.log(`${ok ? "ok" : "not ok"} - ${name}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}

// The game's log lines, as the page prints them.
const lines = [];
function sawLine(pattern, from = 0) { return lines.slice(from).some((line) => pattern.test(line)); }
async function waitForLine(pattern, seconds, from = 0) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    if (sawLine(pattern, from)) return true;
    await sleep(100);
  }
  return false;
}

// The stored progress, read from the browser's IndexedDB as the next visit would find it.
const READ_SAVE = `new Promise((resolve, reject) => {
  const open = indexedDB.open("/saves");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/saves/prefs.json");
    get.onerror = () => reject(get.error);
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
  };
})`;
async function storedRecord(browser) {
  const text = await browser.evaluate(READ_SAVE);
  if (!text) return null;
  for (const value of Object.values(JSON.parse(text))) {
    if (typeof value === "string" && value.includes("LastUnlockedLevel")) return JSON.parse(value);
  }
  return null;
}
async function waitForRecord(browser, accept, seconds) {
  for (let waited = 0; waited < seconds * 4; ++waited) {
    const record = await storedRecord(browser);
    if (record && accept(record)) return record;
    await sleep(250);
  }
  return storedRecord(browser);
}

async function tap(browser, [x, y], holdMs = 150) {
  await browser.touch("touchStart", x, y);
  await sleep(holdMs);
  await browser.touch("touchMove", x, y + 1);
  await sleep(holdMs);
  await browser.touch("touchEnd", x, y);
}

// Frames the page draws per second over a few seconds (the game draws one per display frame).
const FRAME_RATE = `new Promise((resolve) => {
  let frames = 0, start = 0;
  function frame(now) {
    if (!start) start = now;
    else ++frames;
    if (now - start >= 4000) resolve(frames * 1000 / (now - start)); else requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})`;

const site = await serveSite(siteDir);
// Sound waits for a gesture, as on a phone.
const browser = await Browser.launch({ width: WIDTH, height: HEIGHT,
                                       args: ["--autoplay-policy=document-user-activation-required"] });
browser.on("Runtime.consoleAPICalled", (event) => {
  lines.push(event.args.map((arg) => arg.value ?? arg.description ?? "").join(" "));
});
browser.on("Runtime.exceptionThrown", (event) => {
  lines.push("exception: " + (event.exceptionDetails.exception?.description || event.exceptionDetails.text));
});

try {
  await browser.navigate(site.url + "?seed=1");
  check("the game starts and asks for consent", await waitForLine(/possibly located in the EEA/, 60));
  await sleep(1500);
  const SOUND = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'";
  const soundBefore = await browser.evaluate(SOUND);
  await tap(browser, ACCEPT);
  check("the privacy screen takes the tap", await waitForLine(/ConsentDialog: choices stored/, 10));
  const soundAfter = await browser.evaluate(SOUND);
  check("the sound starts with the first tap", soundBefore === "suspended" && soundAfter === "running",
        `${soundBefore}, then ${soundAfter}`);
  const levelBuilt = await waitForLine(/PoolManager initialized/, 30);
  check("the first level is built", levelBuilt);
  await sleep(2500);
  const fps = await browser.evaluate(FRAME_RATE);
  // Printed, not judged: on the CPU renderer it follows the machine's cores and load.
  console.log(`web: ${fps.toFixed(1)} frames per second at ${WIDTH}x${HEIGHT} on the CPU renderer`);

  // Aim at the enemy and fire; a miss (the enemy moved) gets another shot.
  let record = null;
  for (let shot = 0; shot < 3 && !(record && record.LastUnlockedLevel >= 1); ++shot) {
    await tap(browser, FIRST_ENEMY, 250);
    record = await waitForRecord(browser, (r) => r.LastUnlockedLevel >= 1, 6);
  }
  check("the first level is won and stored", record && record.LastUnlockedLevel === 1,
        record ? `LastUnlockedLevel ${record.LastUnlockedLevel}, coins ${record.Coins}` : "nothing stored");
  await sleep(1500);
  writeFileSync(join(outDir, "level_complete_540x960.png"), await browser.screenshot());
  await tap(browser, CONTINUE);
  await sleep(3000);
  const stored = await storedRecord(browser);
  check("the win's coins are stored", stored && stored.Coins > 0, stored ? `coins ${stored.Coins}` : "nothing stored");

  // Another tab in front hides the page: the game pauses, and resumes when shown again (the
  // resume is heard from the attribution service, which reconnects on each resume).
  const hidden = lines.length;
  const { targetId: other } = await browser.send("Target.createTarget", { url: "about:blank" }, null);
  await sleep(1500);
  const wasHidden = (await browser.evaluate("document.visibilityState")) === "hidden";
  await browser.send("Target.closeTarget", { targetId: other }, null);
  await browser.send("Target.activateTarget", { targetId: browser.targetId }, null);
  check("a hidden tab pauses the game and showing it resumes it",
        wasHidden && await waitForLine(/ATTRIBUTION:connect/, 10, hidden));

  // A reload starts from what the browser kept: consent given, level 1 done, coins kept.
  const before = lines.length;
  await browser.reload();
  check("the reloaded game reads the stored consent", await waitForLine(/Terms of Service has been accepted: True/, 60, before));
  check("the reloaded game builds its level without asking again",
        await waitForLine(/PoolManager initialized/, 30, before) && !sawLine(/ConsentDialog: choices stored/, before));
  const kept = await storedRecord(browser);
  check("the progress is kept across the reload",
        kept && stored && kept.LastUnlockedLevel === 1 && kept.Coins === stored.Coins,
        kept ? `LastUnlockedLevel ${kept.LastUnlockedLevel}, coins ${kept.Coins}` : "nothing stored");
  await sleep(2000);
  writeFileSync(join(outDir, "after_reload_540x960.png"), await browser.screenshot());

  // Offline, the page comes from its offline copy.
  await browser.evaluate("navigator.serviceWorker.ready.then(() => true)");
  await browser.send("Network.enable");
  await browser.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const offline = lines.length;
  await browser.reload();
  check("offline, the page starts from its offline copy", await waitForLine(/PoolManager initialized/, 60, offline));
  check("no script error on the page", !sawLine(/^exception: |Aborted\(/));
} finally {
  await browser.close();
  await site.close();
}
const passed = results.filter(Boolean).length;
console.log(`web: ${passed} passed, ${results.length - passed} failed`);
if (passed !== results.length) {
  console.log("web: the page's log:\n" + lines.slice(-80).join("\n"));
  process.exit(1);
}
