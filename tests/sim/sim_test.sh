#!/usr/bin/env bash
# brinmoor-sim from the outside: its exit statuses, its messages, the committed
# replay of each level, and traces that rerun byte for byte.
# Usage: sim_test.sh MODE SIM SOURCE_DIR [REPLAY]   (REPLAY: for "replay", a file
#        under tests/replays/; level1.txt when not given)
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
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "sim $mode: ok"
