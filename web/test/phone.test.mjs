// The browser game on a phone and offline, in headless Chromium: taps alone
// start and pause the game on a touch screen held sideways; held upright the
// page asks for a turn and the game waits; after one visit the site is
// installable and comes back with the network cut. Needs the site built
// (scripts/web build) and Debian's chromium; run by scripts/web test.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { serve } from "../serve.mjs";
import { openGame, site, siteForFile, state } from "./support.mjs";

const shots = process.env.BRINMOOR_SHOTS || "";

// A phone of 844 by 390 page pixels, either way up.
const sideways = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true };
const upright = { width: 390, height: 844, isMobile: true, hasTouch: true, isLandscape: false };

const live = siteForFile();

// Started, not drawn: held upright the game waits before its first frame.
const openPage = (context, address, viewport) =>
  openGame(context, address, viewport, { until: "window.brinmoorStartedMs > 0" });

const frames = (page) => page.evaluate("Module._ofWebFramesRun()");
const step = (page, n) => page.evaluate((n) => Module._ofWebStep(n), n);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A tap at a game pixel, through the letterbox the page's size gives.
async function tapGame(page, x, y) {
  const { width, height } = page.viewport();
  const scale = Math.min(width / 960, height / 640);
  await page.touchscreen.tap((width - 960 * scale) / 2 + x * scale, (height - 640 * scale) / 2 + y * scale);
}

// The buttons in play sit right-aligned in the top corner: pause first of four.
const pauseButton = [960 - 14 - 4 * 72 - 3 * 14 + 36, 14 + 36];

async function saveShot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name) });
}

describe("a phone", () => {
  test("held sideways: a tap on Play starts the intro, and the on-screen pause pauses and goes on", async () => {
    const { page, problems } = await openPage(live.browser, live.url, sideways);
    await page.waitForFunction("Module._ofWebFramesRun() > 60", { timeout: 20000, polling: 50 });
    await saveShot(page, "phone-menu.png");
    await page.evaluate("Module._ofWebSetPaused(1)");
    await tapGame(page, 700, 310);
    await step(page, 1);
    let s = await state(page);
    assert.equal(s.screens.at(-1), "gameplay");
    assert.equal(s.intro, true);

    await step(page, 1210);
    assert.equal((await state(page)).intro, false);
    await saveShot(page, "phone-play.png");
    await tapGame(page, ...pauseButton);
    await step(page, 1);
    s = await state(page);
    assert.deepEqual(s.screens, ["gameplay", "pause"]);
    await step(page, 30);
    assert.deepEqual((await state(page)).position, s.position, "the level stands still under the pause");
    await tapGame(page, ...pauseButton);
    await step(page, 1);
    assert.deepEqual((await state(page)).screens, ["gameplay"]);
    await step(page, 2);
    assert.notDeepEqual((await state(page)).position, s.position, "and goes on");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("held upright: the page asks for a turn and the game waits until it comes", async () => {
    const { page, problems } = await openPage(live.browser, live.url, upright);
    await sleep(300);
    const shown = () => page.$eval("#turn", (e) => getComputedStyle(e).display !== "none");
    assert.equal(await shown(), true);
    assert.match(await page.$eval("#turn-line", (e) => e.textContent), /Turn your phone/);
    await saveShot(page, "phone-upright.png");
    const held = await frames(page);
    await sleep(700);
    assert.equal(await frames(page), held, "no frame runs under the message");

    await page.setViewport(sideways);
    await page.waitForFunction((f) => Module._ofWebFramesRun() > f + 10, { timeout: 20000, polling: 50 }, held);
    assert.equal(await shown(), false);
    assert.deepEqual((await state(page)).screens, ["menu"]);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("the site", () => {
  test("is installable and comes back offline after one visit", async () => {
    // A server of its own, so an origin of its own: the network it cuts and
    // the worker it installs touch no other test. (Not a private browser
    // context: Chromium installs nothing from one.)
    const own = await serve(site, 0);
    const address = `http://127.0.0.1:${own.address().port}/`;
    const { page } = await openPage(live.browser, address, sideways);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    const caches = await page.evaluate(() => caches.keys());
    assert.equal(caches.filter((n) => n.startsWith("brinmoor-")).length, 1, `caches ${caches}`);

    const cdp = await page.createCDPSession();
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.url, /manifest\.webmanifest$/);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);

    // The later levels' packs follow into the cache once the game runs.
    const packs = readdirSync(join(site, "packs/Levels")).length;
    await page.waitForFunction(async (want) => {
      const name = (await caches.keys()).find((n) => n.startsWith("brinmoor-"));
      const keys = await (await caches.open(name)).keys();
      return keys.filter((r) => r.url.includes("/packs/")).length === want;
    }, { timeout: 60000, polling: 200 }, packs);
    // Snowdrift finished, so that Duskwood is open after the reload.
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.mkdirTree("/saved/brinmoor");
      FS.writeFile("/saved/brinmoor/progress", "Snowdrift\n");
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));

    own.closeAllConnections();
    await new Promise((r) => own.close(r));
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
    assert.deepEqual((await state(page)).screens, ["menu"]);
    // A level never played before plays offline: Levels, down to Duskwood.
    for (const key of ["s", "Enter", "s", "Enter"]) {
      await page.keyboard.down(key);
      await sleep(150);
      await page.keyboard.up(key);
      await sleep(600);
    }
    await page.waitForFunction("JSON.parse(Module.UTF8ToString(Module._brinmoorState())).level === 'Duskwood'",
                               { timeout: 30000, polling: 50 });
    await page.close();
  });
});
