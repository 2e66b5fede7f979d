#!/usr/bin/env bash
# Without --server the real game opens no network socket at all, even with
# a run left waiting in the player's folder by an earlier game that had one;
# with --server the same folder's run goes to that server at start. Both
# runs of the game are watched with strace: the check that finds no
# AF_INET socket in the first is shown to find one in the second.
# Usage: offline_test.sh GAME XPROBE
set -u
game=$1 probe=$2
if [ -z "${OFFLINE_TEST_OWN_DISPLAY:-}" ] && [ -z "${DISPLAY:-}" ]; then
  OFFLINE_TEST_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
command -v strace >/dev/null || { echo "FAIL: strace is needed (scripts/deps installs it)"; exit 1; }
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/brinmoor"

# A listener on 127.0.0.1 that notes each connection in a file.
python3 - "$work" <<'PY' &
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(8)
open(sys.argv[1] + "/port.tmp", "w").write(str(s.getsockname()[1]))
import os
os.rename(sys.argv[1] + "/port.tmp", sys.argv[1] + "/port")
while True:
    c, _ = s.accept()
    with open(sys.argv[1] + "/connections", "a") as f:
        f.write("connected\n")
    c.close()
PY
pids+=($!)
for _ in $(seq 1 100); do [ -f "$work/port" ] && break; sleep 0.1; done
[ -f "$work/port" ] || fail "the listener did not start"
server=http://127.0.0.1:$(cat "$work/port")
# A run an earlier game could not send.
cat >"$XDG_DATA_HOME/brinmoor/unsent-runs" <<JSON
[{"server": "$server", "name": "Ada", "level": "Snowdrift",
  "run": "level level1.xml\ndigest 0123456789abcdef\nversion 1.0.0\n2 key 13\n"}]
JSON

# Runs the game under strace until the window has drawn the title menu and
# `$1` holds, then closes it; its socket calls land in $work/$2.
play() {
  local until=$1 log=$2
  shift 2
  strace -f -qq -e trace=socket,connect -o "$work/$log" "$game" "$@" >"$work/$log.out" 2>&1 &
  local pid=$!
  pids+=($pid)
  "$probe" size Brinmoor >/dev/null || fail "no window titled Brinmoor appeared ($log)"
  for _ in $(seq 1 300); do
    black=$("$probe" color 0 0 0 Brinmoor)
    [ "$black" -lt 50 ] && eval "$until" && break
    sleep 0.1
  done
  [ "$black" -lt 50 ] || fail "the game drew nothing ($log)"
  "$probe" close Brinmoor || fail "could not close the window ($log)"
  wait "$pid"
}

# With the server named, the waiting run goes to it.
play '[ -s "$work/connections" ]' with-server --server "$server" --player Ada
[ -s "$work/connections" ] || fail "with --server the waiting run was not sent"
grep -qE 'socket\(AF_INET6?,' "$work/with-server" || fail "strace saw no network socket with --server"

# Without it, nothing: no connection, no network socket from start to close,
# and the waiting run left as it was.
rm -f "$work/connections"
cp "$XDG_DATA_HOME/brinmoor/unsent-runs" "$work/unsent-before"
play 'true' without-server
[ ! -e "$work/connections" ] || fail "without --server the game connected to the server"
if grep -E 'socket\(AF_INET6?,' "$work/without-server"; then
  fail "without --server the game opened a network socket"
fi
cmp -s "$work/unsent-before" "$XDG_DATA_HOME/brinmoor/unsent-runs" || fail "without --server the waiting run was touched"
echo "ok: no network socket without --server; the waiting run went out with it"
