#!/bin/sh
# The README's recipe for the pictures of a relation file, run on files of
# one, two and three relations: `dot -Tsvg -O` must leave one well-formed SVG
# per relation, under the names that the README gives, each drawing its own
# relation. (Piping the report into `dot -Tsvg >file` instead writes one SVG
# document after another into the file, which is not XML.)
#
# Usage: picture_recipe.sh GRAPHCOMP DOT XMLLINT README
set -eu
[ $# -eq 4 ] || { echo "usage: $0 GRAPHCOMP DOT XMLLINT README" >&2; exit 2; }
graphcomp=$1 dot=$2 xmllint=$3 readme=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The relations of the files, in order: a cycle, a pair, a vertex alone.
relation() {
  case $1 in
    1) printf '3\n010\n001\n100\n' ;;
    2) printf '2\n01\n10\n' ;;
    3) printf '1\n0\n' ;;
  esac
}

# The SVG that dot -O writes for the n-th graph of graph.gv.
svg_name() {
  if [ "$1" -eq 1 ]; then echo graph.gv.svg; else echo "graph.gv.$1.svg"; fi
}

# The README gives this recipe, and no other that pipes dot's SVG into a file.
recipe='graphcomp --report --format dot FILE... >graph.gv && dot -Tsvg -O graph.gv'
grep -qF -- "$recipe" "$readme" || fail "the README does not give the recipe '$recipe'"
if grep -q -- '-Tsvg *>' "$readme"; then fail "the README pipes dot -Tsvg into one file"; fi

for count in 1 2 3; do
  dir=$work/$count
  mkdir "$dir"
  for n in $(seq "$count"); do
    relation "$n"
    echo
  done >"$dir/relations.txt"
  # The recipe, as the README gives it.
  (cd "$dir" && "$graphcomp" --report --format dot relations.txt >graph.gv && "$dot" -Tsvg -O graph.gv)
  svgs=$(find "$dir" -name '*.svg' | wc -l)
  [ "$svgs" -eq "$count" ] || fail "$count relations gave $svgs SVG files"
  for n in $(seq "$count"); do
    svg=$dir/$(svg_name "$n")
    [ -f "$svg" ] || fail "$count relations gave no $(svg_name "$n")"
    "$xmllint" --noout "$svg" || fail "$(svg_name "$n") of $count relations is not well-formed XML"
    grep -q "<title>relation_$n</title>" "$svg" ||
      fail "$(svg_name "$n") of $count relations does not draw relation $n"
  done
  echo "a file of $count relation(s): $count well-formed SVG file(s), one per relation"
done
