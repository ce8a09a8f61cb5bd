#!/usr/bin/env bash
# Starts the game along its ways out (a played session that quits, the "cannot start" path, a screenshot,
# and in a real X window under Xvfb a session that quits and one stopped by SIGTERM once its window shows)
# and fails when an exit code is not the expected one or a sanitizer spoke while it went.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
failed=0
run() {
  local expected="$1" name="$2"
  shift 2
  "$@" >"$work/$name.log" 2>&1
  local rc=$?
  if [ "$rc" -ne "$expected" ] || grep -q "Sanitizer" "$work/$name.log"; then
    echo "$name: exit $rc (expected $expected)"
    cat "$work/$name.log"
    failed=1
  fi
}
run 0 play "$game" --software --frames 30
run 1 cannot-start env SOULSTAIR_DATA="$work/no-such-folder" "$game" --software --frames 30
run 0 screenshot "$game" --screenshot "$work/shot.png" --frames 3

# In a real window the system's libraries come in (X11, its input method, D-Bus): only leaks inside those,
# named by library in tests/lsan.supp, are forgiven. SIGTERM is the system's way to end the game (a logout):
# it ends like a closed window, the settings flushed, with exit code 0.
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "window: skipped (xvfb-run and xdotool are not installed; scripts/setup installs them)"
  [ "${CI:-}" = true ] && failed=1
  exit "$failed"
fi
# The game started in the background, then ended by SIGTERM once its window shows.
sigterm='"$game" --software --size 1280x720 & pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name Soulstair >/dev/null
  kill -TERM "$pid"; wait "$pid"'
export game
run 0 window-frames xvfb-run -a -s "-screen 0 1280x720x24" env SDL_VIDEODRIVER=x11 "$game" --software --frames 30
run 0 window-sigterm xvfb-run -a -s "-screen 0 1280x720x24" env SDL_VIDEODRIVER=x11 bash -c "$sigterm"
exit "$failed"
