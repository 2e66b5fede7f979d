// After a level in the browser: the level-complete panel's Next goes on to
// the next level once that level's pictures are fetched, and the journey
// starts from the level select. Needs the site built (scripts/web build),
// Debian's chromium and the committed replay.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { holdKey, openGame, screensAre, siteForFile, state, storeProgress } from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, "../..");
const live = siteForFile();

// The replay's events as the page's hooks take them, without the last press
// and release, which dismiss the panel.
function replayToThePanel(path) {
  const kinds = { key: 0, keyup: 1, press: 2, release: 3 };
  const events = [];
  for (const raw of readFileSync(path, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line || line.startsWith("level ")) continue;
    const [frame, verb, a = "0", b = "0"] = line.split(/\s+/);
    events.push([Number(frame), kinds[verb], Number(a), Number(b)]);
  }
  return events.slice(0, -2);
}

test("Next on the level-complete panel fetches the next level's pictures, then starts it", async () => {
  const context = await live.browser.createBrowserContext();
  const { page, problems } = await openGame(context, `${live.url}?paused`, undefined,
                                            { until: "window.brinmoorStartedMs > 0" });
  const events = replayToThePanel(join(repo, "tests/replays/level1.txt"));
  const last = events[events.length - 1][0];
  const panel = await page.evaluate((events, last) => {
    for (const [frame, kind, a, b] of events) Module._ofWebInputAt(frame, kind, a, b);
    Module._ofWebStepUnseen(last + 120 - Module._ofWebFramesRun());
    return JSON.parse(Module.UTF8ToString(Module._brinmoorState()));
  }, events, last);
  assert.deepEqual(panel.screens, ["gameplay", "level complete"]);
  assert.equal(panel.level, "Snowdrift");
  assert.ok(panel.clock > 0 && panel.clock <= panel.playFrames, JSON.stringify(panel));
  // Enter takes Next, chosen at first; the frames go on while Duskwood's
  // pack comes.
  await page.evaluate(() => {
    const at = Module._ofWebFramesRun() + 1;
    Module._ofWebInputAt(at, 0, 13, 0);
    Module._ofWebInputAt(at + 1, 1, 13, 0);
  });
  let now = panel;
  for (let i = 0; i < 600 && now.level !== "Duskwood"; ++i) {
    await page.evaluate(() => Module._ofWebStepUnseen(2));
    now = await state(page);
    if (now.level !== "Duskwood") await new Promise((r) => setTimeout(r, 20));
  }
  assert.equal(now.level, "Duskwood");
  assert.deepEqual(now.screens, ["gameplay"]);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the journey starts from the level select once every level is finished", async () => {
  const context = await live.browser.createBrowserContext();
  const first = await openGame(context, live.url);
  await storeProgress(first.page, ["Snowdrift", "Duskwood", "Moonmere", "Lanternfold", "Skyreach"]);
  await first.page.close();
  const { page, problems } = await openGame(context, live.url);
  await holdKey(page, "s");
  await holdKey(page, "Enter");
  await screensAre(page, ["levels"]);
  await holdKey(page, "j");
  await page.waitForFunction("JSON.parse(Module.UTF8ToString(Module._brinmoorState())).journey === true",
                             { timeout: 30000, polling: 50 });
  const now = await state(page);
  assert.equal(now.level, "Snowdrift");
  assert.deepEqual(now.screens, ["gameplay"]);
  assert.deepEqual(problems, []);
  await context.close();
});
