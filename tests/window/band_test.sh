#!/usr/bin/env bash
# The bottom of the picture in a real window: the simulator shows Snowdrift
# in an SDL window with no taps and its hints as banners (nothing stops the
# level), from a start moved (in a copy of the data) to where the snowflake
# drops into a hollow and rests low in the level, with the view reaching 51
# rows into the level's last tile row. The picture's bottom rows must then be
# drawn, not the flat clear colour of a tile row left out (the view once
# counted its share of tiles and missed that row). The wait is for the trace
# to show the snowflake at rest, never a fixed time.
# Usage: band_test.sh SIM XPROBE   (starts its own Xvfb when there is no display)
set -u
sim=$1 probe=$2
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

data=$(cd "$(dirname "$0")/../../bin/data" && pwd)
cp -r "$data" "$work/data"
sed -i -z -E 's#<STARTPOINT>[[:space:]]*<X>[0-9]+</X>[[:space:]]*<Y>[0-9]+</Y>#<STARTPOINT><X>2700</X><Y>1000</Y>#' \
  "$work/data/Levels/level1.xml"
grep -q '<STARTPOINT><X>2700</X><Y>1000</Y>' "$work/data/Levels/level1.xml" || fail "the start was not moved"
printf 'level level1.xml\nopening none\nbanners 1 2 3\n' >"$work/rest.txt"
"$sim" --window --data "$work/data" --input "$work/rest.txt" --frames 100000 --trace "$work/trace" \
  >"$work/said" 2>&1 &
pid=$!
"$probe" size Brinmoor >/dev/null || fail "no window titled Brinmoor appeared"

# At rest: the same place for the last 60 frames the trace holds, in play.
at_rest() {
  awk -F'"x":|,"y":|,"mx"' '/"phase":"play"/ { k = $2 " " $3; n = (k == p) ? n + 1 : 0; p = k }
    END { exit !(n >= 60) }' "$work/trace" 2>/dev/null
}
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || fail "the simulator stopped: $(tail -n 3 "$work/said")"
  at_rest && break
  sleep 0.2
done
at_rest || fail "the snowflake never came to rest"
where=$(tail -n 1 "$work/trace" | grep -o '"x":[-0-9]*,"y":[-0-9]*')
# Resting this low, the view reaches into the tiles' last row (from 1500).
y=$(sed -E 's/.*"y":(-?[0-9]+)/\1/' <<<"$where")
[ "$y" -ge 1180 ] || fail "the snowflake rests at $where, too high for the view to reach the last tile row"
if [ -n "${WINDOW_SHOTS:-}" ]; then mkdir -p "$WINDOW_SHOTS" && "$probe" shot "$WINDOW_SHOTS/band.ppm" Brinmoor; fi
# A left-out row shows the window's white clear colour (with a few stars over
# it); the level's own picture is never that flat, even where it is plainest.
for rows in "0 590 960 50" "0 620 960 20"; do
  # shellcheck disable=SC2086
  flat=$("$probe" commonest $rows Brinmoor)
  # shellcheck disable=SC2086
  white=$("$probe" color 255 255 255 $rows Brinmoor)
  [ "$flat" -ge 0 ] && [ "$flat" -lt 95 ] && [ "$white" -lt 50 ] ||
    fail "the rows $rows at the bottom are $flat% one colour, $white% white (snowflake at $where)"
  echo "rows $rows: $flat% one colour, $white% white"
done
echo "band: the bottom rows are drawn (snowflake at rest at $where)"
