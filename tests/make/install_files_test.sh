#!/bin/sh
# tools/install-files as `make install` and `make uninstall` run it, on the
# program just built, each case in a place of its own under a scratch folder:
# what an install writes and records, what an uninstall removes and what it
# keeps (the folders of PREFIX that the install made, the program's own
# folders), the refusals that remove nothing (a manifest edited to name a
# file outside the install among them), one place under two spellings, and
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

# A write that fails partway, the man page after the others were written (cp
# under a limit of one block on a file's size, as on a full disk, which leaves
# what it wrote), says why on one line and removes everything the install
# made: the temporary files, its folders and the folders of PREFIX that were
# not there before; the folder that was there stays.
case_failed_write_removes_made_place() {
  mkdir "$work/cp-short"
  cat >"$work/cp-short/cp" <<EOF
#!/bin/sh
case \$* in
  *share/man/man1/graphcomp.1.gz.installing) trap '' XFSZ; ulimit -f 1 ;;
esac
exec $(command -v cp) "\$@"
EOF
  chmod +x "$work/cp-short/cp"
  status=0 && PATH=$work/cp-short:$PATH install_at "$place/x/new" || status=$?
  expect_refusal "$status" "cannot write $place/x/new/share/man/man1/graphcomp.1.gz ("
  grep -q -F "File too large); nothing installed" "$work/said" || fail "no reason in: $(cat "$work/said")"
  expect_files "$place" ""
  expect_folders "$place" "."
}

# The program's own folders go once empty, even where they were there before
# the install: they hold nothing but the program's.
case_own_folders_go() {
  mkdir -p "$place/share/doc/graphcomp" "$place/share/graphcomp"
  install_at "$place" || fail "install: $(cat "$work/said")"
  uninstall_at "$place" || fail "uninstall: $(cat "$work/said")"
  expect_folders "$place" ".
share
share/doc"
}

# The folders of PREFIX that the install made go with it, the place itself
# included, once they are empty; a reinstall keeps that record. DESTDIR is
# never the install's, nor is a folder of it when the uninstall spells the
# place with a longer DESTDIR.
case_made_place_goes() {
  install_at "$place/new/deeper" || fail "install: $(cat "$work/said")"
  install_at "$place/new/deeper" || fail "reinstall: $(cat "$work/said")"
  uninstall_at "$place/new/deeper" || fail "uninstall: $(cat "$work/said")"
  expect_folders "$place" "."
  install_at /opt/graphcomp "$place/stage" || fail "staged install: $(cat "$work/said")"
  echo mine >"$place/stage/opt/notes.txt"
  uninstall_at /opt/graphcomp "$place/stage" || fail "staged uninstall: $(cat "$work/said")"
  expect_files "$place" "stage/opt/notes.txt"
  expect_folders "$place" ".
stage
stage/opt"
  install_at /usr/local "$place/spelt" || fail "install: $(cat "$work/said")"
  uninstall_at /local "$place/spelt/usr" || fail "uninstall by another spelling: $(cat "$work/said")"
  expect_folders "$place" ".
spelt
spelt/usr
stage
stage/opt"
}

# The folders of PREFIX that were there before the install stay.
case_place_there_before_stays() {
  mkdir -p "$place/there" "$place/stage/opt"
  install_at "$place/there" || fail "install: $(cat "$work/said")"
  uninstall_at "$place/there" || fail "uninstall: $(cat "$work/said")"
  install_at /opt/graphcomp "$place/stage" || fail "staged install: $(cat "$work/said")"
  uninstall_at /opt/graphcomp "$place/stage" || fail "staged uninstall: $(cat "$work/said")"
  expect_folders "$place" ".
stage
stage/opt
there"
}

# Every path and folder on its way below a folder, the links as links, each
# file with its checksum.
snapshot() {
  (cd "$1" && find . | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# A manifest that names a path outside the install, or one that reaches out
# of it through a symbolic link, is refused and removes nothing: not the
# install's files, not the victim beside the place, which the line names
# with its right checksum. Uninstall runs inside the place, where .*/x would
# match ../x. Each row: the setup (- none; link-folder: share/out a link to
# the folder of the place and the victim; link-file: bin/victim a link to
# the victim; link-doc: share/doc moved beside the place and linked back),
# the line added to the manifest (SUM the victim's checksum, BINSUM
# bin/graphcomp's, VICTIM its absolute path), the words of the refusal.
hostile_manifests="-|file SUM ../victim|names '../victim', which is not a plain path inside the place
-|file SUM VICTIM|names 'VICTIM', which is not a plain path inside the place
-|file SUM bin/../../victim|names 'bin/../../victim', which is not a plain path inside the place
-|file BINSUM ./bin/graphcomp|names './bin/graphcomp', which is not a plain path inside the place
-|file BINSUM bin//graphcomp|names 'bin//graphcomp', which is not a plain path inside the place
-|file BINSUM bin/graphcomp/|names 'bin/graphcomp/', which is not a plain path inside the place
-|file SUM|names '', which is not a plain path inside the place
-|folder - ../victim-folder|names '../victim-folder', which is not a plain path inside the place
-|folder - .*/victim-folder|names '.*/victim-folder', which is not a plain path inside the place
-|folder -|names '', which is not a plain path inside the place
-|place - ../victim-folder|names '../victim-folder', which is not a plain path inside the place
link-folder|file SUM share/out/victim|share/out is a symbolic link, which no install writes
link-folder|folder - share/out/victim-folder|share/out is a symbolic link, which no install writes
link-file|file SUM bin/victim|bin/victim is a symbolic link, which no install writes
link-doc||share/doc is a symbolic link, which no install writes"

case_hostile_manifest_refused() {
  row=0
  while IFS='|' read -r setup line words; do
    row=$((row + 1)) && dir=$place/$row
    mkdir "$dir" && echo victim >"$dir/victim" && mkdir "$dir/victim-folder"
    install_at "$dir/place" || fail "install: $(cat "$work/said")"
    case $setup in
      link-folder) ln -s "$dir" "$dir/place/share/out" ;;
      link-file) ln -s "$dir/victim" "$dir/place/bin/victim" ;;
      link-doc) mv "$dir/place/share/doc" "$dir/doc" && ln -s "$dir/doc" "$dir/place/share/doc" ;;
    esac
    sum=$(sha256sum <"$dir/victim" | cut -d ' ' -f 1)
    binsum=$(sha256sum <"$dir/place/bin/graphcomp" | cut -d ' ' -f 1)
    line=$(echo "$line" | sed "s|BINSUM|$binsum|; s|SUM|$sum|; s|VICTIM|$dir/victim|")
    words=$(echo "$words" | sed "s|VICTIM|$dir/victim|")
    [ -z "$line" ] || echo "$line" >>"$dir/place/share/graphcomp/install-manifest"
    was=$(snapshot "$dir")
    status=0 && (cd "$dir/place" && uninstall_at "$dir/place") || status=$?
    expect_refusal "$status" "$words; nothing removed"
    after=$(snapshot "$dir")
    [ "$after" = "$was" ] || fail "'$line' ($setup) removed or changed:
$(echo "$was" | grep -v -x -F -e "$after")"
  done <<EOF
$hostile_manifests
EOF
}

# A folder on the way that is a symbolic link would put files outside the
# place, where uninstall will not follow: the install refuses it and writes
# nothing there.
case_install_refuses_linked_folder() {
  mkdir -p "$place/share" "$place/elsewhere"
  ln -s "$place/elsewhere" "$place/share/man"
  status=0 && install_at "$place" || status=$?
  expect_refusal "$status" "$place/share/man is a symbolic link; nothing installed"
  expect_files "$place" ""
}

for case in install_then_uninstall changed_file_refuses nothing_recorded added_doc_file_survives \
  folders_there_before_stay one_place_two_spellings failed_install_leaves_nothing own_folders_go \
  failed_write_removes_made_place made_place_goes place_there_before_stays hostile_manifest_refused \
  install_refuses_linked_folder; do
  place=$work/$case
  mkdir "$place"
  before=$failures
  "case_$case"
  [ "$failures" -ne "$before" ] || echo "ok: $case"
done
[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
