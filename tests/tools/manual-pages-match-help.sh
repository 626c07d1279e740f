#!/usr/bin/env bash
# The manual pages document what the programs' help lists, as a reader sees
# them: vorloctl's page every command, each with exactly the options that
# "vorloctl COMMAND --help" lists, and the exit codes of its overview;
# vorlo-sim-ports's page exactly the options its help lists. Every mismatch
# is named before the test fails.
# Usage: manual-pages-match-help.sh BIN_DIR MAN_DIR
set -euo pipefail
bin=$1 man=$2
mismatches=0

# The page as man shows it, without bold and tabs. Wide, so that no synopsis
# of a command is broken over two lines.
rendered() { MANWIDTH=250 man -l "$man/$1.1.gz" | col -bx; }

# One section of a rendered page: the lines under its heading.
section() { awk -v name="$1" '/^[A-Z]/ { inside = ($0 == name); next } inside'; }

# The long options a text names, sorted, one per line; --help aside, which
# every command takes and the page documents once.
options_in() { { grep -oE -- '--[a-z0-9][a-z0-9-]*' || true; } | grep -vx -- '--help' | sort -u; }

# The options listed in a help's option lines ("  --memory N  The ...").
listed_options() { { grep -E '^ +(-[a-zA-Z], ?)?--' || true; } | sed -E 's/^ +(-[a-zA-Z], ?)?(--[^ =,]+).*/\2/' | options_in; }

differs() {
  local what=$1 help=$2 page=$3
  [ "$help" = "$page" ] && return 0
  echo "$what: the help lists [$(paste -sd" " <<<"$help")], the page [$(paste -sd" " <<<"$page")]" >&2
  mismatches=$((mismatches + 1))
}

# vorloctl: each command an entry of COMMANDS, its synopsis at the entry's
# indent and its own options below it.
page=$(rendered vorloctl)
commands=$(section COMMANDS <<<"$page")
overview=$("$bin/vorloctl" --help)
for command in $(awk '/^Commands:/ { inside = 1; next } /^$/ { inside = 0 } inside { print $1 }' <<<"$overview"); do
  entry=$(awk -v name="$command" '/^       [a-z]/ { inside = ($1 == name) } inside' <<<"$commands")
  if [ -z "$entry" ]; then
    echo "vorloctl $command: the page has no entry for it" >&2
    mismatches=$((mismatches + 1))
    continue
  fi
  differs "vorloctl $command" "$("$bin/vorloctl" "$command" --help | listed_options)" "$(options_in <<<"$entry")"
done
for entry in $(awk '/^       [a-z]/ { print $1 }' <<<"$commands"); do
  [ "$entry" = help ] || grep -qE "^  $entry " <<<"$overview" || {
    echo "vorloctl $entry: the page has an entry for it, but vorloctl --help lists no such command" >&2
    mismatches=$((mismatches + 1))
  }
done
codes=$(grep -oE '(^Exit codes:|,) [0-9]+ ' <<<"$overview" | grep -oE '[0-9]+') || {
  echo "vorloctl --help names no exit codes: the test no longer reads its overview" >&2
  exit 1
}
for code in $codes; do
  section 'EXIT STATUS' <<<"$page" | grep -qE "^ +$code\$" || {
    echo "vorloctl: the page's EXIT STATUS lacks $code, which vorloctl --help names" >&2
    mismatches=$((mismatches + 1))
  }
done

# vorlo-sim-ports: its help goes to standard output or error, however it exits.
help=$({ "$bin/vorlo-sim-ports" --help 2>&1 || true; } | listed_options)
differs vorlo-sim-ports "$help" "$(rendered vorlo-sim-ports | section OPTIONS | listed_options)"

[ "$mismatches" -eq 0 ] || { echo "$mismatches mismatches between the manual pages and the help" >&2; exit 1; }
echo "the manual pages of vorloctl and vorlo-sim-ports document what their help lists"
