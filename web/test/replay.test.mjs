// The committed replay of every level, fed to the page frame by frame, must
// play as the headless simulator plays it: the level completed and the menu
// back at the same frames. The game's only clock is the frame number and
// its arithmetic is IEEE doubles in both builds, so nothing may drift.
// Skipped where the replay or the simulator (build/brinmoor-sim)
// is not there.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { start } from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, "../..");
const replay = process.env.BRINMOOR_REPLAY || join(repo, "tests/replays/level1.txt");
const sim = process.env.BRINMOOR_SIM || join(repo, "build/brinmoor-sim");
const missing = !existsSync(replay) ? `no replay at ${replay}` : !existsSync(sim) ? `no simulator at ${sim}` : "";

// The script's events as the page's hooks take them: [frame, kind, a, b].
function readScript(path) {
  return readReplay(path).events;
}

// The level a script starts (its "level FILE" line, or "" for the title
// menu) and its events.
function readReplay(path) {
  const kinds = { key: 0, keyup: 1, press: 2, release: 3 };
  const events = [];
  let level = "";
  for (const raw of readFileSync(path, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [frame, verb, a = "0", b = "0"] = line.split(/\s+/);
    if (frame === "level") {
      level = verb;
      continue;
    }
    assert.ok(verb in kinds, `unknown event "${line}"`);
    events.push([Number(frame), kinds[verb], Number(a), Number(b)]);
  }
  return { level, events };
}

// The frames at which the simulator saw the level completed and the menu
// back, and the level's time (its play frames) as the simulator kept it.
function headlessMilestones(replay = process.env.BRINMOOR_REPLAY || join(repo, "tests/replays/level1.txt")) {
  const work = mkdtempSync(join(tmpdir(), "brinmoor-replay-"));
  try {
    const trace = join(work, "trace");
    const player = join(work, "player");
    execFileSync(sim, ["--input", replay, "--until", "menu-return", "--trace", trace, "--player-folder", player],
                 { env: { ...process.env, SDL_AUDIODRIVER: "dummy" }, stdio: "ignore" });
    const found = {};
    const times = readdirSync(player).filter((f) => f.endsWith(".time"));
    if (times.length === 1) found.clock = Number(readFileSync(join(player, times[0]), "utf8"));
    for (const line of readFileSync(trace, "utf8").split("\n")) {
      const frame = Number(/"frame":(\d+)/.exec(line)?.[1]);
      for (const type of ["level-complete", "menu-return"])
        if (line.includes(`"type":"${type}"`) && !(type in found)) found[type] = frame;
    }
    return found;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

let server;
let browser;

before(async () => {
  if (missing) return;
  ({ server, browser } = await start());
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Each committed replay: the first level's from the title menu, the others
// from their level's intro, their pictures fetched first as the level-select
// screen would fetch them.
const replays = process.env.BRINMOOR_REPLAY ? [replay]
  : readdirSync(join(repo, "tests/replays")).filter((f) => /^level\d+\.txt$/.test(f)).sort()
    .map((f) => join(repo, "tests/replays", f));

for (const path of replays) {
  const name = path.split("/").pop();
  test(`the replay ${name} completes its level at the simulator's frame`, { skip: missing || false }, async () => {
    const expected = headlessMilestones(path);
    assert.ok(expected["level-complete"] > 0 && expected["menu-return"] > expected["level-complete"],
              `simulator: ${JSON.stringify(expected)}`);
    const { level, events } = readReplay(path);
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    // Paused from the start, so the script's frame 1 is the game's frame 1.
    await page.goto(`http://127.0.0.1:${server.address().port}/?paused`);
    await page.waitForFunction("window.brinmoorStartedMs > 0", { timeout: 30000, polling: 50 });
    if (level) {
      const title = /<TITLE>([^<]+)<\/TITLE>/.exec(readFileSync(join(repo, "bin/data/Levels", level), "utf8"))[1];
      await page.evaluate((folder) => Module.loadContentPack(folder), `Levels/${title}`);
      assert.equal(await page.evaluate((file) => {
        const bytes = new TextEncoder().encode(`${file}\0`);
        const text = Module._malloc(bytes.length);
        Module.HEAPU8.set(bytes, text);
        const started = Module._brinmoorPlayLevel(text);
        Module._free(text);
        return started;
      }, level), 1);
      assert.equal(JSON.parse(await page.evaluate("Module.UTF8ToString(Module._brinmoorState())")).level, title);
    }
    const seen = await page.evaluate((events, last) => {
      for (const [frame, kind, a, b] of events) Module._ofWebInputAt(frame, kind, a, b);
      const found = {};
      let before = [];
      // The frames the level itself ran: on top of the stack before the
      // frame, out of its opening after it. The clock must count the same.
      let ran = 0;
      while (Module._ofWebFramesRun() < last) {
        Module._ofWebStepUnseen(1);
        const state = JSON.parse(Module.UTF8ToString(Module._brinmoorState()));
        const screens = state.screens;
        const frame = Module._ofWebFramesRun();
        if (before[before.length - 1] === "gameplay" && screens.includes("gameplay") && !state.intro &&
            !found["level-complete"])
          ran += 1;
        if (screens.includes("level complete") && !before.includes("level complete") && !found["level-complete"]) {
          found["level-complete"] = frame;
          found.clock = state.clock;
          found.ran = ran;
        }
        if (screens.includes("menu") && !before.includes("menu") && found["level-complete"] && !found["menu-return"])
          found["menu-return"] = frame;
        before = screens;
      }
      return found;
    }, events, expected["menu-return"] + 1);
    assert.equal(seen.clock, seen.ran, "the clock counts the frames the level ran");
    delete seen.ran;
    assert.deepEqual(seen, expected);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The best score and the finished level outlive the page: the level
// completed by the replay, the page reloaded, and the title menu counts the
// level as finished before anything is played, and goes on to the next.
// A context of its own starts with empty storage: the replay above has
// already stored the same best for this site.
test("the best score and the progress are still there after a reload", { skip: missing || false }, async () => {
  const expected = headlessMilestones();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  const port = server.address().port;
  await page.goto(`http://127.0.0.1:${port}/?paused`);
  await page.waitForFunction("window.brinmoorStartedMs > 0", { timeout: 30000, polling: 50 });
  const before = await page.evaluate((events, last) => {
    for (const [frame, kind, a, b] of events) Module._ofWebInputAt(frame, kind, a, b);
    Module._ofWebStepUnseen(last - Module._ofWebFramesRun());
    return JSON.parse(Module.UTF8ToString(Module._brinmoorState()));
  }, readScript(replay), expected["menu-return"] + 1);
  assert.equal(before.menuProgress, "Levels finished: 1 of 5    Medals: 1 above gold");
  // Play now starts the next level, which has no best yet.
  assert.equal(before.menuBest, "");
  const bestFile = "/saved/brinmoor/Snowdrift.best";
  const best = await page.evaluate((f) => FS.readFile(f, { encoding: "utf8" }), bestFile);
  assert.match(best, /^[1-9][0-9]*\n$/);
  // Stored as soon as the level was completed; the reload waits for the
  // browser to confirm it, as a player's would not need to.
  await page.waitForFunction("Module.playerFilesStored >= 1 && !Module.playerFilesStoring", { timeout: 60000, polling: 50 });
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
  const after = JSON.parse(await page.evaluate("Module.UTF8ToString(Module._brinmoorState())"));
  assert.deepEqual(after.screens, ["menu"]);
  assert.equal(after.menuProgress, before.menuProgress);
  assert.equal(after.level, "Duskwood");
  assert.equal(await page.evaluate((f) => FS.readFile(f, { encoding: "utf8" }), bestFile), best);
  assert.equal(await page.evaluate("FS.readFile('/saved/brinmoor/progress', { encoding: 'utf8' })"), "Snowdrift\n");
  assert.deepEqual(problems, []);
  await context.close();
});
