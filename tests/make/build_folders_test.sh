#!/bin/sh
# The program's build and the tests' build are apart: plain `make`, `make
# run` and `make install` configure and build one folder with the tests off, `make test` and
# `make soak` another with them on, so that a run after a test run builds no
# test program. A program folder that had the tests on (as `make test` left
# it once) has them off again after `make run`'s configure.
#
# Usage: build_folders_test.sh SOURCE-FOLDER
set -eu
[ $# -eq 1 ] || { echo "usage: $0 SOURCE-FOLDER" >&2; exit 2; }
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The commands a make target would run, its continued lines joined.
commands_of() {
  make -n -s --no-print-directory -C "$source" "$@" | sed -e ':a' -e '/\\$/N; s/\\\n//; ta'
}
# The folders that the commands configure (-B) or build (--build), sorted.
folders_of() {
  commands_of "$@" | grep -o -e '-B [^ ]*' -e '--build [^ ]*' | sed 's/^[^ ]* //' | LC_ALL=C sort -u
}

# all is plain `make`: it builds, as make run does, and runs no test.
for target in all run install; do
  [ "$(folders_of $target)" = build ] || fail "make $target uses $(folders_of $target | tr '\n' ' ')"
  ! commands_of $target | grep -q -e ctest -e install-test-deps || fail "make $target runs the tests"
  commands_of $target | grep -q -e '-DGRAPHCOMP_TESTS=OFF' || fail "make $target leaves the tests as they were"
  ! commands_of $target | grep -q -e '-DGRAPHCOMP_TESTS=ON' || fail "make $target builds the tests"
done
for target in test soak; do
  [ "$(folders_of $target)" = build-tests ] || fail "make $target uses $(folders_of $target | tr '\n' ' ')"
  commands_of $target | grep -q -e '-DGRAPHCOMP_TESTS=ON' || fail "make $target has no tests on"
done

# A program folder configured with the tests on, then by make run's configure.
cmake -S "$source" -B "$work/build" -DGRAPHCOMP_TESTS=ON >"$work/said" 2>&1 ||
  { cat "$work/said" >&2; exit 1; }
make -s --no-print-directory -C "$source" configure BUILD="$work/build" >"$work/said" 2>&1 ||
  { cat "$work/said" >&2; exit 1; }
grep -q -x 'GRAPHCOMP_TESTS:BOOL=OFF' "$work/build/CMakeCache.txt" ||
  fail "make run's configure keeps the tests on: $(grep GRAPHCOMP_TESTS "$work/build/CMakeCache.txt")"

[ "$failures" -eq 0 ] || exit 1
echo "the program's build and the tests' build are apart"
