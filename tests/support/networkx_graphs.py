"""Random graphs written by networkx, and what networkx finds in them.

The graph reader tests run this with Debian's Python (networkx, pydot):

  networkx_graphs.py MODE FOLDER COUNT SEED

edgelist, delimited, adjlist, pandas-csv, gephi-csv and dot write COUNT files
into FOLDER, through write_edgelist (with and without edge data; delimited
with delimiter=","), write_adjlist, to_pandas_edgelist(...).to_csv(), the
csv module in the columns Gephi exports (Source,Target,Type,Id,Weight) or
nx_pydot.write_dot, and print a JSON list with, for
each file, its path, whether the graph is undirected, and the strongly and
weakly connected components networkx finds, as lists of names. condensation
writes nothing and prints, for each graph on the vertices 1..n, its edges and
the edges of networkx's condensation as pairs of member lists.
"""

import csv
import json
import os
import random
import sys

import networkx as nx
from networkx.drawing.nx_pydot import write_dot

# Names of every kind that a file may hold: numbers as write_edgelist writes
# them, words, and non-ASCII letters of several scripts.
NAME_STYLES = [
    lambda i: str(i),
    lambda i: f"v{i}",
    lambda i: f"node_{i}",
    lambda i: f"\u00e4{i}",
    lambda i: f"\u0443\u0437\u0435\u043b{i}",
    lambda i: f"\u6f22{i}",
    lambda i: f"x\U0001F600{i}",
]


# Names that only CSV can hold, quoted: blanks, the delimiter and quotes.
CSV_NAME_STYLES = NAME_STYLES + [
    lambda i: f"node {i}",
    lambda i: f"a, b {i}",
    lambda i: f'say "{i}"',
]


def random_graph(rng, directed, styles=NAME_STYLES):
    n = rng.randint(1, 26)
    graph = nx.DiGraph() if directed else nx.Graph()
    style = rng.choice(styles)
    names = [style(i) for i in range(n)]
    rng.shuffle(names)
    graph.add_nodes_from(names)
    density = rng.choice([0.02, 0.05, 0.1, 0.2, 0.4])
    loops = rng.random() < 0.3
    for u in names:
        for v in names:
            if (u != v or loops) and rng.random() < density:
                graph.add_edge(u, v, weight=rng.randint(1, 9))
    return graph


def components(graph):
    if graph.is_directed():
        strong = nx.strongly_connected_components(graph)
        weak = nx.weakly_connected_components(graph)
    else:
        strong = nx.connected_components(graph)
        weak = nx.connected_components(graph)
    return [sorted(c) for c in strong], [sorted(c) for c in weak]


def write_edge_list(graph, path, rng):
    data = rng.choice([True, False, ["weight"]])
    nx.write_edgelist(graph, path, data=data, encoding="utf-8")
    # write_edgelist leaves out the vertices without edges; a line of one
    # name stands for each of them.
    with open(path, "a", encoding="utf-8") as out:
        for node in graph.nodes:
            if graph.degree(node) == 0:
                out.write(f"{node}\n")


def write_gephi_csv(graph, path):
    kind = "Directed" if graph.is_directed() else "Undirected"
    with open(path, "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["Source", "Target", "Type", "Id", "Weight"])
        for k, (u, v, weight) in enumerate(graph.edges(data="weight")):
            writer.writerow([u, v, kind, k, float(weight)])


def files(mode, folder, count, rng):
    graphs = []
    for k in range(count):
        directed = rng.random() < 0.7
        csv_mode = mode.endswith("csv")
        graph = random_graph(rng, directed, CSV_NAME_STYLES if csv_mode else NAME_STYLES)
        path = os.path.join(folder, f"graph{k}.{'gv' if mode == 'dot' else 'txt'}")
        if csv_mode:
            # A record is an edge: CSV holds no vertex without one.
            graph.remove_nodes_from(list(nx.isolates(graph)))
            if graph.number_of_edges() == 0:
                graph.add_edge(*(["lone"] * 2), weight=1)
        if mode == "edgelist":
            write_edge_list(graph, path, rng)
        elif mode == "delimited":
            nx.write_edgelist(graph, path, delimiter=",", data=["weight"], encoding="utf-8")
            with open(path, "a", encoding="utf-8") as out:
                out.writelines(f"{node}\n" for node in nx.isolates(graph))
        elif mode == "adjlist":
            nx.write_adjlist(graph, path, encoding="utf-8")
        elif mode == "pandas-csv":
            nx.to_pandas_edgelist(graph).to_csv(path, encoding="utf-8")
        elif mode == "gephi-csv":
            write_gephi_csv(graph, path)
        else:
            write_dot(graph, path)
        strong, weak = components(graph)
        graphs.append({"path": path, "undirected": not directed, "strong": strong, "weak": weak})
    return graphs


def condensations(count, rng):
    graphs = []
    for _ in range(count):
        n = rng.randint(1, 26)
        graph = nx.DiGraph()
        graph.add_nodes_from(range(1, n + 1))
        density = rng.choice([0.03, 0.06, 0.1, 0.2])
        for u in range(1, n + 1):
            for v in range(1, n + 1):
                if rng.random() < density:
                    graph.add_edge(u, v)
        condensed = nx.condensation(graph)
        members = lambda c: sorted(condensed.nodes[c]["members"])
        graphs.append({
            "vertexCount": n,
            "edges": sorted(graph.edges),
            "condensation": [[members(u), members(v)] for u, v in condensed.edges],
        })
    return graphs


def main():
    mode, folder, count, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(seed)
    if mode == "condensation":
        result = condensations(count, rng)
    else:
        result = files(mode, folder, count, rng)
    sys.stdout.reconfigure(encoding="utf-8")
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
