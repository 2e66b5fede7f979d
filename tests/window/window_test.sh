#!/usr/bin/env bash
# Runs the real game in a real window and checks it: size and title, that it
# keeps running and drawing, the background of a frame, and a clean exit with
# status 0 when the window is closed or the process gets a stop signal.
# "play" also presses Enter on the title menu and checks that the intro
# replaces it; screenshots of both land in $WINDOW_SHOTS when it is set.
# Usage: window_test.sh close|sigterm|sigint|play GAME XPROBE
# Starts its own Xvfb when there is no display.
set -u
how=$1 game=$2 probe=$3
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; kill -9 "$pid" 2>/dev/null; exit 1; }

"$game" &
pid=$!
size=$("$probe" size Brinmoor) || fail "no window titled Brinmoor appeared"
[ "$size" = "960x640" ] || fail "window is $size, expected 960x640"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the game stopped by itself"
# The title menu paints most of the window; without content the window
# shows the white background. Either way the frame must not be black.
black=$("$probe" color 0 0 0 Brinmoor)
[ "$black" -lt 50 ] || fail "$black% of the window is black: nothing was drawn"
if [ -n "${EXPECT_BACKGROUND:-}" ]; then
  share=$("$probe" color $EXPECT_BACKGROUND Brinmoor)
  [ "$share" -ge "${EXPECT_SHARE:-90}" ] || fail "only $share% of the window shows the expected colour"
fi
# The entry column of the title menu: white labels on the sky.
labels="630 340 140 130"
shot() { [ -n "${WINDOW_SHOTS:-}" ] && mkdir -p "$WINDOW_SHOTS" && "$probe" shot "$WINDOW_SHOTS/$1.ppm" Brinmoor; true; }
if [ "$how" = play ]; then
  shot menu
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -ge 5 ] || fail "no menu entries where the title menu shows them ($white% white)"
  command -v xdotool >/dev/null || fail "xdotool is needed to press keys"
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  sleep 0.3
  xdotool key --delay 100 Return
  sleep 2
  shot intro
  kill -0 "$pid" 2>/dev/null || fail "the game stopped after Enter on Play"
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -lt 2 ] || fail "the title menu is still shown after Enter ($white% white)"
  how=close
fi
case "$how" in
  close) "$probe" close Brinmoor || fail "could not ask the window to close" ;;
  sigterm) kill -TERM "$pid" ;;
  sigint) kill -INT "$pid" ;;
  *) fail "unknown way to stop: $how" ;;
esac
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not exit within 5 seconds after $how"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after $how"
echo "ok: window 960x640 titled Brinmoor, drew frames, exited with 0 after $how"
