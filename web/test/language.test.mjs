// The page and the game speak the browser's language: the first of
// navigator.languages that the game has a catalogue for, English otherwise.
// Needs the site built (scripts/web build) and Debian's chromium; run by
// scripts/web test.

import { test } from "node:test";
import assert from "node:assert/strict";
import { openGame, siteForFile } from "./support.mjs";

const live = siteForFile();

// What the browser asks for, set before the page's own script reads it.
const asking = (languages) => async (page) => {
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, "languages", { get: () => list });
    Object.defineProperty(navigator, "language", { get: () => list[0] || "" });
  }, languages);
};

const cases = [
  { languages: ["de-DE", "en-US"], page: "de", turn: "Dreh dein Handy quer zum Spielen",
    open: "Einen gespeicherten Lauf ansehen…", credits: "Mitwirkende" },
  { languages: ["fr-CA"], page: "fr", turn: "Tournez votre téléphone pour jouer",
    open: "Regarder une partie enregistrée…", credits: "Cr\u00e9dits" },
  { languages: ["pt-BR", "es-419", "de"], page: "es", turn: "Gira el móvil para jugar",
    open: "Ver una partida guardada…", credits: "Cr\u00e9ditos" },
  { languages: ["en-GB", "de-DE"], page: "en", turn: "Turn your phone sideways to play",
    open: "Watch a run file…", credits: "Credits" },
  { languages: ["sv-SE", "nl"], page: "en", turn: "Turn your phone sideways to play",
    open: "Watch a run file…", credits: "Credits" },
  // ?lang= comes before the browser's list; one the game has no words for
  // falls back to that list, and one that is no language is passed over.
  { languages: ["de-DE"], query: "?lang=fr", page: "fr", turn: "Tournez votre téléphone pour jouer",
    open: "Regarder une partie enregistrée…", credits: "Cr\u00e9dits" },
  { languages: ["es"], query: "?lang=en", page: "en", turn: "Turn your phone sideways to play",
    open: "Watch a run file…", credits: "Credits" },
  { languages: ["es"], query: "?lang=sv", page: "es", turn: "Gira el móvil para jugar",
    open: "Ver una partida guardada…", credits: "Cr\u00e9ditos" },
  { languages: ["de"], query: "?lang=..%2F..%2Fetc", page: "de", turn: "Dreh dein Handy quer zum Spielen",
    open: "Einen gespeicherten Lauf ansehen…", credits: "Mitwirkende" },
];

for (const c of cases) {
  test(`navigator.languages ${c.languages.join(", ")}${c.query ? ` and ${c.query}` : ""}: the page and the game speak ${c.page}`, async () => {
    const { page, problems } = await openGame(live.browser, live.url + (c.query || ""), undefined,
                                              { prepare: asking(c.languages) });
    try {
      const seen = await page.evaluate(() => ({
        language: window.brinmoorPageLanguage,
        lang: document.documentElement.lang,
        turn: document.getElementById("turn-line").textContent,
        open: document.getElementById("run-open").textContent,
        // The game's words are Latin-1, as its fonts draw them.
        game: (() => {
          let said = "";
          for (let at = Module._brinmoorLanguage(); Module.HEAPU8[at]; at++) said += String.fromCharCode(Module.HEAPU8[at]);
          return said;
        })(),
      }));
      assert.equal(seen.language, c.page);
      assert.equal(seen.lang, c.page);
      assert.equal(seen.turn, c.turn);
      assert.equal(seen.open, c.open);
      assert.equal(seen.game, `${c.page === "en" ? "" : c.page}|${c.credits}`);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });
}
