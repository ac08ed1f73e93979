#!/usr/bin/python3
"""Reads graph6 and sparse6 lines from standard input as networkx reads them.

Prints one case per line in nauty_networkx_cases.py's shape:
    format  encoded-line  vertex-count  edges
with the format told by the line (':' first is sparse6), the vertex count
and the edges ("u-v", 0-based, lower first, sorted) of networkx's reading.

Usage: nauty-genrang -g 30 2 | nauty_networkx_read.py
"""
import sys

import networkx as nx


def main():
    for raw in sys.stdin.buffer:
        line = raw.rstrip(b"\r\n")
        if not line:
            continue
        body = line[len(b">>sparse6<<"):] if line.startswith(b">>sparse6<<") else line
        sparse = body.startswith(b":")
        graph = nx.from_sparse6_bytes(line) if sparse else nx.from_graph6_bytes(line)
        edges = " ".join(f"{min(u, v)}-{max(u, v)}" for u, v in sorted(
            (min(u, v), max(u, v)) for u, v in graph.edges()))
        print(f"{'sparse6' if sparse else 'graph6'}\t{line.decode('ascii')}\t"
              f"{graph.number_of_nodes()}\t{edges}")


if __name__ == "__main__":
    main()
