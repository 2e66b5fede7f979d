#!/usr/bin/env bash
# A virtual pad plays the real game in a real window (padplay: A chooses
# Play, the stick aims, A pushes, Start pauses and goes on), then the
# simulator replays the run the game recorded: the snowflake must be where
# the window's game had it after every frame of play, so the pad's push was
# an ordinary press at the marker's point.
# Usage: pad_test.sh PADPLAY BRINMOOR-SIM   (starts its own Xvfb)
set -u
padplay=$1 sim=$2
if [ -z "${WINDOW_TEST_OWN_DISPLAY:-}" ]; then
  WINDOW_TEST_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
# The virtual display has no window manager to hand the window the focus,
# and SDL holds back pad events from a window without it.
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
fail() { echo "FAIL: $*"; exit 1; }

"$padplay" "$work/run.txt" || fail "the pad did not play (status $?)"
grep -q ' press ' "$work/run.txt" || fail "the run holds no press"
last=$(awk '$2 == "at" { f = $1 } END { print f }' "$work/run.txt")
[ -n "$last" ] || fail "the run holds no positions"
"$sim" --input "$work/run.txt" --frames "$last" --trace "$work/trace" 2>"$work/err" || fail "the replay failed: $(cat "$work/err")"
# Frame, x and y from each: the run's path and the replay's trace.
awk '$2 == "at" { print $1, $3, $4 }' "$work/run.txt" >"$work/path"
sed -nE 's/^\{"frame":([0-9]+),.*"x":(-?[0-9]+),"y":(-?[0-9]+),.*/\1 \2 \3/p' "$work/trace" >"$work/replayed"
checked=0
while read -r frame x y; do
  got=$(awk -v f="$frame" '$1 == f { print $2, $3 }' "$work/replayed")
  [ "$got" = "$x $y" ] || fail "frame $frame: the window had the snowflake at $x $y, the replay at ${got:-nothing}"
  checked=$((checked + 1))
done <"$work/path"
echo "ok: the pad played and its run replays the same $checked positions"
