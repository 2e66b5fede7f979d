// What the browser tests share: the site, Chromium's switches, a page with
// the game started and its problems collected, and the game's own state.
import { existsSync } from "node:fs";
import { after, before } from "node:test";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const site = process.env.BRINMOOR_SITE || join(here, "../../build-web/site");
export const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export const chromiumArgs = [
  "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  // The machine's network is closed: no background connections to fail.
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic",
];

// The site served on a port of its own, and Chromium.
export async function start() {
  assert.ok(existsSync(join(site, "index.html")), `no site in ${site}: run scripts/web build first`);
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: chromiumArgs });
  return { server, url, browser };
}

// The site and Chromium for a whole test file: started before its tests and
// stopped after them. The object returned holds server, url and browser once
// the tests run.
export function siteForFile() {
  const live = {};
  before(async () => Object.assign(live, await start()));
  after(async () => {
    await live.browser?.close();
    live.server?.close();
  });
  return live;
}

// A fresh page (in a browser or a context) with the game drawing its first
// frame (or as far as `until` says), and every console error, page error and
// failed request collected. `prepare` may set the page up before it loads.
export async function openGame(owner, url, viewport = { width: 960, height: 640 },
                               { prepare = async () => {}, until = "window.brinmoorFirstFrameMs > 0" } = {}) {
  const page = await owner.newPage();
  await prepare(page);
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(`console: ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(until, { timeout: 30000, polling: 50 });
  return { page, problems };
}

export const state = (page) => page.evaluate("JSON.parse(Module.UTF8ToString(Module._brinmoorState()))");

// A key held for a few frames, as a player's finger holds it.
export async function holdKey(page, key) {
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, 150));
  await page.keyboard.up(key);
}

// Waits until the game's screen stack, from the bottom, is `want`.
export function screensAre(page, want, timeout = 20000) {
  return page.waitForFunction(
    (w) => JSON.stringify(JSON.parse(Module.UTF8ToString(Module._brinmoorState())).screens) === w,
    { timeout, polling: 20 }, JSON.stringify(want));
}

// The player's progress as if `titles` were finished, stored for the page's
// next load.
export async function storeProgress(page, titles) {
  await page.evaluate((text) => new Promise((resolve, reject) => {
    FS.mkdirTree("/saved/brinmoor");
    FS.writeFile("/saved/brinmoor/progress", text);
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), titles.map((t) => `${t}\n`).join(""));
}
