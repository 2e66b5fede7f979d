// Racing the world in the page, against the real brinmoor-server on
// 127.0.0.1, which allows the test site's origin and no other: the first
// level's committed replay played to the level-complete panel, the run sent
// from its "Send to leaderboard" row, the rank in its place, the run on the
// level select's world top, and the world best fetched and raced as a ghost.
// Skipped, with the reason, where the server or the replay is not built.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { start } from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, "../..");
const serverBinary = process.env.BRINMOOR_SERVER || join(repo, "build/brinmoor-server");
const replay = join(repo, "tests/replays/level1.txt");
const missing = !existsSync(serverBinary)
  ? `no brinmoor-server at ${serverBinary} (build the desktop game first: scripts/build build)`
  : !existsSync(replay) ? `no replay at ${replay}` : "";

// The replay's events as the page's hooks take them, [frame, kind, a, b],
// without the last press and its release, which leave the panel.
function replayEvents() {
  const kinds = { key: 0, keyup: 1, press: 2, release: 3 };
  const events = [];
  for (const raw of readFileSync(replay, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [frame, verb, a = "0", b = "0"] = line.split(/\s+/);
    events.push([Number(frame), kinds[verb], Number(a), Number(b)]);
  }
  return events.slice(0, -2);
}

// The server on a free port, allowing `origin`; resolves once it listens.
function startServer(origin, folder) {
  const child = spawn(serverBinary, ["--port", "0", "--db", join(folder, "board.sqlite"),
    "--data", join(repo, "bin/data"), "--allow-origin", origin],
  { stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  const said = [];
  child.stderr.on("data", (chunk) => said.push(String(chunk)));
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${said.join("")}`)), 60000);
    lines.on("line", (line) => {
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(line);
      if (!found) return;
      clearTimeout(timer);
      resolve({ child, url: found[1] });
    });
    child.on("exit", (code) => reject(new Error(`the server ended (${code}): ${said.join("")}`)));
  });
}

let site;
let board;
let work;

before(async () => {
  if (missing) return;
  site = await start();
  work = mkdtempSync(join(tmpdir(), "brinmoor-race-"));
  board = await startServer(new URL(site.url).origin, work);
});

after(async () => {
  board?.child.kill("SIGTERM");
  await site?.browser?.close();
  site?.server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

const race = (page) => page.evaluate("JSON.parse(Module.UTF8ToString(Module._brinmoorRaceState()))");
const screens = (page) => page.evaluate("JSON.parse(Module.UTF8ToString(Module._brinmoorState())).screens");

// Waits for the screens to say what `holds` wants; the last state in the
// message when they never do.
async function raceUntil(page, holds, what, timeout = 90000) {
  const giveUp = Date.now() + timeout;
  for (;;) {
    const state = await race(page);
    if (holds(state)) return state;
    assert.ok(Date.now() < giveUp, `${what}: ${JSON.stringify(state)} on ${JSON.stringify(await screens(page))}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A key or a press as the page's input arrives, a few frames from now.
const keyTap = (page, code) => page.evaluate((code) => {
  const at = Module._ofWebFramesRun() + 3;
  Module._ofWebInputAt(at, 0, code, 0);
  Module._ofWebInputAt(at + 2, 1, code, 0);
}, code);
const pressTap = (page, x, y) => page.evaluate((x, y) => {
  const at = Module._ofWebFramesRun() + 3;
  Module._ofWebInputAt(at, 2, x, y);
  Module._ofWebInputAt(at + 2, 3, x, y);
}, x, y);

test("a won run sent from the panel is ranked, tops the world list and is raced as a ghost",
  { skip: missing || false, timeout: 600000 }, async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
    page.on("console", (m) => { if (m.type() === "error") problems.push(`console: ${m.text()}`); });
    page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
    const query = `?paused&server=${encodeURIComponent(board.url)}&player=Ada`;
    await page.goto(`${site.url}${query}`);
    await page.waitForFunction("window.brinmoorStartedMs > 0", { timeout: 60000, polling: 50 });

    // The replay, frame by frame as the desktop plays it, to the panel.
    const reached = await page.evaluate((events) => {
      for (const [frame, kind, a, b] of events) Module._ofWebInputAt(frame, kind, a, b);
      const last = events[events.length - 1][0] + 600;
      while (Module._ofWebFramesRun() < last) {
        Module._ofWebStepUnseen(1);
        const state = JSON.parse(Module.UTF8ToString(Module._brinmoorState()));
        if (state.screens.includes("level complete")) return true;
      }
      return false;
    }, replayEvents());
    assert.ok(reached, `the replay did not reach the panel: ${JSON.stringify(await screens(page))}`);
    // From here the game runs on its own, so the answers are taken between frames.
    await page.evaluate("Module._ofWebSetPaused(0)");
    const offered = await raceUntil(page, (s) => s.panel.row && s.panel.offered, "no Send to leaderboard");
    assert.equal(offered.panel.line, "");

    // The row under Levels (the fourth, with the panel grown for it).
    await pressTap(page, 480, 372 - 30 + 3 * 58 + 25);
    const ranked = await raceUntil(page, (s) => s.panel.line === "1st of 1 on Snowdrift", "no rank");
    assert.equal(ranked.panel.offered, false);

    // Levels: the run just sent is the world's best of Snowdrift.
    await keyTap(page, "l".charCodeAt(0));
    await raceUntil(page, (s) => s.levels.column, "no world column on the level select");
    // The next level waits selected; up, one row at a time, to the one won.
    for (let row = (await race(page)).levels.selected; row > 0; row--) {
      await keyTap(page, "w".charCodeAt(0));
      await raceUntil(page, (s) => s.levels.selected === row - 1, "Up did not move the selection");
    }
    const listed = await raceUntil(page, (s) => s.levels.selected === 0 && s.levels.byScore.length === 1 &&
      s.levels.byTime.length === 1, "no world top");
    assert.match(listed.levels.byScore[0], /^1\. Ada {2}[1-9][0-9]*$/);
    assert.match(listed.levels.byTime[0], /^1\. Ada {2}\d+:\d\d\.\d\d$/);

    // Race the world best, then play: the world's ghost is there.
    await keyTap(page, "r".charCodeAt(0));
    await raceUntil(page, (s) => s.levels.race && s.levels.raceLine.startsWith("Racing Ada's "), "no world best");
    await keyTap(page, 13);
    const racing = await raceUntil(page, (s) => s.ghost.world && s.ghost.shown && s.ghost.playFrames > 10,
      "no world ghost in play");
    assert.equal(racing.ghost.own, true, "the player's own ghost beside it");
    assert.deepEqual(problems, []);
    await context.close();
  });

test("the server names no other origin back", { skip: missing || false }, async () => {
  const other = await fetch(`${board.url}/api/v1/levels`, { headers: { Origin: "http://127.0.0.1:1" } });
  assert.equal(other.status, 200);
  assert.equal(other.headers.get("access-control-allow-origin"), null);
  const ours = await fetch(`${board.url}/api/v1/levels`, { headers: { Origin: new URL(site.url).origin } });
  assert.equal(ours.headers.get("access-control-allow-origin"), new URL(site.url).origin);
});
