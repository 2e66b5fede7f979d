// The journey in the browser: the first download holds the first level
// alone, a later level's pictures are fetched when it is chosen on the
// level-select screen, and a fetch that fails costs that choice only.
// Needs the site built (scripts/web build) and Debian's chromium.

import { test } from "node:test";
import assert from "node:assert/strict";
import { holdKey, openGame, screensAre, siteForFile, state, storeProgress } from "./support.mjs";

const live = siteForFile();

// A context of its own (empty storage) with Snowdrift finished, so Duskwood
// is open, and every pack the page asks for noted. `prepare` may set the
// page up before it loads.
async function withDuskwoodOpen(prepare) {
  const context = await live.browser.createBrowserContext();
  const first = await openGame(context, live.url);
  await storeProgress(first.page, ["Snowdrift"]);
  await first.page.close();
  const { page, problems } = await openGame(context, live.url, undefined, { prepare });
  const packsAsked = [];
  page.on("request", (r) => { if (r.url().includes("/packs/")) packsAsked.push(new URL(r.url()).pathname); });
  return { context, page, problems, packsAsked };
}

// From the title menu: "Levels", then down to Duskwood.
async function selectDuskwood(page) {
  await holdKey(page, "s");
  await holdKey(page, "Enter");
  await screensAre(page, ["levels"]);
  await holdKey(page, "s");
}

test("a later level comes with its pictures when it is chosen, not in the first download", async () => {
  const { context, page, problems, packsAsked } = await withDuskwoodOpen();
  assert.equal(await page.evaluate("FS.analyzePath('/data/Levels/Duskwood').exists"), false);
  assert.equal(await page.evaluate("FS.analyzePath('/data/Levels/Snowdrift').exists"), true);
  await selectDuskwood(page);
  await holdKey(page, "Enter");
  // The level's screen takes the stack's place a frame after the level is
  // built: wait for the stack, then look at the level on it.
  await screensAre(page, ["gameplay"], 30000);
  const played = await state(page);
  assert.equal(played.level, "Duskwood");
  assert.ok(played.intro, "the level starts at its intro");
  assert.deepEqual(packsAsked, ["/packs/Levels/Duskwood.pack"]);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a pack that cannot be fetched leaves the level-select screen with one line; choosing again fetches it", async () => {
  let cut = true;
  // Past the site's worker, which would answer from its cache.
  const { context, page, problems, packsAsked } = await withDuskwoodOpen(async (page) => {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", (r) => (cut && r.url().includes("/packs/") ? r.abort() : r.continue()));
  });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await selectDuskwood(page);
  await holdKey(page, "Enter");
  await page.waitForFunction("Module.contentPacks['Levels/Duskwood'] === undefined", { timeout: 10000, polling: 20 });
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual((await state(page)).screens, ["levels"]);
  assert.equal(lines.filter((l) => l.includes("Levels/Duskwood could not be fetched")).length, 1, lines.join("\n"));

  cut = false;
  await holdKey(page, "Enter");
  await screensAre(page, ["gameplay"], 30000);
  assert.equal((await state(page)).level, "Duskwood");
  assert.ok(packsAsked.length >= 2, packsAsked.join(", "));
  // The cut pack's request, as the browser reports it, and nothing else.
  assert.deepEqual(problems.filter((p) => !p.includes("net::ERR_FAILED") && !p.endsWith("/packs/Levels/Duskwood.pack")), []);
  await context.close();
});
