"""The same work as `graphcomp --report --format json FILE`, on networkx: reads
the relation file, finds the connected (edges taken either way) and the strongly
connected components of each relation, and writes one JSON object per line.
The components are listed by their lowest vertex, each in letter order.

Usage: networkx_report.py FILE
"""
import json
import sys

import networkx

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def relations(path):
    with open(path, encoding="utf-8-sig") as file:
        lines = [line.split("#", 1)[0].strip() for line in file]
    lines = [line for line in lines if line]
    at = 0
    while at < len(lines):
        count = int(lines[at])
        rows = [line.replace(" ", "").replace("\t", "") for line in lines[at + 1:at + 1 + count]]
        at += 1 + count
        yield count, rows


def letters_of(components):
    return sorted(("".join(LETTERS[v] for v in sorted(c)) for c in components),
                  key=lambda text: text[0])


def main():
    out = []
    for count, rows in relations(sys.argv[1]):
        graph = networkx.DiGraph()
        graph.add_nodes_from(range(count))
        graph.add_edges_from((i, j) for i, row in enumerate(rows)
                             for j, cell in enumerate(row) if cell == "1")
        strong = letters_of(networkx.strongly_connected_components(graph))
        strong = [c for c in strong if len(c) > 1] + [c for c in strong if len(c) == 1]
        out.append(json.dumps({
            "vertices": count,
            "relation": rows,
            "connected": letters_of(networkx.weakly_connected_components(graph)),
            "strong": strong,
        }))
    sys.stdout.write("\n".join(out) + "\n")


main()
