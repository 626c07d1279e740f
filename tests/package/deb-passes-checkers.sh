#!/usr/bin/env bash
# Builds the Debian package and runs the checkers of what it ships: lintian
# finds nothing in it, not even a remark, appstreamcli accepts its AppStream
# metadata and desktop-file-validate its desktop entry; and the package's
# version is the release its changelog and its metadata name, of one date.
# Usage: deb-passes-checkers.sh BUILD_DIR [SANITIZER]
set -euo pipefail
build_dir=$1
sanitizer=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)

# Each error, warning or remark (lintian's "info") fails the test; its note on
# running as root, as the suite does, is left out. A sanitizer build is built
# without the hardening flags on purpose (its own checks go further), so
# lintian's remarks on those are not asked for there.
suppressed=()
if [ -n "$sanitizer" ]; then
  suppressed=(--suppress-tags hardening-no-bindnow,hardening-no-fortify-functions)
fi
lintian --display-info --fail-on error,warning,info "${suppressed[@]}" "$deb" 2>&1 | { grep -v '^running with root privileges' || true; }

dpkg-deb -x "$deb" "$scratch/root"
share=$scratch/root/usr/share
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml
desktop-file-validate "$share"/applications/*.desktop

version=$(dpkg-deb -f "$deb" Version)
zcat "$share/doc/vorlo-control-center/changelog.gz" >"$scratch/changelog"
entry="$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) $(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)"
release=$(sed -nE 's/.*<release version="([^"]+)" date="([^"]+)".*/\1 \2/p' "$share"/metainfo/*.metainfo.xml | head -1)
[ "$entry" = "$release" ] && [ "${entry% *}" = "$version" ] || {
  echo "the package is $version; its changelog's latest entry is $entry, its metadata's latest release $release" >&2
  exit 1
}
echo "the package $version passes lintian, and its metadata and desktop entry validate"
