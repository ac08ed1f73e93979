#!/bin/sh
# The census of every digraph of N vertices, made in SHARDS parts at once by
# GNU parallel and merged into one table. README.md quotes every line after
# the one that sets n and shards.
# Usage: docs/census-recipe.sh N SHARDS   (writes shards.tsv and census.tsv)
set -eu
n=$1 shards=$2
# Part i of geng's graphs, each oriented in every way by directg, counted by
# graphcomp; a part without graphs (geng gives all of a small n's to part 0)
# writes the table's header alone.
seq 0 $((shards - 1)) | parallel --halt now,fail=1 "nauty-geng -q $n {}/$shards | nauty-directg -q |
  graphcomp --report --format census -" >shards.tsv
# The tables added up, row by row.
awk -F '\t' '$1 != "connected" { count[$1 "\t" $2] += $3 } END { print "connected\tstrong\trelations"; for (c = 1; c <= 26; c++) for (s = 1; s <= 26; s++) if ((c "\t" s) in count) printf "%d\t%d\t%.0f\n", c, s, count[c "\t" s] }' shards.tsv >census.tsv
