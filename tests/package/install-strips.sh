#!/usr/bin/env bash
# Installs the build into a scratch prefix as the README says and checks that
# it installs the four programs the README lists, each stripped of its
# debugging information (ten times the program's size) and with its manual
# page; and vorloctl's completion, and the editor's menu entry and metadata.
# Usage: install-strips.sh BUILD_DIR
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

installed=$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')
expected="vorlo-control-center vorlo-control-center-demo vorlo-sim-ports vorloctl "
[ "$installed" = "$expected" ] || { echo "installed: $installed; the README lists: $expected" >&2; exit 1; }

for program in "$prefix"/bin/*; do
  if ! file "$program" | grep -q ', stripped'; then
    echo "$(basename "$program") is installed unstripped: $(du -h "$program" | cut -f1)" >&2
    exit 1
  fi
done
for program in "$prefix"/bin/*; do
  page=share/man/man1/$(basename "$program").1.gz
  [ -f "$prefix/$page" ] || { echo "$page is not installed" >&2; exit 1; }
done
for path in share/bash-completion/completions/vorloctl \
            share/applications/invalid.vorlo_control_center.VorloControlCenter.desktop \
            share/metainfo/invalid.vorlo_control_center.VorloControlCenter.metainfo.xml; do
  [ -f "$prefix/$path" ] || { echo "$path is not installed" >&2; exit 1; }
done
du -sh "$prefix/bin"
