#!/usr/bin/env bash
# The game's fingerprint: a run's trace must match the committed one field for
# field, frame by frame. Only "screens" and "level" are left out: the first
# names the screen classes, which may be renamed without changing what a
# player sees; the second names the level, which the replay already decides.
# With --ghost-from WIN, the script WIN is played first into a player folder
# of the run's own, leaving a best run of its level, and the traced run then
# plays beside that run's ghost: the trace must not change by one byte.
# With --speed PERCENT the run is played at that share of the game's pace:
# the same frames, so the same trace.
# Usage: trace_guard.sh SIM INPUT REFERENCE.gz FRAMES
#        trace_guard.sh --speed PERCENT SIM INPUT REFERENCE.gz FRAMES
#        trace_guard.sh --ghost-from WIN SIM INPUT REFERENCE.gz FRAMES
#        trace_guard.sh --record SIM INPUT REFERENCE.gz FRAMES   (writes the reference)
set -euo pipefail
record=0
ghost=""
if [ "${1:-}" = "--record" ]; then
  record=1
  shift
fi
speed=()
if [ "${1:-}" = "--speed" ]; then
  speed=(--speed "$2")
  shift 2
fi
if [ "${1:-}" = "--ghost-from" ]; then
  ghost=$2
  shift 2
fi
sim=$1
input=$2
reference=$3
frames=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

player=()
if [ -n "$ghost" ]; then
  mkdir "$work/player"
  "$sim" --input "$ghost" --until level-complete --player-folder "$work/player" >/dev/null 2>&1
  if ! ls "$work/player"/*.run >/dev/null 2>&1; then
    echo "FAIL: $ghost left no best run to race" >&2
    exit 1
  fi
  # The win also finished its level, and "Play" would go on to the next one:
  # the traced run races the ghost of the level it plays again.
  rm -f "$work/player/progress"
  player=(--player-folder "$work/player")
fi
"$sim" --input "$input" --frames "$frames" --trace "$work/trace" "${player[@]}" "${speed[@]}" >"$work/said"
if [ -n "$ghost" ] && grep -q "^Ghost:" "$work/said"; then
  echo "FAIL: the ghost was refused: $(grep '^Ghost:' "$work/said")" >&2
  exit 1
fi
sed -E -e 's/"screens":\[[^]]*\],//' -e 's/,"level":("([^"\\]|\\.)*"|null)//' "$work/trace" >"$work/now"
if [ $record -eq 1 ]; then
  gzip -9 -n -c "$work/now" >"$reference"
  echo "recorded $(wc -l <"$work/now") frames into $reference"
  exit 0
fi
gzip -d -c "$reference" >"$work/then"
if cmp -s "$work/then" "$work/now"; then
  echo "$(wc -l <"$work/now") frames as recorded"
  exit 0
fi
line=$( (cmp "$work/then" "$work/now" 2>&1 || true) | sed -nE 's/.* line ([0-9]+).*/\1/p')
if [ -z "$line" ]; then
  echo "FAIL: the trace ends differently from the recorded one ($(wc -l <"$work/then") frames recorded, $(wc -l <"$work/now") now)" >&2
  exit 1
fi
echo "FAIL: frame $line differs from the recorded trace ($input)" >&2
echo "  recorded: $(sed -n "${line}p" "$work/then")" >&2
echo "  now:      $(sed -n "${line}p" "$work/now")" >&2
exit 1
