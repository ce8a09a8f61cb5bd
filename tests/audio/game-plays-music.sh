#!/usr/bin/env bash
# Plays the game for a few seconds on SDL's disk audio driver, which writes what would be heard to a file,
# and fails when that file is silence: on a fresh data folder (the menu's music) and in a new run (the
# floor's). Without any sound device the game still runs, silently, and says so once.
set -uo pipefail
game="$1"
seconds="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk HOME="$work/home"
mkdir -p "$HOME"
failed=0

# Loudest sample and mean level of signed 16-bit samples.
levels() { od -An -v -t d2 "$1" | awk '{for (i = 1; i <= NF; i++) {v = $i < 0 ? -$i : $i; if (v > p) p = v; s += v; n++}}
                                          END {printf "%d %d\n", p, n ? s / n : 0}'; }

check() {
  local name="$1" track="$2"
  shift 2
  rm -rf "$work/data"
  XDG_DATA_HOME="$work/data" SDL_DISKAUDIOFILE="$work/$name.raw" "$game" --software --quit-after "$seconds" "$@" \
    >"$work/$name.log" 2>&1
  local rc=$? peak mean
  read -r peak mean < <(levels "$work/$name.raw")
  echo "$name: exit $rc, $(stat -c %s "$work/$name.raw") bytes, peak $peak, mean $mean"
  # Audible: peaks above -30 dB and a mean level well above dither.
  if [ "$rc" -ne 0 ] || [ "$peak" -lt 1000 ] || [ "$mean" -lt 100 ]; then
    echo "$name: silent or failed"; cat "$work/$name.log"; failed=1
  fi
  if ! grep -q "music: $track" "$work/$name.log"; then
    echo "$name: the music played is not $track"; cat "$work/$name.log"; failed=1
  fi
}

check fresh song18.mp3
check new-run BGM.mp3 --new-run

# No device at all: it plays on, silent, and says so in one line.
rm -rf "$work/data"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=no-such-driver "$game" --software --quit-after 1 >"$work/none.log" 2>&1
rc=$?
lines=$(grep -c "no sound device" "$work/none.log")
if [ "$rc" -ne 0 ] || [ "$lines" -ne 1 ]; then
  echo "no device: exit $rc, $lines lines about it"; cat "$work/none.log"; failed=1
fi
exit "$failed"
