#!/bin/sh
# tools/install-files as `make install` and `make uninstall` run it, on the
# program just built, each case in a place of its own under a scratch folder:
# what an install writes and records, what an uninstall removes and what it
# keeps, the refusals that remove nothing, one place under two spellings, and
# an install that fails partway. Uninstall runs through make with a build
# folder that does not exist, as after `make clean`: the uninstall needs none.
#
# Usage: install_files_test.sh SOURCE-FOLDER BUILD-FOLDER
set -eu
[ $# -eq 2 ] || { echo "usage: $0 SOURCE-FOLDER BUILD-FOLDER" >&2; exit 2; }
source=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $case: $*" >&2
  failures=$((failures + 1))
}

# The files of one install, relative to its place.
one_install="bin/graphcomp
share/doc/graphcomp/changelog.gz
share/doc/graphcomp/copyright
share/graphcomp/install-manifest
share/man/man1/graphcomp.1.gz"

install_at() { # PREFIX [DESTDIR]
  "$source/tools/install-files" install "$build" "$@" >"$work/said" 2>&1
}
uninstall_at() { # PREFIX [DESTDIR]
  "$source/tools/install-files" uninstall "$@" >"$work/said" 2>&1
}
# The files, or the folders, under a folder, relative to it, sorted.
files_under() {
  if [ -d "$1" ]; then (cd "$1" && find . -type "${2:-f}" | sed 's|^\./||' | LC_ALL=C sort); fi
}
expect_files() { # folder, the files expected under it
  found=$(files_under "$1")
  [ "$found" = "$2" ] || fail "files under $1:
$found
expected:
$2"
}
expect_folders() { # folder, the folders expected under it (and itself: .)
  found=$(files_under "$1" d)
  [ "$found" = "$2" ] || fail "folders under $1:
$found
expected:
$2"
}
expect_refusal() { # the status, then the words its one line must hold
  status=$1 words=$2
  [ "$status" -eq 2 ] || fail "status $status, want 2: $(cat "$work/said")"
  [ "$(wc -l <"$work/said")" -eq 1 ] || fail "not one line: $(cat "$work/said")"
  grep -q -F -- "$words" "$work/said" || fail "no '$words' in: $(cat "$work/said")"
}

# An install into a fresh place writes its files, the binary runnable, and
# records each; `make uninstall` with no build folder (as after `make clean`)
# removes them and every folder the install made.
case_install_then_uninstall() {
  install_at "$place" || fail "install: $(cat "$work/said")"
  expect_files "$place" "$one_install"
  [ -x "$place/bin/graphcomp" ] || fail "bin/graphcomp is not executable"
  "$place/bin/graphcomp" --version >/dev/null || fail "the installed program does not run"
  for file in bin/graphcomp share/doc/graphcomp/copyright share/man/man1/graphcomp.1.gz; do
    sum=$(sha256sum <"$place/$file" | cut -d ' ' -f 1)
    grep -q -x -F "file $sum $file" "$place/share/graphcomp/install-manifest" ||
      fail "the manifest does not record $file with its checksum"
  done
  make -s --no-print-directory -C "$source" uninstall BUILD="$work/no-build" PREFIX="$place" \
    >"$work/said" 2>&1 || fail "make uninstall: $(cat "$work/said")"
  expect_folders "$place" "."
}

# A file changed after the install, or one missing, refuses uninstall and
# keeps every file; restored by a second install, all of it goes.
case_changed_file_refuses() {
  install_at "$place" || fail "install: $(cat "$work/said")"
  echo edited >>"$place/share/doc/graphcomp/copyright"
  status=0 && uninstall_at "$place" || status=$?
  expect_refusal "$status" "copyright has changed since it was installed; nothing removed"
  expect_files "$place" "$one_install"
  rm "$place/bin/graphcomp"
  status=0 && uninstall_at "$place" || status=$?
  expect_refusal "$status" "bin/graphcomp is missing; nothing removed"
  expect_files "$place" "$(echo "$one_install" | grep -v '^bin/')"
  install_at "$place" || fail "install: $(cat "$work/said")"
  uninstall_at "$place" || fail "uninstall after the reinstall: $(cat "$work/said")"
  expect_folders "$place" "."
}

# Where nothing was installed, uninstall refuses and removes nothing.
case_nothing_recorded() {
  mkdir -p "$place/bin"
  echo other >"$place/bin/graphcomp"
  status=0 && uninstall_at "$place" || status=$?
  expect_refusal "$status" "no install recorded there"
  expect_files "$place" "bin/graphcomp"
}

# A file someone added to the program's doc folder survives the uninstall,
# and so does its folder; the rest goes.
case_added_doc_file_survives() {
  install_at "$place" || fail "install: $(cat "$work/said")"
  echo mine >"$place/share/doc/graphcomp/notes.txt"
  uninstall_at "$place" || fail "uninstall: $(cat "$work/said")"
  expect_files "$place" "share/doc/graphcomp/notes.txt"
  expect_folders "$place" ".
share
share/doc
share/doc/graphcomp"
}

# Folders that were there before the install are left, empty or not.
case_folders_there_before_stay() {
  mkdir -p "$place/bin" "$place/share/man/man1"
  echo other >"$place/bin/other"
  install_at "$place" || fail "install: $(cat "$work/said")"
  # A reinstall keeps the first install's record of the folders it made.
  install_at "$place" || fail "reinstall: $(cat "$work/said")"
  uninstall_at "$place" || fail "uninstall: $(cat "$work/said")"
  expect_files "$place" "bin/other"
  expect_folders "$place" ".
bin
share
share/man
share/man/man1"
}

# DESTDIR=X/usr PREFIX=/ and DESTDIR=X PREFIX=/usr are one place with one
# manifest: either spelling uninstalls what the other installed.
case_one_place_two_spellings() {
  install_at / "$place/usr" || fail "install: $(cat "$work/said")"
  install_at /usr "$place" || fail "install: $(cat "$work/said")"
  expect_files "$place" "$(echo "$one_install" | sed 's|^|usr/|')"
  uninstall_at /usr/ "$place/" || fail "uninstall: $(cat "$work/said")"
  expect_folders "$place" ".
usr"
  install_at /usr "$place" || fail "install: $(cat "$work/said")"
  uninstall_at / "$place/usr" || fail "uninstall by the other spelling: $(cat "$work/said")"
  expect_folders "$place" ".
usr"
}

# An install that cannot make a folder (share/doc a plain file) says why on
# one line and leaves the place as it was: no file without a manifest.
case_failed_install_leaves_nothing() {
  mkdir -p "$place/share"
  echo file >"$place/share/doc"
  status=0 && install_at "$place" || status=$?
  expect_refusal "$status" "$place/share/doc is not a folder; nothing installed"
  expect_files "$place" "share/doc"
  expect_folders "$place" ".
share"
  status=0 && uninstall_at "$place" || status=$?
  expect_refusal "$status" "no install recorded there"
}

for case in install_then_uninstall changed_file_refuses nothing_recorded added_doc_file_survives \
  folders_there_before_stay one_place_two_spellings failed_install_leaves_nothing; do
  place=$work/$case
  mkdir "$place"
  before=$failures
  "case_$case"
  [ "$failures" -ne "$before" ] || echo "ok: $case"
done
[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
