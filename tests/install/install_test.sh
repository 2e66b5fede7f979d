#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game:
# the files land where a desktop looks for them, the game finds its content
# from there (no load failures), shows its title menu and starts a level.
# Usage: install_test.sh BUILD_DIR XPROBE
set -u
build=$(realpath "$1") probe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
for f in bin/brinmoor share/brinmoor/data/Levels/level1.xml share/brinmoor/data/Textures/skybg2.png \
  share/applications/brinmoor.desktop share/icons/hicolor/256x256/apps/brinmoor.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -e "$prefix/bin/data" ] && fail "the content went next to the executable, not under share"
grep -q '^Exec=brinmoor$' "$prefix/share/applications/brinmoor.desktop" || fail "the desktop entry does not start brinmoor"
grep -q '^Icon=brinmoor$' "$prefix/share/applications/brinmoor.desktop" || fail "the desktop entry names no icon"

# Away from the build tree, so nothing but the installed layout can help.
cd "$work"
version=$("$prefix/bin/brinmoor" --version) || fail "--version failed"
[[ "$version" == "brinmoor "* ]] || fail "--version printed: $version"

# The installed game in a window, with a home of its own for best scores.
mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME= "$here/../window/window_test.sh" play "$prefix/bin/brinmoor" "$probe" \
  >"$work/play.log" 2>&1 || fail "the installed game did not play: $(cat "$work/play.log")"
if grep -E "Couldn't load|Could not load|No data folder|cannot be played" "$work/play.log"; then
  fail "the installed game did not find all of its content"
fi
[ -d "$work/home/.local/share/brinmoor" ] || fail "no best-score folder under the player's home"
echo "ok: installed under a temporary prefix, found its content and played"
