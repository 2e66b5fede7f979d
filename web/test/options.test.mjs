// The Options screen in the browser: what the player sets there is kept in
// the browser's storage with their other files and is there again after a
// reload. Needs the site built (scripts/web build) and Debian's chromium.
import { test } from "node:test";
import assert from "node:assert/strict";
import { holdKey, openGame, screensAre, siteForFile, state } from "./support.mjs";

const live = siteForFile();
const settingsFile = "/saved/brinmoor/settings";
// A game in a browser context of its own (its own storage), on the
// Options screen: "Options" is two entries below "Play".
async function openOptions() {
  const context = await live.browser.createBrowserContext();
  const { page, problems } = await openGame(context, live.url);
  await holdKey(page, "s");
  await holdKey(page, "s");
  await holdKey(page, "Enter");
  await screensAre(page, ["options"]);
  return { context, page, problems };
}
const readSettings = (page) =>
  page.evaluate((f) => { try { return FS.readFile(f, { encoding: "utf8" }); } catch (e) { return ""; } }, settingsFile);

test("a new key and a volume set on the Options screen are still there after a reload", async () => {
  const { context, page, problems } = await openOptions();
  // The music's volume, a step down.
  await holdKey(page, "s");
  await holdKey(page, "ArrowLeft");
  await page.waitForFunction("JSON.parse(Module.UTF8ToString(Module._brinmoorState())).musicVolume < 0.65",
    { timeout: 5000, polling: 20 });
  // Down to "Controls", its page, and X for the pause.
  for (let i = 0; i < 7; i++) await holdKey(page, "s");
  await holdKey(page, "Enter");
  await holdKey(page, "Enter");
  await holdKey(page, "x");
  await page.waitForFunction((f) => { try { return FS.readFile(f, { encoding: "utf8" }).includes("key pause X\n"); }
                                      catch (e) { return false; } }, { timeout: 5000, polling: 20 }, settingsFile);
  assert.match(await readSettings(page), /^music 60$/m);
  // Stored as soon as it was saved; the reload waits for the browser to
  // confirm it, as a player's would not need to.
  await page.waitForFunction("Module.playerFilesStored >= 1 && !Module.playerFilesStoring",
    { timeout: 60000, polling: 50 });
  await page.reload();
  await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
  const after = await state(page);
  assert.deepEqual(after.screens, ["menu"]);
  assert.match(after.keyLine, /^Esc or X {2}pause/);
  assert.ok(Math.abs(after.musicVolume - 0.6) < 1e-6, `music volume ${after.musicVolume}`);
  assert.match(await readSettings(page), /^key pause X$/m);
  assert.deepEqual(problems, []);
  await context.close();
});

// The leaderboard's page takes the server's address typed in, as the page's
// keys give its characters (Shift and all), and keeps it with the settings.
test("a leaderboard server typed on the Options screen is kept with the settings", async () => {
  const { context, page, problems } = await openOptions();
  // Up from the first row wraps to Back; Leaderboard is the row above it,
  // and the server's row the first of its page.
  await holdKey(page, "w");
  await holdKey(page, "w");
  await holdKey(page, "Enter");
  await holdKey(page, "Enter");
  await page.keyboard.type("http://127.0.0.1:9/Ms", { delay: 40 });
  await holdKey(page, "Enter");
  await page.waitForFunction((f) => { try { return FS.readFile(f, { encoding: "utf8" }).includes("server http://127.0.0.1:9/Ms\n"); }
                                      catch (e) { return false; } }, { timeout: 20000, polling: 20 }, settingsFile);
  // The letters were the address's: still on the Options screen, sound on.
  await screensAre(page, ["options"]);
  assert.equal(await page.evaluate("Module.ofAudio ? Module.ofAudio.muted === true : false"), false);
  assert.deepEqual(problems, []);
  await context.close();
});
