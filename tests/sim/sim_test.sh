#!/usr/bin/env bash
# brinmoor-sim from the outside: its exit statuses, its messages, the committed
# replay of each level, and traces that rerun byte for byte.
# Usage: sim_test.sh MODE SIM SOURCE_DIR [REPLAY]   (MODE: replay, rerun, bad-script, options, journey, banners)   (REPLAY: for "replay", a file
#        under tests/replays/; level1.txt when not given)
#        sim_test.sh run SIM SOURCE_DIR GAME         (the run a win leaves, replayed;
#        GAME's --replay refusing what is not a run, before any window opens)
set -euo pipefail
mode=$1
sim=$2
source_dir=$3
replay=${4:-level1.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the simulator; sets $status, $out and $err.
run_sim() {
  set +e
  "$sim" "$@" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

case $mode in
  replay)
    # The autopilot's run: the level completed, then back on the title menu.
    script="$source_dir/tests/replays/$replay"
    run_sim --input "$script" --until menu-return --trace "$work/trace"
    [ "$status" = 0 ] || fail "the replay ended with status $status: $err"
    # A script that names its level plays that level from its first frame,
    # and every frame of the level says which one it is.
    level=$(sed -nE 's/^level +([^ #]+).*/\1/p' "$script")
    if [ -n "$level" ]; then
      title=$(sed -nE 's:.*<TITLE>(.*)</TITLE>.*:\1:p' "$source_dir/bin/data/Levels/$level" | head -n 1)
      head -n 1 "$work/trace" | grep -q '"phase":"intro","level":"'"$title"'"' ||
        fail "the first frame is not $title's intro: $(head -n 1 "$work/trace")"
      grep -q '"type":"level-complete"' "$work/trace" || fail "$title was not completed"
      if grep -E '"phase":"(intro|play)"' "$work/trace" | grep -vq '"level":"'"$title"'"'; then
        fail "a frame of the level names another level"
      fi
    fi
    grep -q '"type":"level-complete"' "$work/trace" || fail "no level-complete in the trace"
    grep -q '"type":"menu-return"' "$work/trace" || fail "no menu-return in the trace"
    last=$(tail -n 1 <<<"$err")
    [[ $last == *"phase menu"*"level completed"* ]] || fail "summary: $last"
    if grep -q '"type":"respawn"' "$work/trace"; then fail "the replay melted the snowflake"; fi
    ;;
  rerun)
    # Two runs of one script (a replay cut short in play) trace the same bytes.
    script="$source_dir/tests/replays/level1.txt"
    run_sim --input "$script" --frames 1500 --trace "$work/a"
    [ "$status" = 0 ] || fail "first run: $err"
    "$sim" --input - --frames 1500 --trace - <"$script" >"$work/b" 2>/dev/null || fail "second run"
    [ "$(wc -l <"$work/a")" = 1500 ] || fail "expected 1500 trace lines"
    cmp "$work/a" "$work/b" || fail "the traces differ"
    ;;
  bad-script)
    # Each bad script stops the run before it starts, naming the line.
    check_bad() {
      printf '%b' "$1" >"$work/script"
      run_sim --input "$work/script"
      [ "$status" = 2 ] || fail "status $status for $(printf '%q' "$1")"
      [[ $err == *"script:$2: "* ]] || fail "message for line $2: $err"
      [ -z "$out" ] || fail "nothing should be run or traced: $out"
    }
    check_bad '2 key 13\n3 wiggle\n' 2
    check_bad '# a comment\n\n5 press 10\n' 3
    check_bad '1000000000 key 13\n' 1
    check_bad '2147483648 release\n' 1
    check_bad '5 key 13\n4 keyup 13\n' 2
    check_bad 'level level2.xml\nlevel level3.xml\n' 2
    check_bad '2 key 13\nlevel level2.xml\n' 2
    check_bad '# header\nlevel\n' 2
    check_bad 'level level2.xml extra\n' 1
    run_sim --input "$work/missing-script"
    [ "$status" = 2 ] || fail "a missing script gave status $status"
    # A level nobody has: one line, status 2, whether the script or the option names it.
    for how in script option; do
      if [ $how = script ]; then
        printf 'level Atlantis\n5 key 13\n' >"$work/script"
        run_sim --input "$work/script"
      else
        run_sim --level ../level1.xml --frames 5
      fi
      [ "$status" = 2 ] || fail "an unknown level ($how) gave status $status"
      [ "$(wc -l <<<"$err")" = 1 ] && [[ $err == *"no level is called"* ]] || fail "unknown level ($how): $err"
      [ -z "$out" ] || fail "nothing should be run or traced: $out"
    done
    ;;
  options)
    run_sim --help
    [ "$status" = 0 ] && [[ $out == Usage:* ]] || fail "--help: $status $out"
    run_sim --frames
    [ "$status" = 2 ] && [[ $err == *"--frames needs a value"* ]] || fail "--frames without a value: $err"
    run_sim --until nowhere
    [ "$status" = 2 ] || fail "--until nowhere gave status $status"
    run_sim --bogus
    [ "$status" = 2 ] && [[ $err == *"unknown option: --bogus"* ]] || fail "unknown option: $err"
    # The title menu alone never reaches play: status 1, with the summary.
    run_sim --frames 30 --until play
    [ "$status" = 1 ] || fail "--until play on the menu gave status $status"
    [[ $(tail -n 1 <<<"$err") == "brinmoor-sim: 30 frames, phase menu"* ]] || fail "summary: $err"
    # --level takes a file or a title and starts at its intro; it wins over
    # the script's own level line.
    printf 'level level2.xml\n' >"$work/script"
    for name in level3.xml Moonmere; do
      run_sim --level "$name" --input "$work/script" --frames 3 --trace "$work/trace"
      [ "$status" = 0 ] || fail "--level $name gave status $status: $err"
      [ "$(grep -c '"phase":"intro","level":"Moonmere"' "$work/trace")" = 3 ] ||
        fail "--level $name: $(head -n 1 "$work/trace")"
    done
    # A data folder with nothing in it: messages, the menu, and a normal end.
    mkdir -p "$work/empty"
    run_sim --data "$work/empty" --input "$source_dir/tests/replays/level1.txt" --frames 100
    [ "$status" = 0 ] || fail "an empty data folder gave status $status: $err"
    ;;
  run)
    game=$4
    # A win kept in a player folder leaves the level's best run, which
    # replays to the same score and the same end.
    run_sim --input "$source_dir/tests/replays/level1.txt" --until level-complete --player-folder "$work/player"
    [ "$status" = 0 ] || fail "the win ended with status $status: $err"
    score=$(tail -n 1 <<<"$err" | sed -nE 's/.*, score ([0-9]+), level completed.*/\1/p')
    [ -n "$score" ] || fail "no completed level in: $(tail -n 1 <<<"$err")"
    kept="$work/player/Snowdrift.run"
    [ -f "$kept" ] || fail "no best run in the player folder: $(ls "$work/player")"
    head -n 3 "$kept" | tr '\n' ' ' | grep -qE '^level level1\.xml digest [0-9a-f]{16} version [0-9.]+ $' ||
      fail "the run's header: $(head -n 3 "$kept")"
    run_sim --input "$kept" --until level-complete
    [ "$status" = 0 ] || fail "the kept run ended with status $status: $err"
    [[ $(tail -n 1 <<<"$err") == *", score $score, level completed"* ]] ||
      fail "the kept run did not replay to score $score: $(tail -n 1 <<<"$err")"
    [[ $err != *"has changed"* ]] || fail "a fresh run was taken for a stale one: $err"
    # A run of a level file that has changed since is still played, with a warning.
    sed -E 's/^digest .*/digest 0000000000000000/' "$kept" >"$work/stale.run"
    run_sim --input "$work/stale.run" --frames 10
    [ "$status" = 0 ] && [[ $err == *"level1.xml has changed since the run was recorded"* ]] ||
      fail "a stale run: $status $err"
    # The game refuses what it cannot watch in one line, with status 2.
    printf 'not a run\n' >"$work/garbage.run"
    printf 'level level1.xml\n2 key 13\n' >"$work/nodigest.run"
    sed -E 's/^level .*/level level9.xml/' "$kept" >"$work/nolevel.run"
    for bad in "$work/missing.run" "$work/garbage.run" "$work/nodigest.run" "$work/nolevel.run" "$work/stale.run"; do
      set +e
      said=$("$game" --replay "$bad" 2>&1)
      status=$?
      set -e
      [ "$status" = 2 ] || fail "--replay $(basename "$bad") gave status $status: $said"
      [ "$(wc -l <<<"$said")" = 1 ] && [[ $said == "brinmoor: "*"$(basename "$bad")"* ]] ||
        fail "--replay $(basename "$bad") said: $said"
    done
    ;;
  journey)
    # "Play" goes on with the journey: with the first level finished in the
    # player's folder it starts the second, and with every level finished it
    # opens the level select.
    mkdir "$work/player"
    printf 'Snowdrift\n' >"$work/player/progress"
    printf '2 key 13\n3 keyup 13\n' >"$work/play.txt"
    run_sim --input "$work/play.txt" --frames 5 --trace - --player-folder "$work/player"
    [ "$status" = 0 ] || fail "Play with Snowdrift finished ended with status $status: $err"
    [[ $(tail -n 1 <<<"$out") == *'"level":"Duskwood"'* ]] ||
      fail "Play with Snowdrift finished did not start Duskwood: $(tail -n 1 <<<"$out")"
    printf '%s\n' Snowdrift Duskwood Moonmere Skyreach Lanternfold >"$work/player/progress"
    run_sim --input "$work/play.txt" --frames 5 --trace - --player-folder "$work/player"
    [[ $(tail -n 1 <<<"$out") == *'"screens":["LevelSelectScreen"]'* ]] ||
      fail "Play with the journey done did not open the level select: $(tail -n 1 <<<"$out")"
    ;;
  banners)
    # The hints a script names show as banners and the others stop the
    # level, whatever the player's folder says was seen.
    mkdir "$work/player"
    printf '1 Snowdrift\n2 Snowdrift\n3 Snowdrift\n' >"$work/player/hints"
    { echo "banners 1 3"; cat "$source_dir/tests/replays/level1.txt"; } >"$work/banners.txt"
    run_sim --input "$work/banners.txt" --frames 2456 --trace - --player-folder "$work/player"
    [ "$status" = 0 ] || fail "the run with banners ended with status $status: $err"
    said=$(grep -o '"type":"\(overlay\|banner\)","text":"[^"]*"' <<<"$out" | tr '\n' '|')
    [ "$said" = '"type":"banner","text":"Tap the screen"|"type":"overlay","text":"Avoid Hot Obstacles"|"type":"banner","text":"Cool Down on the Cube"|' ] ||
      fail "the hints showed as: $said"
    [ "$(cat "$work/player/hints")" = "$(printf '1 Snowdrift\n2 Snowdrift\n3 Snowdrift')" ] ||
      fail "the script changed the player's seen hints: $(cat "$work/player/hints")"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "sim $mode: ok"
