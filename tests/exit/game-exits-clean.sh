#!/usr/bin/env bash
# Starts the game along its three ways out (a played session that quits, the "cannot start" path, a
# screenshot) and fails when an exit code is not the expected one or a sanitizer spoke while it went.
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
exit "$failed"
