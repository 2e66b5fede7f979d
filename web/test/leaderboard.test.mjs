// The leaderboard through the page's fetch, against a small fake server on
// 127.0.0.1 that allows the page's origin: nothing asked without
// ?server=..., a sent run's rank, a top list and the world best run, the bad
// answers (one console line each, the game goes on), and a run sent while
// the server is down arriving once it is up.

import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { siteForFile } from "./support.mjs";

const live = siteForFile();

const runText = "level level1.xml\ndigest 0123456789abcdef\nversion 1.0.0\n2 key 13\n3 keyup 13\n";
const entry = (id, rank, name = "Ada") =>
  ({ id, level: "Snowdrift", name, score: 3900, frames: 1855, rank });

// A fake board: `answer(request, response, body)` answers each request, and
// every request is counted. CORS lets the page (another port) read answers.
async function fakeBoard(answer, port = 0) {
  const seen = [];
  const server = createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      seen.push({ method: request.method, url: request.url, body });
      response.setHeader("Access-Control-Allow-Origin", "*");
      answer(request, response, body);
    });
  });
  await new Promise((done) => server.listen(port, "127.0.0.1", done));
  return { server, seen, url: `http://127.0.0.1:${server.address().port}`, port: server.address().port };
}

function json(response, status, value) {
  response.writeHead(status, { "Content-Type": "application/json" });
  response.end(JSON.stringify(value));
}

function goodBoard(request, response) {
  if (request.method === "POST") return json(response, 201, entry(7, 12));
  if (request.url === "/api/v1/levels") return json(response, 200, [{ title: "Snowdrift", runs: 340 }]);
  if (request.url.startsWith("/api/v1/levels/Snowdrift/top")) return json(response, 200, [entry(42, 1, "Quick")]);
  if (request.url === "/api/v1/runs/42") {
    response.writeHead(200, { "Content-Type": "text/plain" });
    return response.end(runText);
  }
  json(response, 404, { error: "no such thing" });
}

async function openPage(query) {
  const context = await live.browser.createBrowserContext();
  const page = await context.newPage();
  const said = [];
  const problems = [];
  page.on("console", (m) => said.push(m.text()));
  page.on("pageerror", (e) => problems.push(e.message));
  await page.goto(`${live.url}${query}`);
  await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
  return { page, said, problems, context };
}

const board = (page) =>
  page.evaluate(() => {
    const level = "Snowdrift";
    const size = Module.lengthBytesUTF8(level) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(level, at, size);
    const state = JSON.parse(Module.UTF8ToString(Module._brinmoorLeaderboardState(at)));
    Module._free(at);
    return state;
  });

// Calls a probe with string arguments.
const call = (page, name, ...words) =>
  page.evaluate((name, words) => {
    const held = words.map((w) => {
      const size = Module.lengthBytesUTF8(w) + 1;
      const at = Module._malloc(size);
      Module.stringToUTF8(w, at, size);
      return at;
    });
    Module[name](...held);
    held.forEach((at) => Module._free(at));
  }, name, words);

async function boardUntil(page, holds, what) {
  const giveUp = Date.now() + 30000;
  for (;;) {
    const state = await board(page);
    if (holds(state)) return state;
    assert.ok(Date.now() < giveUp, `${what}: ${JSON.stringify(state)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test("without a server in the address the page asks nothing of the network", async () => {
  const fake = await fakeBoard(goodBoard);
  const { page, problems, context } = await openPage("");
  await call(page, "_brinmoorLeaderboardSend", "Snowdrift", runText);
  await call(page, "_brinmoorLeaderboardRead", "Snowdrift");
  const frames = await page.evaluate("Module._ofWebFramesRun()");
  await page.waitForFunction((f) => Module._ofWebFramesRun() > f + 30, { polling: 50 }, frames);
  const state = await board(page);
  assert.equal(state.enabled, false);
  assert.equal(state.requests, 0);
  assert.equal(state.unsent, 0);
  assert.deepEqual(fake.seen, []);
  assert.deepEqual(problems, []);
  await context.close();
  fake.server.close();
});

test("a run sent from the page gets its rank, and the world best comes as a run", async () => {
  const fake = await fakeBoard(goodBoard);
  const { page, problems, context } = await openPage(`?server=${encodeURIComponent(fake.url)}&player=Ada`);
  await call(page, "_brinmoorLeaderboardSend", "Snowdrift", runText);
  await boardUntil(page, (s) => s.rank === "12th of 340 on Snowdrift", "no rank");
  await call(page, "_brinmoorLeaderboardRead", "Snowdrift");
  const state = await boardUntil(page, (s) => s.bestRun !== "" && s.top === 2, "no world best");
  assert.equal(state.bestRun, runText);
  assert.deepEqual(state.names, ["Quick"]);
  const post = fake.seen.find((r) => r.method === "POST");
  assert.equal(post.url, "/api/v1/runs?name=Ada");
  assert.equal(post.body, runText);
  assert.deepEqual(problems, []);
  await context.close();
  fake.server.close();
});

test("bad answers are one line each in the page, and the game goes on", async () => {
  const cases = {
    "an HTML page": [(q, r) => { r.writeHead(200, { "Content-Type": "text/html" }); r.end("<html>wifi</html>"); },
      "not a list of entries"],
    "JSON of another shape": [(q, r) => json(r, 200, { id: "seven" }), "not a list of entries"],
    "a huge body": [(q, r) => {
      r.writeHead(200, { "Content-Type": "application/json" });
      const chunk = "x".repeat(64 * 1024);
      for (let i = 0; i < 32; i++) r.write(chunk);
      r.end();
    }, "larger than 1048576 bytes"],
    "closed mid-answer": [(q, r) => {
      r.writeHead(200, { "Content-Type": "application/json", "Content-Length": "500" });
      r.write("[{\"id\":4");
      setTimeout(() => r.socket.destroy(), 50);
    }, "cut short"],
    "garbage, not HTTP": [(q, r) => { r.socket.end("\u0001\u0002garbage\r\n\r\n"); }, "could not be reached"],
  };
  for (const [what, [answer, why]] of Object.entries(cases)) {
    const fake = await fakeBoard(answer);
    const { page, said, problems, context } = await openPage(`?server=${encodeURIComponent(fake.url)}&player=Ada`);
    const before = await page.evaluate("Module._ofWebFramesRun()");
    await call(page, "_brinmoorLeaderboardRead", "Snowdrift");
    await boardUntil(page, (s) => s.top === 3 && s.inFlight === 0, `${what}: the list did not fail`);
    const lines = said.filter((l) => l.startsWith("Leaderboard: "));
    assert.equal(lines.length, 2, `${what}: ${lines.join(" | ")}`);  // the top list and the world best
    assert.ok(lines.every((l) => l.includes(why)), `${what}: ${lines.join(" | ")}`);
    assert.deepEqual(problems, [], what);
    // Frames went on meanwhile.
    assert.ok((await page.evaluate("Module._ofWebFramesRun()")) > before, what);
    await context.close();
    fake.server.close();
  }
});

test("a run sent while the server is down arrives once it is up", async () => {
  const probe = await fakeBoard(goodBoard);
  const port = probe.port;
  await new Promise((done) => probe.server.close(done));
  const { page, said, problems, context } = await openPage(
    `?server=${encodeURIComponent(`http://127.0.0.1:${port}`)}&player=Ada`);
  await call(page, "_brinmoorLeaderboardSend", "Snowdrift", runText);
  await boardUntil(page, (s) => s.rank.startsWith("The leaderboard cannot be reached"), "the run did not wait");
  assert.equal((await board(page)).unsent, 1);
  assert.equal(said.filter((l) => l.startsWith("Leaderboard: ")).length, 1);

  const fake = await fakeBoard(goodBoard, port);
  // Any answer from the server sends what waits.
  await call(page, "_brinmoorLeaderboardRead", "Snowdrift");
  await boardUntil(page, (s) => s.unsent === 0 && s.inFlight === 0 && s.rank.startsWith("12th"), "the run was not sent");
  const frames = await page.evaluate("Module._ofWebFramesRun()");
  await page.waitForFunction((f) => Module._ofWebFramesRun() > f + 30, { polling: 50 }, frames);
  assert.equal(fake.seen.filter((r) => r.method === "POST" && r.body === runText).length, 1);
  assert.deepEqual(problems, []);
  await context.close();
  fake.server.close();
});
