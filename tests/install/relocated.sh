#!/usr/bin/env bash
# Installs the build into a temporary prefix, copies the installed tree to another folder, hides
# the source and build trees behind empty folders (a private mount namespace), and runs the
# copied program: --version, the layout a packager sees, and a scenario on the installed content,
# which the program finds by itself.
# Usage: relocated.sh BUILD_DIR SOURCE_DIR SCENARIO WORK_DIR    (exit 77: skipped)
set -euo pipefail
build=$1 source=$2 scenario=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
# Outside both trees: the copy, and the scenario beside it.
moved=$(mktemp -d /tmp/robocity-installed-XXXXXX)
trap 'rm -rf "$moved"' EXIT
cp -a "$work/prefix/." "$moved/"
cp "$scenario" "$moved/check.scenario"

if ! unshare --mount true 2>/dev/null; then
  echo "relocated.sh: no private mount namespace here (unshare --mount needs root): skipped"
  exit 77
fi
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount bash -euo pipefail -c '
  source=$1 build=$2 moved=$3
  mount -t tmpfs -o ro none "$source"
  [ -d "$build" ] && mount -t tmpfs -o ro none "$build"
  [ -z "$(ls -A "$source")" ] || { echo "the source tree is still in reach"; exit 1; }
  cd "$moved"
  for f in bin/robocity share/robocity/build.json share/applications/com.robocity.game.desktop \
           share/icons/hicolor/scalable/apps/com.robocity.game.svg \
           share/metainfo/com.robocity.game.metainfo.xml share/doc/robocity/copyright; do
    [ -e "$f" ] || { echo "not installed: $f"; exit 1; }
  done
  bin/robocity --version
  bin/robocity --headless --scenario check.scenario # its content found as ../share/robocity
' relocated "$source" "$build" "$moved"
