// A picture of the game as a phone shows it: a 390x844 screen at three device pixels per CSS
// pixel (drawn at two), privacy accepted, the first level under way.
// Usage: node phone-screenshot.mjs SITE_DIR OUT.png
import { writeFileSync } from "node:fs";
import { Browser } from "./Browser.mjs";
import { serveSite } from "./SiteServer.mjs";

const [siteDir, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const site = await serveSite(siteDir);
const browser = await Browser.launch({ width: 390, height: 844, scale: 3, args: ["--window-size=390,844"] });
try {
  let accepted = false;
  browser.on("Runtime.consoleAPICalled", (event) => {
    if (event.args.some((arg) => /possibly located in the EEA/.test(arg.value ?? ""))) accepted = true;
  });
  await browser.navigate(site.url + "?seed=1");
  for (let i = 0; i < 600 && !accepted; ++i) await sleep(100);
  await sleep(1500);
  // The privacy screen's button, near the bottom of the screen.
  await browser.touch("touchStart", 195, 770);
  await sleep(150);
  await browser.touch("touchEnd", 195, 770);
  await sleep(9000);
  const ratio = await browser.evaluate("[document.getElementById('canvas').width, window.devicePixelRatio]");
  console.log(`canvas ${ratio[0]} device pixels wide at a device pixel ratio of ${ratio[1]}`);
  writeFileSync(out, await browser.screenshot());
} finally {
  await browser.close();
  await site.close();
}
