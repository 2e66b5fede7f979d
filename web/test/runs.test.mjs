// Runs cross between the browser and the desktop. A level finished in the
// page (the first level's committed replay, fed frame by frame) offers its
// run as a download, and the desktop's simulator replays that file to the
// same score and level end; a run the desktop kept in its player folder,
// opened in the page, plays to the same score and end there. The game's only
// clock is the frame number in both builds, so nothing may drift.
// Skipped where the replay or the simulator (build/brinmoor-sim) is not there.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { start } from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, "../..");
const replay = join(repo, "tests/replays/level1.txt");
const sim = process.env.BRINMOOR_SIM || join(repo, "build/brinmoor-sim");
const missing = !existsSync(replay) ? `no replay at ${replay}` : !existsSync(sim) ? `no simulator at ${sim}` : "";
const simEnv = { ...process.env, SDL_AUDIODRIVER: "dummy" };

// The script's events as the page's hooks take them: [frame, kind, a, b].
function readScript(path) {
  const kinds = { key: 0, keyup: 1, press: 2, release: 3 };
  const events = [];
  for (const raw of readFileSync(path, "utf8").split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [frame, verb, a = "0", b = "0"] = line.split(/\s+/);
    assert.ok(verb in kinds, `unknown event "${line}"`);
    events.push([Number(frame), kinds[verb], Number(a), Number(b)]);
  }
  return events;
}

// What the simulator's summary line says of a run: its score and whether
// the level was completed.
function simulate(args) {
  const run = spawnSync(sim, args, { env: simEnv, encoding: "utf8" });
  const summary = run.stderr.trim().split("\n").pop();
  const m = /score (\d+), level (completed|not completed)/.exec(summary);
  assert.ok(m, `simulator: ${run.stderr}`);
  return { status: run.status, score: Number(m[1]), completed: m[2] === "completed", said: run.stderr };
}

let server;
let browser;
let work;

before(async () => {
  if (missing) return;
  work = mkdtempSync(join(tmpdir(), "brinmoor-runs-"));
  ({ server, browser } = await start());
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A page that runs no frame until stepped, with its console kept, in a
// browser context of its own: no best or run stored by another test.
async function pausedPage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const said = [];
  const problems = [];
  page.on("console", (m) => said.push(m.text()));
  page.on("pageerror", (e) => problems.push(e.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/?paused`);
  await page.waitForFunction("window.brinmoorStartedMs > 0", { timeout: 30000, polling: 50 });
  return { page, said, problems, context };
}

const state = (page) => page.evaluate("JSON.parse(Module.UTF8ToString(Module._brinmoorState()))");

// Steps the page until its stack shows `screen` or `limit` frames have run;
// the frame it showed at and the game's state then.
async function stepUntil(page, screen, limit) {
  return page.evaluate((screen, limit) => {
    const read = () => JSON.parse(Module.UTF8ToString(Module._brinmoorState()));
    while (Module._ofWebFramesRun() < limit) {
      Module._ofWebStepUnseen(1);
      const state = read();
      if (state.screens.includes(screen)) return { frame: Module._ofWebFramesRun(), state };
    }
    return { frame: -1, state: read() };
  }, screen, limit);
}

test("a level finished in the browser downloads a run the desktop replays to the same end",
     { skip: missing || false }, async () => {
  const { page, problems, context } = await pausedPage();
  await page.evaluate((events) => {
    for (const [frame, kind, a, b] of events) Module._ofWebInputAt(frame, kind, a, b);
  }, readScript(replay));
  const end = await stepUntil(page, "level complete", 6000);
  assert.ok(end.frame > 0, `the replay never finished the level: ${JSON.stringify(end.state)}`);
  assert.ok(end.state.score > 0);

  // The page's own download link, as the player would click it.
  const offered = await page.evaluate(async () => {
    const link = document.getElementById("run-download");
    if (link.hidden) return null;
    return { name: link.download, text: await (await fetch(link.href)).text() };
  });
  assert.ok(offered, "no run offered for download");
  assert.match(offered.name, /^Snowdrift-\d+\.run$/);
  assert.match(offered.text, /^level level1\.xml\ndigest [0-9a-f]{16}\nversion \S+\n/);
  const file = join(work, offered.name);
  writeFileSync(file, offered.text);

  const desktop = simulate(["--input", file, "--until", "level-complete"]);
  assert.equal(desktop.status, 0, desktop.said);
  assert.ok(desktop.completed, desktop.said);
  assert.equal(desktop.score, end.state.score);
  assert.doesNotMatch(desktop.said, /has changed/);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a run the desktop kept, opened in the browser, plays to the same end there",
     { skip: missing || false }, async () => {
  const folder = join(work, "player");
  const desktop = simulate(["--input", replay, "--until", "level-complete", "--player-folder", folder]);
  assert.ok(desktop.completed, desktop.said);
  const kept = join(folder, "Snowdrift.run");
  assert.ok(existsSync(kept), "the desktop kept no run");

  const { page, said, problems, context } = await pausedPage();
  await page.evaluate("Module._ofWebStepUnseen(3)");
  const input = await page.$("#run-file");

  // A file that is no run: one line, and the title menu goes on.
  const garbage = join(work, "garbage.run");
  writeFileSync(garbage, "\u0089PNG not a run\n");
  await input.uploadFile(garbage);
  await page.waitForFunction("window.brinmoorRunWatched === false", { timeout: 10000, polling: 50 });
  assert.equal(said.filter((l) => l.includes("is not a run this game can play")).length, 1, said.join("\n"));
  await page.evaluate("Module._ofWebStepUnseen(3)");
  assert.deepEqual((await state(page)).screens, ["menu"]);

  await input.uploadFile(kept);
  await page.waitForFunction("window.brinmoorRunWatched === true", { timeout: 10000, polling: 50 });
  const start = await page.evaluate("Module._ofWebFramesRun()");
  const end = await stepUntil(page, "level complete", start + 6000);
  assert.ok(end.frame > 0, `the run never finished the level: ${JSON.stringify(end.state)}`);
  assert.deepEqual(end.state.screens, ["watched", "level complete"]);
  assert.equal(end.state.score, desktop.score);
  // Its end shows a while, then the title menu is back.
  const back = await stepUntil(page, "menu", end.frame + 400);
  assert.deepEqual(back.state.screens, ["menu"]);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a later level's run, opened in the browser, waits for the level's pictures and plays to the same end",
     { skip: missing || false }, async () => {
  const folder = join(work, "player-later");
  const desktop = simulate(["--input", join(repo, "tests/replays/level2.txt"), "--until", "level-complete",
                            "--player-folder", folder]);
  assert.ok(desktop.completed, desktop.said);
  const kept = join(folder, "Duskwood.run");
  assert.ok(existsSync(kept), "the desktop kept no run");

  const { page, problems, context } = await pausedPage();
  await page.evaluate("Module._ofWebStepUnseen(3)");
  await (await page.$("#run-file")).uploadFile(kept);
  await page.waitForFunction("window.brinmoorRunWatched === true", { timeout: 10000, polling: 50 });
  // The frame after asks for Duskwood's pack; until it is in, the menu stays.
  await page.evaluate("Module._ofWebStepUnseen(1)");
  assert.deepEqual((await state(page)).screens, ["menu"]);
  await page.waitForFunction("Module.contentPacks['Levels/Duskwood'] === 'ready'", { timeout: 30000, polling: 50 });
  const start = await page.evaluate("Module._ofWebFramesRun()");
  const end = await stepUntil(page, "level complete", start + 6000);
  assert.ok(end.frame > 0, `the run never finished the level: ${JSON.stringify(end.state)}`);
  assert.equal(end.state.level, "Duskwood");
  assert.equal(end.state.score, desktop.score);
  assert.deepEqual(problems, []);
  await context.close();
});
