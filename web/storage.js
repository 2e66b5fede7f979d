// The player's files (the best scores) live in /saved, which the browser's
// own storage (IndexedDB) backs: read in before the game starts, so the
// title menu shows the best at once, and written out after each save (see
// ofPlayerFileSaved). Where the browser refuses its storage (a private
// window, storage switched off), the game keeps the scores for the session
// and says so once.
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  FS.mkdir("/saved");
  ENV["XDG_DATA_HOME"] = "/saved";
  const refused = () => { Module["playerStorageRefused"] = true; };
  // Without IndexedDB at all, mounting would abort the whole program.
  const db = typeof window === "object" && (window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB);
  if (!db) {
    refused();
    return;
  }
  try {
    FS.mount(IDBFS, {}, "/saved");
  } catch (e) {
    refused();
    return;
  }
  addRunDependency("saved");
  try {
    FS.syncfs(true, (error) => {
      if (error) refused();
      removeRunDependency("saved");
    });
  } catch (e) {
    refused();
    removeRunDependency("saved");
  }
});
