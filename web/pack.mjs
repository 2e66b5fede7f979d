// Writes a folder of the game's data into one pack for web/packs.js:
//   node web/pack.mjs FOLDER OUT.pack
// Files in name order, so the same folder always gives the same pack.
import { readdirSync, readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error("usage: node pack.mjs FOLDER OUT.pack");
  process.exit(2);
}

function walk(dir) {
  return readdirSync(dir, { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => (entry.isDirectory() ? walk(join(dir, entry.name)) : [join(dir, entry.name)]));
}

const paths = walk(folder);
const contents = paths.map((p) => readFileSync(p));
const header = Buffer.from(JSON.stringify({
  files: paths.map((p, i) => ({ path: relative(folder, p).split(sep).join("/"), size: contents[i].length })),
}));
const length = Buffer.alloc(4);
length.writeUInt32LE(header.length);
mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, Buffer.concat([length, header, ...contents]));
