"""How networkx reads edge lists and adjacency lists split at a delimiter.

The edge list reader's tests run this with Debian's Python (networkx):

  networkx_delimited.py CASES

CASES is a JSON file of a list of cases, each {"text", "delimiter", "lines"}
with lines "edges" or "adjlist". For each case, in order, it prints the graph
that networkx's parse_edgelist (its further fields ignored, data=False) or
parse_adjlist reads from the text's lines split at that delimiter: {"names":
the vertices in the order networkx first met them, "edges": [from, to]
pairs}, as one JSON list.
"""

import json
import sys

import networkx as nx


def lines_of(text):
    # read_edgelist and read_adjlist give the parsers the lines of a file,
    # each with its LF, split at LF alone.
    parts = text.split("\n")
    if parts[-1] == "":
        parts.pop()
    return [part + "\n" for part in parts]


def read(case):
    lines = lines_of(case["text"])
    delimiter = case["delimiter"]
    if case["lines"] == "edges":
        graph = nx.parse_edgelist(lines, delimiter=delimiter, create_using=nx.DiGraph, data=False)
    else:
        graph = nx.parse_adjlist(lines, delimiter=delimiter, create_using=nx.DiGraph)
    return {"names": list(graph.nodes), "edges": [list(edge) for edge in graph.edges]}


def main():
    with open(sys.argv[1], encoding="utf-8") as cases:
        print(json.dumps([read(case) for case in json.load(cases)]))


if __name__ == "__main__":
    main()
