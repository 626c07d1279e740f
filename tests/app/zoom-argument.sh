#!/usr/bin/env bash
# Starts the demo with a size on its command line, in a configuration folder
# of its own, and quits it at its first paint: a wrong --zoom is told on
# standard error and the window opens at the size kept in the settings; a
# right one is taken in silence and not kept.
# Usage: zoom-argument.sh DEMO
set -euo pipefail
demo=$1

# The editor needs a display to start on: without one the test is skipped.
[ -n "${DISPLAY:-}" ] || { echo "needs a display"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config VORLO_QUIT_AT_FIRST_PAINT=1
settings=$XDG_CONFIG_HOME/vorlo-control-center/vorlo-control-center.settings
mkdir -p "$(dirname "$settings")"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="editorSize" val="175"/>\n</PROPERTIES>\n' >"$settings"
cp "$settings" "$scratch/kept"

run() { timeout 60 "$demo" "$@" 2>"$scratch/stderr" >/dev/null; cat "$scratch/stderr"; }

said=$(run --zoom 130)
expected="vorlo-control-center-demo: --zoom 130 is not a size of the editor: the sizes are 100, 125, 150, 175 and 200 (percent); the window opens at 175%"
[[ "$said" == *"$expected"* ]] || { echo "expected on standard error: $expected" >&2; echo "got: $said" >&2; exit 1; }

said=$(run --zoom big)
[[ "$said" == *"--zoom big is not a number"* ]] || { echo "a word for a size went unremarked: $said" >&2; exit 1; }

said=$(run --zoom 150)
[[ "$said" != *"--zoom"* ]] || { echo "a right size was refused: $said" >&2; exit 1; }
cmp -s "$settings" "$scratch/kept" || { echo "the command line's size was kept" >&2; cat "$settings" >&2; exit 1; }
echo "a wrong --zoom is told, and the size kept is used"
