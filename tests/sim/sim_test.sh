#!/usr/bin/env bash
# brinmoor-sim from the outside: its exit statuses, its messages, a committed
# replay of the first level, and traces that rerun byte for byte.
# Usage: sim_test.sh MODE SIM SOURCE_DIR
set -euo pipefail
mode=$1
sim=$2
source_dir=$3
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
    run_sim --input "$source_dir/tests/replays/level1.txt" --until menu-return --trace "$work/trace"
    [ "$status" = 0 ] || fail "the replay ended with status $status: $err"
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
    run_sim --input "$work/missing-script"
    [ "$status" = 2 ] || fail "a missing script gave status $status"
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
