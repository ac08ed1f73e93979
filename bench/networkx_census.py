"""The same work as `graphcomp --report --format census FILE` on a file of
digraph6 lines (nauty's directg writes them), on networkx: for each digraph
its number of weakly and of strongly connected components, counted into the
same table.

Usage: networkx_census.py FILE
"""
import collections
import sys

import networkx


def digraph6(line):
    """The vertex count and the edges of one digraph6 line of up to 62 vertices."""
    count = line[1] - 63
    bits = []
    for byte in line[2:]:
        value = byte - 63
        bits.extend((value >> shift) & 1 for shift in range(5, -1, -1))
    return count, [(i, j) for i in range(count) for j in range(count) if bits[i * count + j]]


def main():
    census = collections.Counter()
    with open(sys.argv[1], "rb") as lines:
        for line in lines:
            count, edges = digraph6(line.strip())
            graph = networkx.DiGraph()
            graph.add_nodes_from(range(count))
            graph.add_edges_from(edges)
            census[(networkx.number_weakly_connected_components(graph),
                    networkx.number_strongly_connected_components(graph))] += 1
    out = ["connected\tstrong\trelations"]
    out += [f"{c}\t{s}\t{n}" for (c, s), n in sorted(census.items())]
    sys.stdout.write("\n".join(out) + "\n")


main()
