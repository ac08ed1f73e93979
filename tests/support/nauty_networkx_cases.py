#!/usr/bin/python3
"""Writes random graphs as networkx encodes them in graph6 and sparse6.

One case per line, fields separated by tabs:
    format  encoded-line  vertex-count  edges
where format is graph6 or sparse6, the encoded line is what networkx writes
without its line end (with the header on some), and edges is "u-v" pairs,
0-based, separated by blanks (empty for no edge). sparse6 graphs may have
loops; graph6 cannot hold them.

Usage: nauty_networkx_cases.py [seed]
"""
import random
import sys

import networkx as nx

MAX_VERTICES = 26
DENSITIES = (0.0, 0.05, 0.2, 0.5, 0.8, 1.0)
# Past the letters, and around the first count of four bytes (63).
LARGE_VERTICES = (27, 30, 62, 63, 64, 100, 200)
# The first count of eight bytes: sparse6 only, as graph6 would take 5.5 GB.
HUGE_VERTICES = 258048


def random_graph(rng, n, density, loops):
    graph = nx.Graph()
    graph.add_nodes_from(range(n))
    for v in range(n):
        for u in range(v + 1 if not loops else v, n):
            if u == v and rng.random() >= density / 2:
                continue
            if u != v and rng.random() >= density:
                continue
            graph.add_edge(u, v)
    return graph


def edges_text(graph):
    return " ".join(f"{min(u, v)}-{max(u, v)}" for u, v in sorted(graph.edges()))


def encoded(data):
    return data.decode("ascii").rstrip("\n")


def graphs(rng):
    # Every vertex count with every density, then more at random; a sparse6
    # graph whose last edge is at n - 2 for n a power of two needs the
    # special padding, so those counts get extra graphs.
    for n in range(MAX_VERTICES + 1):
        for density in DENSITIES:
            yield n, density
    for n in (2, 4, 8, 16):
        for _ in range(8):
            yield n, rng.choice(DENSITIES)
    for _ in range(150):
        yield rng.randint(0, MAX_VERTICES), rng.random()
    for n in LARGE_VERTICES:
        for density in (0.0, 0.05, 0.5):
            yield n, density


def huge_graph(rng):
    graph = nx.Graph()
    graph.add_nodes_from(range(HUGE_VERTICES))
    for _ in range(20):
        graph.add_edge(rng.randrange(HUGE_VERTICES), rng.randrange(HUGE_VERTICES))
    graph.add_edge(HUGE_VERTICES - 1, HUGE_VERTICES - 1)
    return graph


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    rng = random.Random(seed)
    out = []
    for index, (n, density) in enumerate(graphs(rng)):
        header = index % 17 == 0
        simple = random_graph(rng, n, density, loops=False)
        out.append(("graph6", encoded(nx.to_graph6_bytes(simple, header=header)), n,
                    edges_text(simple)))
        looped = random_graph(rng, n, density, loops=index % 3 == 0)
        out.append(("sparse6", encoded(nx.to_sparse6_bytes(looped, header=header)), n,
                    edges_text(looped)))
    huge = huge_graph(rng)
    out.append(("sparse6", encoded(nx.to_sparse6_bytes(huge, header=False)), HUGE_VERTICES,
                edges_text(huge)))
    for fmt, line, n, edges in out:
        print(f"{fmt}\t{line}\t{n}\t{edges}")


if __name__ == "__main__":
    main()
