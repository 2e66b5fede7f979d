#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game:
# the files land where Debian's games and a desktop look for them, the game finds its content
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
desktop=share/applications/io.github.brinmoor.brinmoor.desktop
for f in games/brinmoor share/games/brinmoor/Levels/level1.xml share/games/brinmoor/Textures/skybg2.png \
  $desktop share/metainfo/io.github.brinmoor.brinmoor.metainfo.xml share/man/man6/brinmoor.6.gz \
  share/doc/brinmoor/copyright share/doc/brinmoor/changelog.gz \
  share/locale/de/LC_MESSAGES/brinmoor.mo share/locale/fr/LC_MESSAGES/brinmoor.mo \
  share/locale/es/LC_MESSAGES/brinmoor.mo; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/brinmoor.png
  [ -e "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done
for f in bin games/data share/brinmoor; do
  [ -e "$prefix/$f" ] && fail "$f was installed: the game goes to games/, its content to share/games/brinmoor"
done
grep -q '^Exec=brinmoor$' "$prefix/$desktop" || fail "the desktop entry does not start brinmoor"
grep -q '^Icon=brinmoor$' "$prefix/$desktop" || fail "the desktop entry names no icon"

# Away from the build tree, so nothing but the installed layout can help.
cd "$work"
version=$("$prefix/games/brinmoor" --version) || fail "--version failed"
[[ "$version" == "brinmoor "* ]] || fail "--version printed: $version"
# The installed game finds its catalogues in share/locale (the run it is
# given does not exist, so it stops right after choosing its language).
said=$("$prefix/games/brinmoor" --lang de --replay "$work/none.run" 2>&1)
[[ "$said" != *"no catalogue"* ]] || fail "the installed game finds no German catalogue: $said"
said=$("$prefix/games/brinmoor" --lang sv --replay "$work/none.run" 2>&1)
[[ "$said" == *"no catalogue"* ]] || fail "a language without a catalogue went unremarked: $said"

# The installed game in a window, with a home of its own for best scores.
mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME= "$here/../window/window_test.sh" play "$prefix/games/brinmoor" "$probe" \
  >"$work/play.log" 2>&1 || fail "the installed game did not play: $(cat "$work/play.log")"
if grep -E "Couldn't load|Could not load|No data folder|cannot be played" "$work/play.log"; then
  fail "the installed game did not find all of its content"
fi
[ -d "$work/home/.local/share/brinmoor" ] || fail "no best-score folder under the player's home"
echo "ok: installed under a temporary prefix, found its content and played"
