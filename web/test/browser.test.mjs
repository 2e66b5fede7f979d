// The browser build in headless Chromium: the page, the title menu as drawn,
// the keys and taps that reach the game, its pace, and its exit. Needs the
// site built (scripts/web build) and Debian's chromium; run by scripts/web
// test and scripts/test.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { holdKey, openGame as open, siteForFile, state } from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const shots = process.env.BRINMOOR_SHOTS || "";
// The one version, as the desktop project declares it.
const version = /^project\(Brinmoor VERSION (\S+)/m.exec(readFileSync(join(here, "../../CMakeLists.txt"), "utf8"))[1];

const live = siteForFile();

// A fresh page with the game started, its problems collected.
const openGame = (browser, viewport) => open(browser, live.url, viewport);

const frames = (page) => page.evaluate("Module._ofWebFramesRun()");
const pause = (page) => page.evaluate("Module._ofWebSetPaused(1)");
const step = (page, n) => page.evaluate((n) => Module._ofWebStep(n), n);

// The next drawn frame's picture, in game-area pixels: { width, height, at(x, y) }
// with x, y in game pixels (960 by 640) whatever the drawing buffer's size.
async function snapshot(page, { stepFrame = false } = {}) {
  await page.evaluate("Module._ofWebRequestSnapshot()");
  if (stepFrame) await step(page, 1);
  else await page.waitForFunction(`(() => { const p = Module._malloc(8);
      const data = Module._ofWebSnapshot(p, p + 4); Module._free(p); return data !== 0; })()`, { polling: 50 });
  const shot = await page.evaluate(() => {
    const p = Module._malloc(8);
    const data = Module._ofWebSnapshot(p, p + 4);
    const w = Module.HEAP32[p >> 2];
    const h = Module.HEAP32[(p + 4) >> 2];
    Module._free(p);
    return { w, h, bytes: Array.from(Module.HEAPU8.subarray(data, data + w * h * 4)) };
  });
  const { w, h, bytes } = shot;
  return {
    width: w, height: h,
    at(x, y) {
      const px = Math.min(w - 1, Math.floor((x * w) / 960));
      const py = Math.min(h - 1, Math.floor((y * h) / 640));
      const i = (py * w + px) * 4;
      return { r: bytes[i], g: bytes[i + 1], b: bytes[i + 2] };
    },
  };
}

// Mean colour over a game-pixel rectangle.
function mean(shot, x0, y0, x1, y1) {
  const sum = { r: 0, g: 0, b: 0 };
  let n = 0;
  for (let y = y0; y < y1; y += 4)
    for (let x = x0; x < x1; x += 4) {
      const c = shot.at(x, y);
      sum.r += c.r; sum.g += c.g; sum.b += c.b; n++;
    }
  return { r: sum.r / n, g: sum.g / n, b: sum.b / n };
}

function countWhite(shot, x0, y0, x1, y1) {
  let n = 0;
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const c = shot.at(x, y);
      if (c.r > 235 && c.g > 235 && c.b > 235) n++;
    }
  return n;
}

async function saveShot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name) });
}

describe("the page", () => {
  test("loads without console errors and draws the title menu", async () => {
    const { page, problems } = await openGame(live.browser);
    // Past the menu's fade-in.
    await page.waitForFunction("Module._ofWebFramesRun() > 90", { polling: 50 });
    const shot = await snapshot(page);
    await saveShot(page, "menu.png");
    assert.equal(await page.$eval("#footer", (e) => e.hidden), true, "the version's footer covers the game");
    assert.equal(shot.width, 960);
    assert.equal(shot.height, 640);
    // The night sky's picture at the top, blue over red, not the white
    // the game clears to nor the black of the bars.
    const sky = mean(shot, 0, 0, 200, 60);
    assert.ok(sky.b > sky.r + 20 && sky.b < 200, `sky ${JSON.stringify(sky)}`);
    // "Play" and "Exit" in white where the menu sets its entries, and
    // nowhere near as much white in the sky beside them.
    const entries = countWhite(shot, 640, 340, 760, 470);
    const beside = countWhite(shot, 40, 340, 160, 470);
    assert.ok(entries > 200 && entries > 3 * beside, `white pixels at the entries ${entries}, beside them ${beside}`);
    assert.deepEqual((await state(page)).screens, ["menu"]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("fills the window at the screen's density, with bars beside the game", async () => {
    const { page, problems } = await openGame(live.browser, { width: 800, height: 400, deviceScaleFactor: 1.5 });
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    assert.deepEqual(size, { width: 1200, height: 600, css: 800 });
    // The game drawn at the buffer's resolution, 900 by 600 between bars
    // 150 device pixels (100 page pixels) wide.
    const shot = await snapshot(page);
    assert.deepEqual([shot.width, shot.height], [900, 600]);
    const png = await page.screenshot({ encoding: "binary", clip: { x: 0, y: 200, width: 800, height: 1 } });
    const pixels = await page.evaluate(async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      const row = g.getImageData(0, 0, image.width, 1).data;
      const at = (x) => Array.from(row.slice(x * 4, x * 4 + 3));
      return { left: at(0), nearGame: at(Math.floor(image.width * 0.14)), game: at(image.width >> 1),
               right: at(image.width - 1) };
    }, Array.from(png));
    assert.deepEqual(pixels.left, [0, 0, 0]);
    assert.deepEqual(pixels.right, [0, 0, 0]);
    assert.notDeepEqual(pixels.nearGame, [0, 0, 0]);
    assert.notDeepEqual(pixels.game, [0, 0, 0]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("says once that best scores last for the session where the browser refuses storage", async () => {
    const page = await live.browser.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { value: undefined });
    });
    await page.goto(live.url);
    await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
    const said = lines.filter((l) => l.startsWith("Best scores:"));
    assert.deepEqual(said, ["Best scores: this browser keeps no storage for the page, so they are kept for this session only"]);
    assert.deepEqual((await state(page)).screens, ["menu"]);
    await page.close();
  });

  test("shows one clear message where WebGL is missing", async () => {
    const page = await live.browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => { delete window.WebGLRenderingContext; });
    await page.goto(live.url);
    const text = await page.$eval("#problem", (e) => (e.hidden ? "" : e.textContent));
    assert.match(text, /needs a browser with WebGL and WebAssembly/);
    assert.equal(await page.$eval("#loading", (e) => e.hidden), true);
    assert.equal(await page.$eval("#footer", (e) => (e.hidden ? "" : e.textContent)), `Brinmoor ${version}`);
    assert.equal(await page.evaluate("typeof Module"), "undefined", "the game was not started");
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe("playing", () => {
  test("Enter on the title menu starts the intro", async () => {
    const { page, problems } = await openGame(live.browser);
    await holdKey(page, "Enter");
    await page.waitForFunction("JSON.parse(Module.UTF8ToString(Module._brinmoorState())).screens.includes('gameplay')",
                               { timeout: 5000, polling: 50 });
    const s = await state(page);
    assert.equal(s.intro, true);
    assert.equal(s.screens.at(-1), "gameplay");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a tap during play pushes the snowflake away from it, as on the desktop", async () => {
    // A window wider than the game and touch input: the tap must be mapped
    // through the bars to game pixels.
    const { page, problems } = await openGame(live.browser, { width: 1200, height: 640, hasTouch: true, isMobile: false });
    await pause(page);
    await page.evaluate(() => {
      const now = Module._ofWebFramesRun();
      Module._ofWebInputAt(now + 1, 0, 13, 0);
      Module._ofWebInputAt(now + 2, 1, 13, 0);
    });
    // Through the intro to the first frames of play.
    await step(page, 1210);
    let s = await state(page);
    assert.equal(s.intro, false);
    assert.deepEqual(s.screens, ["gameplay"]);
    await saveShot(page, "play.png");

    // One frame alone: what gravity does to the momentum in a frame.
    await step(page, 1);
    const before = await state(page);
    await step(page, 1);
    const alone = await state(page);
    const fall = [alone.momentum[0] - before.momentum[0], alone.momentum[1] - before.momentum[1]];

    // A tap 100 game pixels right of the snowflake's centre, on screen (it
    // flies right at the momentum's cap: a push further right would be cut).
    const [x, y, w, h] = alone.snowflake;
    const gameX = x + w / 2 - alone.camera[0] + 100;
    const gameY = y + h / 2 - alone.camera[1];
    await page.touchscreen.tap(120 + gameX, gameY);
    await step(page, 1);
    const pushed = await state(page);
    const change = [pushed.momentum[0] - alone.momentum[0], pushed.momentum[1] - alone.momentum[1]];
    // The desktop game's push: 70 along the line from the pressed point to
    // the centre, here straight to the left, beside the frame's own fall.
    assert.ok(Math.abs(change[0] - fall[0] + 70) < 2, `change ${change} against the fall ${fall}`);
    assert.ok(Math.abs(change[1] - fall[1]) < 2, `change ${change} against the fall ${fall}`);

    // A tap on the left bar touches nothing the player sees, as on the
    // desktop: only the frame's own fall.
    await page.touchscreen.tap(60, gameY);
    await step(page, 1);
    const barred = await state(page);
    const barChange = [barred.momentum[0] - pushed.momentum[0], barred.momentum[1] - pushed.momentum[1]];
    assert.ok(Math.abs(barChange[0] - fall[0]) < 2 && Math.abs(barChange[1] - fall[1]) < 2,
              `a tap on the bar changed the momentum by ${barChange}, the fall is ${fall}`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // Keys let go with other modifiers than they were pressed with, and a page
  // that loses the keyboard: no key may stay held, and the level pauses.
  test("keys are released by the physical key, and losing the focus pauses the level", async () => {
    const { page, problems } = await openGame(live.browser);
    const screens = async () => (await state(page)).screens;
    const until = (want) => page.waitForFunction(
      (w) => JSON.stringify(JSON.parse(Module.UTF8ToString(Module._brinmoorState())).screens) === w,
      { timeout: 20000, polling: 20 }, JSON.stringify(want));
    await holdKey(page, "Enter");
    await until(["gameplay"]);

    // Shift let go before P: "P" down, "p" up.
    await page.keyboard.down("Shift");
    await page.keyboard.down("KeyP");
    await until(["gameplay", "pause"]);
    await page.keyboard.up("Shift");
    await page.keyboard.up("KeyP");
    await page.keyboard.down("Shift");
    await holdKey(page, "KeyP");
    await page.keyboard.up("Shift");
    await until(["gameplay"]);

    // P let go while Ctrl is down: the release carries Ctrl. Were P still
    // held, the next P would be no press and the pause would stay.
    await page.keyboard.down("KeyP");
    await until(["gameplay", "pause"]);
    await page.keyboard.down("Control");
    await page.keyboard.up("KeyP");
    await page.keyboard.up("Control");
    await holdKey(page, "KeyP");
    await until(["gameplay"]);

    // Another window, then a hidden tab: each pauses; a click goes on.
    for (const lose of [() => window.dispatchEvent(new Event("blur")),
                        () => {
                          Object.defineProperty(document, "hidden", { value: true, configurable: true });
                          document.dispatchEvent(new Event("visibilitychange"));
                          delete document.hidden;
                        }]) {
      await page.evaluate(lose);
      await until(["gameplay", "pause"]);
      await page.mouse.click(480, 320);
      await until(["gameplay"]);
    }
    assert.deepEqual(await screens(), ["gameplay"]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("events given for a frame arrive just before that frame, as in the headless loop", async () => {
    const { page, problems } = await openGame(live.browser);
    await pause(page);
    const start = await frames(page);
    await page.evaluate((f) => {
      Module._ofWebInputAt(f + 3, 0, 13, 0);
      Module._ofWebInputAt(f + 4, 1, 13, 0);
    }, start);
    await step(page, 2);
    assert.deepEqual((await state(page)).screens, ["menu"]);
    await step(page, 1);
    assert.equal(await frames(page), start + 3);
    assert.deepEqual((await state(page)).screens, ["menu", "gameplay"]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("sound waits for the first key, then the menu's sounds play", async () => {
    const { page, problems } = await openGame(live.browser);
    const audio = () => page.evaluate(() => {
      const a = Module.ofAudio;
      return { context: a.context ? a.context.state : "none", decoded: a.sounds.filter((s) => s.buffer).length,
               sounds: a.sounds.length, voices: a.voices.size };
    });
    // The menu's two sounds decoded by the browser, and no context before
    // the player has done anything: browsers refuse to start one then.
    await page.waitForFunction("Module.ofAudio.sounds.every((s) => s.buffer || s.failed)", { polling: 50 });
    const quiet = await audio();
    assert.equal(quiet.context, "none");
    assert.ok(quiet.sounds >= 2 && quiet.decoded === quiet.sounds, JSON.stringify(quiet));
    await holdKey(page, "s");
    await page.waitForFunction("Module.ofAudio.context && Module.ofAudio.context.state === 'running'",
                               { timeout: 5000, polling: 50 });
    // The next move in the menu is heard.
    await page.keyboard.down("w");
    await page.waitForFunction("Module.ofAudio.voices.size > 0", { timeout: 5000, polling: 5 });
    await page.keyboard.up("w");
    assert.deepEqual(problems, []);
    await page.close();
  });

  // Each level brings its sounds and its music again: what a level left
  // behind must not pile up, level after level.
  test("a level left for the menu gives its decoded sounds back", async () => {
    const { page, problems } = await openGame(live.browser);
    await pause(page);
    const at = async (events) => {
      await page.evaluate((list) => {
        const f = Module._ofWebFramesRun();
        list.forEach(([offset, kind, a, b], i) => Module._ofWebInputAt(f + 1 + offset, kind, a, b));
      }, events);
      await step(page, events.at(-1)[0] + 3);
    };
    const tapKey = (code) => at([[0, 0, code, 0], [1, 1, code, 0]]);
    const screens = async () => (await state(page)).screens;
    const held = () => page.evaluate("Object.keys(Module.ofAudio.sounds).length");
    const playAndLeave = async () => {
      // Snowdrift's pictures come with the page, so its level starts at once.
      assert.equal(await page.evaluate(() => {
        const bytes = new TextEncoder().encode("level1.xml\0");
        const text = Module._malloc(bytes.length);
        Module.HEAPU8.set(bytes, text);
        const started = Module._brinmoorPlayLevel(text);
        Module._free(text);
        return started;
      }), 1);
      await step(page, 2);
      await tapKey(32);
      // The tutorial's first hint stops play the first time (a click goes
      // on), and shows as a banner over play after that.
      await step(page, 100);
      if ((await screens()).length > 1) await at([[0, 2, 100, 100], [1, 3, 100, 100]]);
      assert.deepEqual(await screens(), ["gameplay"]);
      // The pause panel, Up from Resume round to "Quit to menu", Enter.
      await tapKey(27);
      await step(page, 30);
      await tapKey(357);
      await tapKey(13);
      await step(page, 5);
      assert.deepEqual(await screens(), ["menu"]);
    };
    await playAndLeave();
    const once = await held();
    await playAndLeave();
    await playAndLeave();
    assert.equal(await held(), once);
    assert.ok(await page.evaluate("Module.ofAudio.sounds.length") > once, "each level loaded its sounds again");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("Exit on the title menu ends the game with a message and no errors", async () => {
    const { page, problems } = await openGame(live.browser);
    // Up from "Play" wraps round to "Exit".
    await holdKey(page, "w");
    await holdKey(page, "Enter");
    await page.waitForFunction("!document.getElementById('problem').hidden", { timeout: 5000, polling: 50 });
    assert.match(await page.$eval("#problem", (e) => e.textContent), /Thanks for playing/);
    const stopped = await frames(page);
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await frames(page), stopped, "no frames after the exit");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a storm of odd keys, clicks, taps and resizes leaves the game running", async () => {
    const { page, problems } = await openGame(live.browser, { width: 800, height: 600, hasTouch: true });
    await holdKey(page, "Enter");
    const keys = ["F1", "Shift", "Tab", "Escape", "ArrowUp", "ArrowDown", "Backspace", "Delete", "é", "Dead",
                  "w", "q", " ", "Unidentified", "Meta", "ArrowLeft"];
    let seed = 12345;
    const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
    for (let i = 0; i < 60; i++) {
      const x = random(1600) - 400;
      const y = random(1200) - 300;
      switch (random(5)) {
        case 0: await page.keyboard.press(keys[random(keys.length)]).catch(() => {}); break;
        case 1: await page.mouse.click(Math.max(0, x), Math.max(0, y), { button: ["left", "middle", "right"][random(3)] }); break;
        case 2: await page.touchscreen.tap(Math.max(0, x), Math.max(0, y)); break;
        case 3: await page.setViewport({ width: 100 + random(1500), height: 100 + random(1000), hasTouch: true }); break;
        case 4: await page.mouse.move(x, y); await page.mouse.down(); await page.mouse.up(); break;
      }
    }
    const now = await frames(page);
    await page.waitForFunction((f) => Module._ofWebFramesRun() > f + 10, { timeout: 5000, polling: 50 }, now);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe("pace", () => {
  // Tolerances the shared build machine holds: scripts/web bench measured 59
  // to 61 frames a second there, with other builds running and software
  // WebGL calling back only every 50 to 150 ms at high density. The figures
  // themselves belong to the bench, not to asserts.
  const measure = async (page, seconds) => {
    const [f0, t0] = await page.evaluate("[Module._ofWebFramesRun(), performance.now()]");
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const [f1, t1] = await page.evaluate("[Module._ofWebFramesRun(), performance.now()]");
    return (f1 - f0) / ((t1 - t0) / 1000);
  };

  // A display calling back every `ms` milliseconds in place of the browser's
  // own, which headless runs at 60 Hz. It counts the callbacks it is asked
  // for, so a test can tell that the game's loop runs on it.
  const displayAt = (ms) => {
    window.imitatedDisplay = { ms, requests: 0 };
    window.requestAnimationFrame = (callback) => {
      window.imitatedDisplay.requests++;
      return setTimeout(() => callback(performance.now()), ms);
    };
  };

  test("the game runs 60 frames a second at the display's rate", async () => {
    const { page, problems } = await openGame(live.browser);
    const rate = await measure(page, 3);
    assert.ok(rate > 45 && rate < 63, `${rate.toFixed(1)} frames a second`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // Without the imitation both would pass at the browser's own 60 Hz, so
  // each checks that it took: the page's requestAnimationFrame is the
  // imitation, and the game's loop asks it for every callback it runs on.
  // (How fast the imitated callbacks come on a loaded machine is the
  // bench's business, not an assert's.)
  for (const [what, ms] of [["a 240 Hz display", 1000 / 240], ["a 30 Hz display", 1000 / 30]]) {
    test(`and still 60 on ${what}`, async () => {
      const page = await live.browser.newPage();
      await page.evaluateOnNewDocument(displayAt, ms);
      await page.goto(live.url);
      await page.waitForFunction("window.brinmoorFirstFrameMs > 0", { timeout: 30000, polling: 50 });
      const callbacks = await page.evaluate(() => new Promise((done) => {
        let n = 0;
        const t0 = performance.now();
        const tick = () => (performance.now() - t0 < 1000 ? (n++, requestAnimationFrame(tick)) : done(n));
        requestAnimationFrame(tick);
      }));
      assert.equal(await page.evaluate("window.imitatedDisplay.ms"), ms, "the imitation is in place");
      const before = await page.evaluate("window.imitatedDisplay.requests");
      const framesBefore = await frames(page);
      const rate = await measure(page, 3);
      const requests = (await page.evaluate("window.imitatedDisplay.requests")) - before;
      const framesRun = (await frames(page)) - framesBefore;
      assert.ok(framesRun > 0 && requests > 0,
                `the game ran ${framesRun} frames on ${requests} callbacks from the imitated display`);
      assert.ok(rate > 45 && rate < 63, `${rate.toFixed(1)} frames a second, ${callbacks} display callbacks`);
      await page.close();
    });
  }
});
