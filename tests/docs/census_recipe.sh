#!/bin/sh
# The recipe for a census in parts, docs/census-recipe.sh, run as it
# stands: the merged census of the parts must be the census of the whole
# stream, on 5 vertices (where geng gives every graph to part 0 and the other
# parts are empty) and on 6 (where every part has graphs). Then the copy of
# the recipe in the speed notes must be the recipe's own lines.
#
# Usage: census_recipe.sh GRAPHCOMP SOURCE-FOLDER
set -eu
[ $# -eq 2 ] || { echo "usage: $0 GRAPHCOMP SOURCE-FOLDER" >&2; exit 2; }
graphcomp=$1 source=$(cd "$2" && pwd)
recipe=$source/docs/census-recipe.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PATH=$(cd "$(dirname "$graphcomp")" && pwd):$PATH
export PATH

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for case in "5 4" "6 3"; do
  set -- $case
  dir=$work/$1-$2
  mkdir "$dir"
  (cd "$dir" && sh "$recipe" "$1" "$2") || fail "the recipe failed on $1 vertices in $2 parts"
  nauty-geng -q "$1" | nauty-directg -q | graphcomp --report --format census - >"$dir/whole.tsv"
  tables=$(grep -c '^connected' "$dir/shards.tsv" || true)
  [ "$1" -ne 6 ] || [ "$tables" -eq "$2" ] || fail "$2 parts on 6 vertices gave $tables tables"
  cmp -s "$dir/census.tsv" "$dir/whole.tsv" ||
    fail "$1 vertices in $2 parts: $(diff "$dir/whole.tsv" "$dir/census.tsv")"
  echo "$1 vertices in $2 parts ($tables tables): the same census as the whole stream"
done

# The speed notes' block under its heading, between the fences.
sed '1,/^n=\$1 shards=\$2$/d' "$recipe" >"$work/recipe-lines"
notes=$source/docs/performance.md
awk '/^#+ A census on every core or machine$/ { section = 1 }
  section && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }' "$notes" >"$work/notes-lines"
[ -s "$work/recipe-lines" ] || fail "no recipe lines in $recipe"
cmp -s "$work/recipe-lines" "$work/notes-lines" ||
  fail "$notes's recipe differs from $recipe: $(diff "$work/recipe-lines" "$work/notes-lines")"
echo "docs/performance.md quotes the recipe line for line"
