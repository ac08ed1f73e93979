"""Random sparse matrices written by scipy.io.mmwrite, and the components
that networkx and scipy find in the graphs scipy.io.mmread reads back.

The Matrix Market reader's tests run this with Debian's Python (scipy,
networkx):

  scipy_matrix_market.py FOLDER COUNT SEED

writes COUNT files into FOLDER, each of a field (pattern, integer, real,
complex) and a symmetry (general, symmetric, skew-symmetric, hermitian),
with explicit zeros and entries given twice among their entries, and
prints a JSON list with, for each file, its path, its vertex count, its
edges as networkx reads them, and the strongly and weakly connected
components that networkx's algorithms and scipy's
csgraph.connected_components find, each a list of lists of vertices.
"""

import json
import os
import random
import sys
import warnings

import networkx as nx
import numpy as np
import scipy.io
import scipy.sparse
from scipy.sparse.csgraph import connected_components

# The symmetries that the Matrix Market format allows each field.
SYMMETRIES = {
    "pattern": ["general", "symmetric"],
    "integer": ["general", "symmetric", "skew-symmetric"],
    "real": ["general", "symmetric", "skew-symmetric"],
    "complex": ["general", "symmetric", "skew-symmetric", "hermitian"],
}


def random_matrix(rng, n, field, symmetry):
    density = rng.choice([0.0, 0.5, 1.0, 2.0, 4.0]) / n
    count = int(density * n * n) + rng.randint(0, 3)
    rows = [rng.randrange(n) for _ in range(count)]
    columns = [rng.randrange(n) for _ in range(count)]
    if count and rng.random() < 0.5:  # an entry given twice
        rows.append(rows[0])
        columns.append(columns[0])
    # Some values are 0: the entries stay, as stored entries of the matrix.
    values = [rng.choice([0, 1, 2, -3]) for _ in rows]
    if field == "complex":
        values = [complex(v, rng.choice([0, 1])) for v in values]
    elif field == "real":
        values = [v * 0.5 for v in values]
    dtype = {"complex": complex, "real": float}.get(field, int)
    matrix = scipy.sparse.coo_matrix(
        (np.array(values, dtype=dtype), (rows, columns)), shape=(n, n))
    if symmetry == "symmetric":
        matrix = (matrix + matrix.T).tocoo()
    elif symmetry == "skew-symmetric":
        matrix = (matrix - matrix.T).tocoo()
        keep = matrix.row != matrix.col
        matrix = scipy.sparse.coo_matrix(
            (matrix.data[keep], (matrix.row[keep], matrix.col[keep])), shape=(n, n))
    elif symmetry == "hermitian":
        matrix = (matrix + matrix.conj().T).tocoo()
    return matrix


def components(path):
    matrix = scipy.io.mmread(path)
    # csgraph takes the pattern alone; the values it casts do not matter.
    warnings.simplefilter("ignore", np.ComplexWarning)
    graph = nx.from_scipy_sparse_array(matrix, create_using=nx.DiGraph)
    as_lists = lambda sets: sorted(sorted(int(v) for v in s) for s in sets)

    def scipy_components(connection):
        _, labels = connected_components(matrix, directed=True, connection=connection)
        groups = {}
        for vertex, label in enumerate(labels):
            groups.setdefault(int(label), []).append(vertex)
        return sorted(groups.values())

    return {
        "vertices": graph.number_of_nodes(),
        "edges": sorted([int(u), int(v)] for u, v in graph.edges),
        "strong": as_lists(nx.strongly_connected_components(graph)),
        "weak": as_lists(nx.weakly_connected_components(graph)),
        "scipyStrong": scipy_components("strong"),
        "scipyWeak": scipy_components("weak"),
    }


def main():
    folder, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    files = []
    for k in range(count):
        n = rng.choice([rng.randint(1, 26), rng.randint(27, 400), rng.randint(400, 3000)])
        field = rng.choice(list(SYMMETRIES))
        symmetry = rng.choice(SYMMETRIES[field])
        matrix = random_matrix(rng, n, field, symmetry)
        path = os.path.join(folder, f"matrix{k}.mtx")
        scipy.io.mmwrite(path, matrix, field=field, symmetry=symmetry,
                         comment=f"{field} {symmetry}\nof {n} rows")
        files.append({"path": path, "field": field, "symmetry": symmetry, **components(path)})
    json.dump(files, sys.stdout)


if __name__ == "__main__":
    main()
