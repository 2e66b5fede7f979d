#!/usr/bin/env bash
# Runs the real game in a real window and checks it: size and title, that it
# keeps running and drawing, the background of a frame, and a clean exit with
# status 0 when the window is closed or the process gets a stop signal.
# "play" also presses Enter on the title menu and checks that the intro
# replaces it; screenshots of both land in $WINDOW_SHOTS when it is set.
# "quick" goes on from there with plain clicks and key taps (no hold, so a
# press and its release can fall between two frames): it skips the intro with
# Space, waits for the first hint, closes it with a click, pauses with P and
# goes on with a click on Resume. Then
# it holds Shift+P (one press, however long), lets go of Shift before P (the
# next Shift+P must still count) and takes the keyboard away from the
# window, which must pause the level. It follows what the game shows through
# the word the game writes to $BRINMOOR_STATE_FILE, never through pixels.
# "resize" resizes the window and switches full screen on and off with F11,
# checking the black bars around the letterboxed picture each time.
# "fullscreen" starts the game with --fullscreen --mute, and starts a level,
# which must leave full screen as it is.
# "click" clicks "Play" with the mouse, one plain click, and checks that the
# intro replaces the title menu.
# "arrows" moves the title menu and the level select with plain Up and Down
# taps, then chooses "Exit" and expects the game to end with status 0.
# "remap" gives the pause another key on the Options screen (X), then plays:
# P no longer pauses, X does and resumes.
# "typed" types a leaderboard server's address into its row on the Options
# screen with plain xdotool typing (Shift for the colon, as a player types
# it): the address is kept as typed.
# Usage: window_test.sh close|sigterm|sigint|play|click|quick|resize|fullscreen|arrows|remap|typed GAME XPROBE
# Starts its own Xvfb when there is no display.
set -u
how=$1 game=$2 probe=$3
# Resizing and full screen are checked against a screen of known size, so
# those two always get a display of their own.
if [ -z "${WINDOW_TEST_OWN_DISPLAY:-}" ] &&
  { [ -z "${DISPLAY:-}" ] || [ "$how" = resize ] || [ "$how" = fullscreen ]; }; then
  WINDOW_TEST_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
# The game makes its best-score folder at start; a test run keeps it out of
# the tester's home unless the caller chose where it goes.
# Folders of the test's own, removed at its end.
own=()
trap 'rm -rf "${own[@]}"' EXIT
if [ -z "${XDG_DATA_HOME+set}" ]; then
  XDG_DATA_HOME=$(mktemp -d)
  export XDG_DATA_HOME
  own+=("$XDG_DATA_HOME")
fi
fail() { echo "FAIL: $*"; kill -9 "$pid" 2>/dev/null; exit 1; }
if [ "$how" = quick ] || [ "$how" = remap ] || [ "$how" = typed ] || [ "$how" = fullscreen ]; then
  state_dir=$(mktemp -d)
  own+=("$state_dir")
  export BRINMOOR_STATE_FILE="$state_dir/state"
fi

args=() expected=960x640
if [ "$how" = fullscreen ]; then
  args=(--fullscreen --mute) expected=1280x800
fi
"$game" "${args[@]}" &
pid=$!
size=$("$probe" size Brinmoor) || fail "no window titled Brinmoor appeared"
for _ in $(seq 1 20); do
  [ "$size" = "$expected" ] && break
  sleep 0.1
  size=$("$probe" size Brinmoor)
done
[ "$size" = "$expected" ] || fail "window is $size, expected $expected"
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
if [ "$how" = play ] || [ "$how" = quick ]; then
  shot menu
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -ge 5 ] || fail "no menu entries where the title menu shows them ($white% white)"
  command -v xdotool >/dev/null || fail "xdotool is needed to press keys"
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  sleep 0.3
  # A plain tap: down and up may both arrive between two frames.
  xdotool key Return
  sleep 2
  shot intro
  kill -0 "$pid" 2>/dev/null || fail "the game stopped after Enter on Play"
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -lt 2 ] || fail "the title menu is still shown after Enter ($white% white)"
fi
if [ "$how" = click ]; then
  command -v xdotool >/dev/null || fail "xdotool is needed to click"
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -ge 5 ] || fail "no menu entries where the title menu shows them ($white% white)"
  window=$(xdotool search --name '^Brinmoor$' | head -n 1)
  # "Play" is drawn from (648, 384) along its baseline; the window shows
  # the game at its own size. A plain click: press and release at once.
  xdotool mousemove --window "$window" 700 365 click 1
  sleep 2
  shot click-intro
  kill -0 "$pid" 2>/dev/null || fail "the game stopped after a click on Play"
  white=$("$probe" color 255 255 255 $labels Brinmoor)
  [ "$white" -lt 2 ] || fail "the title menu is still shown after a click on Play ($white% white)"
  how=close
fi
if [ "$how" = quick ]; then
  # Waits until the game shows `$1` ("intro", "play", "hint", "pause"), for
  # up to `$2` quarter seconds (a minute unless told); false if it never does.
  state_is() {
    for _ in $(seq 1 "${2:-240}"); do
      kill -0 "$pid" 2>/dev/null || fail "the game stopped"
      [ "$(cat "$BRINMOOR_STATE_FILE" 2>/dev/null)" = "$1" ] && return 0
      sleep 0.25
    done
    return 1
  }
  state_is intro || fail "the level's intro never started"
  # A plain Space skips the intro once it has begun; one that comes before
  # is not taken, so it is tapped again until the level plays.
  for _ in 1 2 3 4 5; do
    xdotool key space
    state_is play 8 && break
  done
  state_is play || { shot intro-after-space; fail "a plain Space did not skip the intro"; }
  # Untouched, the snowflake falls into the first hint's zone within seconds.
  state_is hint || fail "the first hint never showed"
  shot hint
  window=$(xdotool search --name '^Brinmoor$' | head -n 1)
  # Plain clicks at a point of the game's picture (the window shows it at its own size).
  click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
  # The pause panel's "Resume", the first of its four entries, centred.
  resume() { click_at 480 253; }
  click_at 480 100
  state_is play || { shot hint-after-click; fail "a plain click left the hint up"; }
  xdotool key p
  state_is pause || { shot pause; fail "a plain P did not pause"; }
  resume
  state_is play || { shot pause-after-click; fail "a plain click on Resume left the pause up"; }
  xdotool keydown shift+p
  state_is pause || { shot pause; fail "Shift+P did not pause"; }
  # Held past the display's auto-repeat delay: still one press.
  sleep 1.5
  state_is pause 1 || { shot pause-held; fail "holding P switched the pause off again"; }
  xdotool keyup shift
  xdotool keyup p
  xdotool key shift+p
  state_is play || { shot pause-after-shift-p; fail "P let go after Shift stayed held: Shift+P did not go on"; }
  "$probe" blur Brinmoor
  state_is pause || { shot blur; fail "the level did not pause when the window lost the keyboard"; }
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  # The window may see the click before it hears that the focus is back,
  # and a click that only brings the focus back is not the game's: click
  # again until the pause goes, a few times at most.
  for _ in 1 2 3; do
    resume
    state_is play 12 && break
  done
  state_is play || { shot blur-after-click; fail "a click on Resume after the focus came back left the pause up"; }
  kill -0 "$pid" 2>/dev/null || fail "the game stopped"
fi
if [ "$how" = arrows ]; then
  command -v xdotool >/dev/null || fail "xdotool is needed to press keys"
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  sleep 0.3
  # The top edge of a level-select row's gold outline, drawn on the selected row only.
  row_lit() { [ "$("$probe" color 255 214 90 130 $((104 + $1 * 104 + 4)) 700 2 Brinmoor)" -ge 80 ]; }
  wait_lit() {
    for _ in $(seq 1 80); do
      kill -0 "$pid" 2>/dev/null || fail "the game stopped"
      row_lit "$1" && return 0
      sleep 0.25
    done
    return 1
  }
  # Down, Up, Down lands on "Levels" only when both arrows move the title
  # menu: with Up ignored it would land below it, with Down ignored on "Play".
  for key in Down Up Down Return; do xdotool key "$key"; sleep 0.2; done
  wait_lit 0 || { shot arrows-levels; fail "Down, Up, Down and Enter on the title menu did not open the level select"; }
  xdotool key Down
  wait_lit 1 || { shot arrows-down; fail "Down did not move the level select to the second level"; }
  xdotool key Up
  wait_lit 0 || { shot arrows-up; fail "Up did not move the level select back to the first level"; }
  # Back on the title menu at "Levels": Up to "Play", Up again wraps to
  # "Exit", and Enter ends the game with status 0.
  xdotool key Escape
  sleep 1
  for key in Up Up Return; do xdotool key "$key"; sleep 0.2; done
  how=exit
fi
# Waits until the game shows `$1`, for up to `$2` quarter seconds.
state_is() {
  for _ in $(seq 1 "${2:-240}"); do
    kill -0 "$pid" 2>/dev/null || fail "the game stopped"
    [ "$(cat "$BRINMOOR_STATE_FILE" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.25
  done
  return 1
}
settings="$XDG_DATA_HOME/brinmoor/settings"
if [ "$how" = typed ]; then
  command -v xdotool >/dev/null || fail "xdotool is needed to type"
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  sleep 0.3
  for key in Down Down Return; do xdotool key "$key"; sleep 0.2; done
  state_is options || fail "Down, Down and Enter did not open the Options screen"
  # Up from the first row wraps to Back; the row above it is Leaderboard,
  # whose first row is the server's, typed into after Enter.
  for key in Up Up Return Return; do xdotool key "$key"; sleep 0.2; done
  xdotool type --delay 60 "http://127.0.0.1:9/Mg"
  sleep 0.2
  xdotool key Return
  for _ in $(seq 1 40); do
    grep -qx "server http://127.0.0.1:9/Mg" "$settings" 2>/dev/null && break
    sleep 0.25
  done
  grep -qx "server http://127.0.0.1:9/Mg" "$settings" 2>/dev/null ||
    { shot typed-options; fail "the typed address was not kept: $(grep server "$settings" 2>/dev/null)"; }
  for key in Escape Escape; do xdotool key "$key"; sleep 0.2; done
  state_is menu || fail "Esc twice did not go back to the title menu"
  how=close
fi
if [ "$how" = remap ]; then
  command -v xdotool >/dev/null || fail "xdotool is needed to press keys"
  xdotool windowfocus --sync "$(xdotool search --name '^Brinmoor$' | head -n 1)"
  sleep 0.3
  # "Options" is the third entry; "Controls" the ninth row, "Pause" the
  # first of its page, which then waits for a key.
  for key in Down Down Return; do xdotool key "$key"; sleep 0.2; done
  state_is options || { shot remap-menu; fail "Down, Down and Enter did not open the Options screen"; }
  for key in Down Down Down Down Down Down Down Down Return Return x; do
    xdotool key "$key"
    sleep 0.2
  done
  for _ in $(seq 1 40); do
    grep -qx "key pause X" "$settings" 2>/dev/null && break
    sleep 0.25
  done
  grep -qx "key pause X" "$settings" 2>/dev/null || { shot remap-options; fail "the Options screen did not give the pause X"; }
  shot remap-controls
  # Back to the title menu, up to "Play", and the story skipped with Space.
  for key in Escape Escape; do xdotool key "$key"; sleep 0.2; done
  state_is menu || { shot remap-back; fail "Esc twice did not go back to the title menu"; }
  shot remap-menu
  for key in Up Up Return; do xdotool key "$key"; sleep 0.2; done
  state_is intro || fail "the level's intro never started"
  for _ in 1 2 3 4 5; do
    xdotool key space
    state_is play 8 && break
  done
  state_is play || { shot remap-intro; fail "a plain Space did not skip the intro"; }
  # P then X: had P still paused, X would have resumed at once.
  xdotool key p
  sleep 0.2
  xdotool key x
  state_is pause 40 || { shot remap-play; fail "P then X left the level running: X does not pause, or P still does"; }
  shot remap-paused
  xdotool key x
  state_is play 40 || { shot remap-resume; fail "X did not resume"; }
  how=close
fi
[ "$how" = play ] || [ "$how" = quick ] && how=close
# Waits until the window has the size `$1`, then checks that the bars (two
# rectangles given as X Y W H each) are black and the picture between them is not.
letterboxed() {
  local want=$1 size
  shift
  for _ in $(seq 1 30); do
    size=$("$probe" size Brinmoor)
    [ "$size" = "$want" ] && break
    sleep 0.1
  done
  [ "$size" = "$want" ] || fail "window is $size, expected $want"
  sleep 0.5
  local bar1 bar2 picture
  bar1=$("$probe" color 0 0 0 $1 $2 $3 $4 Brinmoor)
  bar2=$("$probe" color 0 0 0 $5 $6 $7 $8 Brinmoor)
  picture=$("$probe" color 0 0 0 $9 ${10} ${11} ${12} Brinmoor)
  [ "$bar1" -ge 99 ] && [ "$bar2" -ge 99 ] || fail "at $want the bars are not black ($bar1% and $bar2%)"
  [ "$picture" -lt 50 ] || fail "at $want the picture is $picture% black"
}
if [ "$how" = resize ] || [ "$how" = fullscreen ]; then
  command -v xdotool >/dev/null || fail "xdotool is needed to resize the window"
  window=$(xdotool search --name '^Brinmoor$' | head -n 1)
  if [ "$how" = resize ]; then
    # Taller than the picture: bars of 70 above and below.
    xdotool windowsize "$window" 960 780
    letterboxed 960x780 0 0 960 70 0 710 960 70 0 70 960 640
    shot resize-tall
    xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key F11
  fi
  # Full screen on a 1280x800 screen: 1200x800, bars of 40 left and right.
  letterboxed 1280x800 0 0 40 800 1240 0 40 800 40 0 1200 800
  shot fullscreen
  if [ "$how" = fullscreen ]; then
    # A level, as it loads, asks for a window of its view's size: full
    # screen stays so, the picture letterboxed as before.
    xdotool windowfocus --sync "$window"
    xdotool key Return
    for _ in $(seq 1 240); do
      [ "$(cat "$BRINMOOR_STATE_FILE" 2>/dev/null)" = intro ] && break
      sleep 0.25
    done
    [ "$(cat "$BRINMOOR_STATE_FILE" 2>/dev/null)" = intro ] || fail "Enter in full screen started no level"
    letterboxed 1280x800 0 0 40 800 1240 0 40 800 40 0 1200 800
    shot fullscreen-level
  fi
  kill -0 "$pid" 2>/dev/null || fail "the game stopped in full screen"
  how=close
fi
case "$how" in
  exit) ;;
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
echo "ok: window $expected titled Brinmoor, drew frames, exited with 0 after $how"
