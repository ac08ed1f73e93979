#!/bin/sh
# The Debian package of this build, made by CPack into a scratch folder: its
# Depends names each package once, and its description names what the
# program reads and writes, the census among them.
#
# Usage: package_test.sh BUILD-FOLDER
set -eu
[ $# -eq 1 ] || { echo "usage: $0 BUILD-FOLDER" >&2; exit 2; }
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/said" 2>&1 ||
  { cat "$work/said" >&2; exit 1; }
deb=$(ls "$work"/graphcomp_*.deb)
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep -v '^$' | LC_ALL=C sort)
repeated=$(echo "$names" | uniq -d)
[ -z "$repeated" ] || fail "Depends names $(echo $repeated) more than once: $depends"
echo "$names" | grep -q -x 'libc6' || fail "Depends lacks libc6: $depends"
if ldd "$build/graphcomp" | grep -q libcgraph; then
  echo "$names" | grep -q -x 'libcgraph6' || fail "Depends lacks libcgraph6: $depends"
fi

description=$(dpkg-deb -f "$deb" Description)
for words in census graph6 sparse6 digraph6 "edge lists" "adjacency lists" CSV DOT \
  "Matrix Market" JSON; do
  echo "$description" | grep -q -F -- "$words" || fail "the description does not name $words"
done
[ "$failures" -eq 0 ] || exit 1
echo "the package's Depends and description are whole"
