// Measures the browser build in headless Chromium (software WebGL): the
// site's size, the time to the first frame, and the time a frame takes, on
// the title menu and in play. Figures only, nothing asserted.
// Usage: node web/bench.mjs SITE_FOLDER
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";
import { serve } from "./serve.mjs";

const require = createRequire(new URL("./test/", import.meta.url));
const puppeteer = require("puppeteer-core");

const site = process.argv[2];
if (!site) {
  console.error("usage: node web/bench.mjs SITE_FOLDER");
  process.exit(2);
}

const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
// Every file of the site, folders walked; the level packs come after the
// first frame, so they are counted apart.
const files = (dir) => readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? files(join(dir, e.name)) : [join(dir, e.name)]);
const totals = { first: [0, 0], packs: [0, 0] };
for (const path of files(site).sort()) {
  const bytes = readFileSync(path);
  const packed = gzipSync(bytes, { level: 9 }).length;
  const name = path.slice(site.length).replace(/^\/+/, "");
  const total = totals[name.startsWith("packs/") ? "packs" : "first"];
  total[0] += statSync(path).size;
  total[1] += packed;
  if (!name.startsWith("icons/"))
    console.log(`${name.padEnd(28)} ${kib(bytes.length).padStart(10)} ${kib(packed).padStart(10)} gzipped`);
}
console.log(`${"before the first frame".padEnd(28)} ${kib(totals.first[0]).padStart(10)} ${kib(totals.first[1]).padStart(10)} gzipped`);
console.log(`${"level packs".padEnd(28)} ${kib(totals.packs[0]).padStart(10)} ${kib(totals.packs[1]).padStart(10)} gzipped`);

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const describe = (xs) => `p50 ${quantile(xs, 0.5).toFixed(2)} ms, p99 ${quantile(xs, 0.99).toFixed(2)} ms, ` +
  `max ${Math.max(...xs).toFixed(2)} ms over ${xs.length}`;

async function open(viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
  return page;
}

// The game's own time per display callback (update and draw, without the
// GPU's share) and the time between display callbacks, over `seconds`.
async function frameTimes(page, seconds) {
  const [start, f0, t0] = await page.evaluate("[Module._ofWebFrameTimeCount(), Module._ofWebFramesRun(), performance.now()]");
  const intervals = await page.evaluate((ms) => new Promise((done) => {
    const gaps = [];
    let last = 0;
    const t0 = performance.now();
    const tick = (now) => {
      if (last) gaps.push(now - last);
      last = now;
      if (now - t0 < ms) requestAnimationFrame(tick); else done(gaps);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const times = await page.evaluate((start) => {
    const n = Module._ofWebFrameTimeCount();
    const p = Module._ofWebFrameTimes() >> 2;
    return Array.from(Module.HEAPF32.subarray(p + start, p + n));
  }, start);
  const [f1, t1] = await page.evaluate("[Module._ofWebFramesRun(), performance.now()]");
  return { times, intervals, rate: (f1 - f0) / ((t1 - t0) / 1000) };
}

const first = [];
for (let i = 0; i < 5; i++) {
  const page = await open({ width: 960, height: 640 });
  first.push(await page.evaluate("window.brinmoorFirstFrameMs"));
  await page.close();
}
console.log(`first frame after navigation: ${first.map((x) => x.toFixed(0)).join(", ")} ms (median ${quantile(first, 0.5).toFixed(0)} ms)`);

for (const viewport of [{ width: 960, height: 640 }, { width: 1280, height: 720, deviceScaleFactor: 2 }]) {
  const label = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor || 1}`;
  const page = await open(viewport);
  await new Promise((r) => setTimeout(r, 1000));
  const menu = await frameTimes(page, 5);
  console.log(`${label} menu: game time per callback ${describe(menu.times)}`);
  console.log(`${label} menu: display callback interval ${describe(menu.intervals)}`);
  console.log(`${label} menu: ${menu.rate.toFixed(1)} game frames a second`);
  // Into play: Enter, then the intro skipped through the replay hooks.
  await page.evaluate(() => {
    Module._ofWebSetPaused(1);
    const now = Module._ofWebFramesRun();
    Module._ofWebInputAt(now + 1, 0, 13, 0);
    Module._ofWebInputAt(now + 2, 1, 13, 0);
    Module._ofWebStep(1210);
    // A tap every second for the next while, below the snowflake.
    const at = Module._ofWebFramesRun();
    for (let f = 30; f < 900; f += 60) {
      Module._ofWebInputAt(at + f, 2, 480, 600);
      Module._ofWebInputAt(at + f + 5, 3, 480, 600);
    }
    Module._ofWebSetPaused(0);
  });
  const play = await frameTimes(page, 10);
  console.log(`${label} play: game time per callback ${describe(play.times)}`);
  console.log(`${label} play: display callback interval ${describe(play.intervals)}`);
  console.log(`${label} play: ${play.rate.toFixed(1)} game frames a second`);
  await page.close();
}

await browser.close();
server.close();
