"""Random digraphs of thousands of vertices and what networkx finds in them.

The analysis tests run this with Debian's Python (networkx):

  networkx_large.py FOLDER SEED VERTICES EDGES [VERTICES EDGES ...]

For each pair it draws a digraph of VERTICES vertices (0 to VERTICES-1) and
EDGES edges chosen at random, repeats and loops allowed, and writes them to
FOLDER as "u v" lines in random order. It prints a JSON list with, for each
graph, the file's path, its vertex count, networkx's weakly and strongly
connected components (each a sorted list) and the edges of its
condensation, each as the lowest vertices of the two components.
"""

import json
import os
import random
import sys

import networkx as nx


def draw(rng, vertices, edges):
    pairs = [(rng.randrange(vertices), rng.randrange(vertices)) for _ in range(edges)]
    # A few repeats on purpose: the reader of a file may meet an edge twice.
    pairs += rng.sample(pairs, min(len(pairs), 10))
    rng.shuffle(pairs)
    graph = nx.DiGraph()
    graph.add_nodes_from(range(vertices))
    graph.add_edges_from(pairs)
    return pairs, graph


def describe(graph, path):
    strong = [sorted(c) for c in nx.strongly_connected_components(graph)]
    weak = [sorted(c) for c in nx.weakly_connected_components(graph)]
    condensed = nx.condensation(graph, scc=[set(c) for c in strong])
    lowest = {c: min(condensed.nodes[c]["members"]) for c in condensed.nodes}
    return {
        "path": path,
        "vertices": graph.number_of_nodes(),
        "strong": strong,
        "weak": weak,
        "condensation": sorted([lowest[u], lowest[v]] for u, v in condensed.edges),
    }


def main():
    folder, seed = sys.argv[1], int(sys.argv[2])
    sizes = [int(n) for n in sys.argv[3:]]
    rng = random.Random(seed)
    graphs = []
    for k in range(0, len(sizes), 2):
        pairs, graph = draw(rng, sizes[k], sizes[k + 1])
        path = os.path.join(folder, f"large{k // 2}.txt")
        with open(path, "w") as out:
            out.writelines(f"{u} {v}\n" for u, v in pairs)
        graphs.append(describe(graph, path))
    json.dump(graphs, sys.stdout)


if __name__ == "__main__":
    main()
