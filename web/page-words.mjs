// Writes the page's own lines in every language into index.html: each
// catalogue's messages of the context "web page", by their English text,
// in place of the page's empty PAGE_WORDS. The catalogues are the game's
// compiled ones (the build's msgfmt output), so the page and the game read
// the same words.
// Usage: node page-words.mjs IN.html OUT.html LANG=FILE.mo...
import { readFileSync, writeFileSync } from "node:fs";

const context = "web page\u0004";
const marker = "{/*PAGE_WORDS*/}";

function pageLines(file) {
  const bytes = readFileSync(file);
  let word = (at) => bytes.readUInt32LE(at);
  if (word(0) !== 0x950412de) word = (at) => bytes.readUInt32BE(at);
  if (word(0) !== 0x950412de) throw new Error(`${file} is not a compiled catalogue`);
  const count = word(8);
  const text = (table, i) => {
    const length = word(table + 8 * i);
    const offset = word(table + 8 * i + 4);
    if (offset + length > bytes.length) throw new Error(`${file}: message ${i} lies outside the file`);
    return bytes.toString("utf8", offset, offset + length);
  };
  const lines = {};
  for (let i = 0; i < count; i++) {
    const original = text(word(12), i);
    if (!original.startsWith(context)) continue;
    const translated = text(word(16), i);
    if (translated) lines[original.slice(context.length)] = translated;
  }
  return lines;
}

const [input, output, ...catalogues] = process.argv.slice(2);
const words = {};
for (const pair of catalogues) {
  const equals = pair.indexOf("=");
  words[pair.slice(0, equals)] = pageLines(pair.slice(equals + 1));
}
const page = readFileSync(input, "utf8");
if (!page.includes(marker)) throw new Error(`${input} has no ${marker}`);
// Inside a <script>: no "</script>" and no line separators can come out of the JSON.
const json = JSON.stringify(words).replace(/</g, "\\u003c").replace(/\u2028/g, "\\u2028").replace(/\u2029/g, "\\u2029");
writeFileSync(output, page.replace(marker, json));
