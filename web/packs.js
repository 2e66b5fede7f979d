// The pictures of every level after the first come in packs of their own,
// packs/<folder>.pack on the site (web/pack.mjs writes them), fetched when
// the level is first wanted and unpacked into the data folder (/data). The
// game asks through ofRequestContent; a pack's files appear all at once,
// between two frames, or not at all.
//
// A pack: a 4-byte little-endian length, that many bytes of JSON
// {"files": [{"path": "Tiles/0_0.png", "size": 1234}, ...]}, then the files'
// bytes one after another in that order.
Module["contentPacks"] = {};

// One folder name after another, no "." or ".." and nothing but plain
// characters: a pack can only add files inside its own folder.
function contentPackPathIsPlain(path) {
  return typeof path === "string" && path.length > 0 && path.length < 512 &&
    path.split("/").every((part) => /^[A-Za-z0-9_][A-Za-z0-9_. -]*$/.test(part) && part !== "..");
}

function unpackContent(folder, buffer) {
  const bytes = new Uint8Array(buffer);
  if (bytes.length < 4) throw new Error("too short to be a pack");
  const headerLength = new DataView(buffer).getUint32(0, true);
  if (4 + headerLength > bytes.length) throw new Error("its header runs past its end");
  const header = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headerLength)));
  if (!header || !Array.isArray(header.files)) throw new Error("its header lists no files");
  // Every entry checked before the first file is written.
  let at = 4 + headerLength;
  const files = header.files.map((file) => {
    const size = file && file.size;
    if (!contentPackPathIsPlain(file && file.path) || !Number.isInteger(size) || size < 0 ||
        at + size > bytes.length)
      throw new Error("it holds a damaged entry");
    const entry = { path: `/data/${folder}/${file.path}`, data: bytes.subarray(at, at + size) };
    at += size;
    return entry;
  });
  for (const file of files) {
    FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf("/")));
    FS.writeFile(file.path, file.data);
  }
}

Module["loadContentPack"] = (folder) => {
  const packs = Module["contentPacks"];
  if (packs[folder] === "ready") return Promise.resolve();
  if (packs[folder] instanceof Promise) return packs[folder];
  const url = `packs/${folder.split("/").map(encodeURIComponent).join("/")}.pack`;
  const loading = fetch(url)
    .then((response) => {
      if (!response.ok) throw new Error(`the site answered ${response.status}`);
      return response.arrayBuffer();
    })
    .then((buffer) => {
      unpackContent(folder, buffer);
      packs[folder] = "ready";
    })
    .catch((error) => {
      packs[folder] = "failed";
      out(`Levels: ${folder} could not be fetched (${error.message || error}): choose the level again to retry`);
      throw error;
    });
  packs[folder] = loading;
  return loading;
};

// 0 ready, 1 fetching, 2 failed (once: the next ask fetches again).
Module["contentPackState"] = (folder) => {
  const packs = Module["contentPacks"];
  const state = packs[folder];
  if (state === "ready") return 0;
  if (state instanceof Promise) return 1;
  if (state === "failed") {
    delete packs[folder];
    return 2;
  }
  if (!contentPackPathIsPlain(folder)) return 2;
  // Folders of the first download are there from the start.
  if (FS.analyzePath(`/data/${folder}`).exists) {
    packs[folder] = "ready";
    return 0;
  }
  Module["loadContentPack"](folder).catch(() => {});
  return 1;
};
