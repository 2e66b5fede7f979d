// A pad in the browser: the page's navigator.getGamepads answers with one
// standard-mapping pad whose buttons and stick the test sets. A chooses Play
// on the title menu; in play the stick aims below the snowflake and A pushes
// it up, away from the marker, as a click there would.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openGame, siteForFile, state } from "./support.mjs";

const live = siteForFile();

// Installed before the page's scripts run: the pad the page will read.
function fakePad() {
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = {
    button(index, down) {
      pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    },
    stick(x, y) {
      pad.axes = [x, y, 0, 0];
      pad.timestamp += 1;
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

const step = (page, n) => page.evaluate((n) => Module._ofWebStep(n), n);
const south = 0;

test("a standard pad chooses Play and pushes the snowflake away from its marker", async () => {
  const { page, problems } = await openGame(live.browser, live.url, undefined,
                                            { prepare: (p) => p.evaluateOnNewDocument(fakePad) });
  await page.evaluate("Module._ofWebSetPaused(1)");
  await page.evaluate((b) => window.testPad.button(b, true), south);
  await step(page, 1);
  await page.evaluate((b) => window.testPad.button(b, false), south);
  await step(page, 1);
  assert.ok((await state(page)).screens.includes("gameplay"), "A chose Play");

  await step(page, 1210);
  const playing = await state(page);
  assert.equal(playing.intro, false);
  assert.deepEqual(playing.screens, ["gameplay"]);
  await page.evaluate(() => window.testPad.stick(0, 1));  // the marker below the snowflake
  await step(page, 2);
  const before = await state(page);
  await step(page, 1);
  const alone = await state(page);
  const fall = alone.momentum[1] - before.momentum[1];

  await page.evaluate((b) => window.testPad.button(b, true), south);
  await step(page, 1);
  await page.evaluate((b) => window.testPad.button(b, false), south);
  const pushed = await state(page);
  const change = pushed.momentum[1] - alone.momentum[1];
  assert.ok(change < fall - 30, `A pushed by ${change} upwards against a fall of ${fall}`);
  assert.deepEqual(problems, []);
  await page.close();
});
