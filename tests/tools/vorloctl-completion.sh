#!/usr/bin/env bash
# vorloctl's bash completion, sourced as bash-completion loads it and run on
# command lines as if Tab were pressed at their end: the commands and each
# command's options are those its help lists, and a command's file arguments
# offer the files of their kind, directories beside them.
# Usage: vorloctl-completion.sh VORLOCTL COMPLETION_FILE
set -uo pipefail
vorloctl=$1
. /usr/share/bash-completion/bash_completion
. "$2"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
touch mine.vorlo25 VORLO_1.bin chart.html notes.txt
mkdir settings

# What Tab offers at the end of "vorloctl WORDS", sorted on one line.
offered() {
  local line="$vorloctl $1"
  COMP_LINE=$line COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vorloctl vorloctl "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

failures=0
expect() {
  local actual
  actual=$(offered "$1")
  [ "$actual" = "$2" ] || { echo "vorloctl $1<Tab>: offered [$actual], expected [$2]" >&2; failures=$((failures + 1)); }
}

# Commands and options, as the help lists them.
commands=$("$vorloctl" --help | awk '/^Commands:/ { inside = 1; next } /^$/ { inside = 0 } inside { print $1 }')
expect "" "$(printf '%s\n' $commands help --help --version | sort | paste -sd' ')"
for command in $commands; do
  expect "$command --" "$("$vorloctl" "$command" --help | sed -nE 's/^  (--[a-z0-9-]+).*/\1/p' | sort | paste -sd' ')"
done

# Command lines and what Tab offers at their end.
while IFS='|' read -r words expected; do
  expect "$words" "$expected"
done <<'EOF'
se|send
help de|defaults describe detect
frobnicate |
send |mine.vorlo25 settings
send --memory 5 |mine.vorlo25 settings
send mine.vorlo25 --memory |
send mine.vorlo25 --memory=|
send mine.vorlo25 |--help --memory --simulated --trace
read |mine.vorlo25 settings
flash |VORLO_1.bin settings
flash --yes VORLO_1.bin --y|--yes
defaults |mine.vorlo25 settings
chart |mine.vorlo25 settings
chart mine.vorlo25 |chart.html settings
normalize mine.vorlo25 |mine.vorlo25 settings
diff --keyboard |mine.vorlo25 settings
describe |
describe F0 7E |
pads --set |
ports |--help --json --simulated
catalogue |--help
EOF

[ "$failures" -eq 0 ] || { echo "$failures command lines completed wrongly" >&2; exit 1; }
echo "vorloctl completes its commands, their options and their files"
