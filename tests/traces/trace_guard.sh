#!/usr/bin/env bash
# The game's fingerprint: a run's trace must match the committed one field for
# field, frame by frame. Only "screens" and "level" are left out: the first
# names the screen classes, which may be renamed without changing what a
# player sees; the second names the level, which the replay already decides.
# Usage: trace_guard.sh SIM INPUT REFERENCE.gz FRAMES
#        trace_guard.sh --record SIM INPUT REFERENCE.gz FRAMES   (writes the reference)
set -euo pipefail
record=0
if [ "${1:-}" = "--record" ]; then
  record=1
  shift
fi
sim=$1
input=$2
reference=$3
frames=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

"$sim" --input "$input" --frames "$frames" --trace "$work/trace" >/dev/null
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
