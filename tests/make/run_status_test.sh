#!/bin/sh
# `make run` ends as the program does, but for the break key: its status
# 255 is a way out, which make must not report as an error, while every
# other failure still fails make with its status. The program is a stand-in
# that ends with the status asked of it, in a scratch build folder that make
# is told not to build (-o).
#
# Usage: run_status_test.sh SOURCE-FOLDER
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

# make run's recipe names the program as ./$(BUILD)/graphcomp: BUILD is a
# path from the source folder.
mkdir "$work/build"
build=$(realpath --relative-to="$source" "$work/build")
cat >"$work/build/graphcomp" <<'PROGRAM'
#!/bin/sh
echo ran >"$(dirname "$0")/ran"
exit "$STATUS"
PROGRAM
chmod +x "$work/build/graphcomp"

# Runs make run with the program ending with $1: make's status in $got,
# what make said in $work/said.
make_run() {
  rm -f "$work/build/ran"
  got=0
  STATUS=$1 make -s --no-print-directory -C "$source" -o "$build/graphcomp" run \
    BUILD="$build" >"$work/said" 2>&1 || got=$?
  [ -f "$work/build/ran" ] || fail "make run did not run the program: $(cat "$work/said")"
}

for case in 0:0 255:0 1:2 2:2 254:2; do
  program=${case%%:*}
  wanted=${case#*:}
  make_run "$program"
  [ "$got" -eq "$wanted" ] ||
    fail "the program ended with $program, make run with $got, want $wanted: $(cat "$work/said")"
  if [ "$wanted" -eq 0 ]; then
    ! grep -q 'Error' "$work/said" || fail "make run reports status $program: $(cat "$work/said")"
  else
    grep -q "Error $program\$" "$work/said" ||
      fail "make run does not name status $program: $(cat "$work/said")"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "make run fails as the program does, but for the break key"
