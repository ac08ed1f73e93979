#!/usr/bin/python3
"""What Graphviz and networkx find in DOT files, for the DOT reader's tests.

Usage: graphviz_components.py FOLDER FILE...

For each FILE (a DOT text, gzip-compressed when its name ends in .gz) it
writes the text to FOLDER and prints, in one JSON array, an object with
"path" (the text in FOLDER) and either "error" (Graphviz could not read it)
or "graphs": for each graph, as Graphviz's gvpr reads it,
  "names"     the nodes in Graphviz's order,
  "edges"     the edges as pairs of positions in "names", both ways in an
              undirected graph,
  "sccmap"    the strong components that Graphviz's sccmap finds,
  "strong", "weak"  the strong and weak components that networkx finds,
  "drawn"     for a text of one graph, the label that dot draws on each node
              whose label is text on one shape (no record, no HTML, no point,
              nothing invisible, no label outside the shape): the lines of its SVG drawing joined by a
              blank, keyed by the node's name.
Components are lists of names. sccmap is given the graph with its nodes
renamed n0, n1, ..., so that no subgraph of the file can take the names it
gives its components.
"""

import gzip
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import networkx as nx

LATIN1 = {"latin1", "latin-1", "l1", "iso-8859-1", "iso_8859-1", "iso8859-1", "iso-ir-100"}

# Each graph, node and edge on a line of its own, every name as its length
# in bytes and its bytes, so that names may hold any byte but NUL.
LISTER = r"""
BEG_G {
  printf("G %d:%s %d %d:%s\n", length($G.name), $G.name, isDirect($G), length($G.charset),
         $G.charset);
}
N { printf("N %d:%s %d\n", length($.name), $.name, drawnAsText($)); }
E {
  printf("E %d:%s %d:%s\n", length($.tail.name), $.tail.name, length($.head.name),
         $.head.name);
}
"""

# Whether dot draws the node's label as lines of plain text in one shape.
DRAWN_AS_TEXT = r"""
BEGIN {
  int drawnAsText(node_t n) {
    string shape = n.shape;
    if (shape == "record" || shape == "Mrecord" || shape == "point") return 0;
    if (ishtml(n.label)) return 0;
    if (index(n.style, "invis") >= 0 || n.xlabel != "") return 0;
    return 1;
  }
}
"""


def run(command, text):
    return subprocess.run(command, input=text, capture_output=True, check=False)


class Fields:
    """The fields of the lister's output, read in order."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def more(self):
        return self.at < len(self.data)

    def word(self):
        end = self.at
        while self.data[end:end + 1] not in (b" ", b"\n", b""):
            end += 1
        word = self.data[self.at:end]
        self.at = end + 1
        return word.decode("ascii")

    def name(self):
        colon = self.data.index(b":", self.at)
        length = int(self.data[self.at:colon])
        name = self.data[colon + 1:colon + 1 + length]
        self.at = colon + 1 + length + 1
        return name


def listed_graphs(text):
    """Each graph of the text as gvpr reads it: names (bytes), which of them
    dot draws as text, its edges, and whether it is directed and Latin-1."""
    lister = DRAWN_AS_TEXT + LISTER
    listed = run(["gvpr", lister], text)
    if listed.returncode != 0:
        raise ValueError(listed.stderr.decode("utf-8", "replace").strip())
    graphs = []
    fields = Fields(listed.stdout)
    while fields.more():
        tag = fields.word()
        if tag == "G":
            graph_name = fields.name()
            directed = fields.word() == "1"
            charset = fields.name().decode("ascii", "replace").lower()
            graphs.append({"graph": graph_name, "directed": directed, "latin1": charset in LATIN1, "names": [],
                           "index": {}, "text": [], "edges": []})
        elif tag == "N":
            graph = graphs[-1]
            name = fields.name()
            drawn = fields.word() == "1"
            graph["index"][name] = len(graph["names"])
            graph["names"].append(name)
            graph["text"].append(drawn)
        elif tag == "E":
            graph = graphs[-1]
            graph["edges"].append((fields.name(), fields.name()))
    # gvpr lists a node's edges after the node, before the nodes they lead to.
    for graph in graphs:
        graph["edges"] = [(graph["index"][tail], graph["index"][head])
                          for tail, head in graph["edges"]]
    return graphs


def both_ways(graph):
    edges = set(graph["edges"])
    if not graph["directed"]:
        edges |= {(head, tail) for tail, head in edges}
    return sorted(edges)


def sccmap_components(graph):
    """sccmap's strong components, as lists of positions."""
    lines = ["digraph {"]
    lines += [f"  n{v};" for v in range(len(graph["names"]))]
    lines += [f"  n{tail} -> n{head};" for tail, head in both_ways(graph)]
    lines.append("}")
    mapped = run(["sccmap", "-d", "-S"], "\n".join(lines).encode())
    if mapped.returncode != 0:
        raise ValueError("sccmap: " + mapped.stderr.decode("utf-8", "replace").strip())
    components = []
    for component in listed_graphs(mapped.stdout):
        if component["graph"] == b"scc_map":
            continue  # the map between the components
        components.append([int(name[1:]) for name in component["names"]])
    return components


def drawn_labels(text, names):
    """What dot draws on each node, by name, from its SVG drawing."""
    drawing = run(["dot", "-Tsvg"], text)
    if drawing.returncode != 0:
        return {}
    svg = "{http://www.w3.org/2000/svg}"
    drawn = {}
    try:
        root = ElementTree.fromstring(drawing.stdout)
    except ElementTree.ParseError:
        return {}
    for group in root.iter(svg + "g"):
        if group.get("class") != "node":
            continue
        title = group.find(svg + "title").text or ""
        lines = [(line.text or "").replace("\u00a0", " ") for line in group.iter(svg + "text")]
        drawn[title] = " ".join(lines)
    return {name: drawn[name] for name in names if name in drawn}


def file_report(text):
    graphs = listed_graphs(text)
    reports = []
    for graph in graphs:
        encoding = "latin-1" if graph["latin1"] else "utf-8"
        names = [name.decode(encoding) for name in graph["names"]]
        edges = both_ways(graph)
        digraph = nx.DiGraph()
        digraph.add_nodes_from(range(len(names)))
        digraph.add_edges_from(edges)

        def named(components):
            return [[names[v] for v in sorted(component)] for component in components]

        reports.append({
            "names": names,
            "edges": edges,
            "sccmap": named(sccmap_components(graph)),
            "strong": named(nx.strongly_connected_components(digraph)),
            "weak": named(nx.weakly_connected_components(digraph)),
            "text": [names[v] for v, drawn in enumerate(graph["text"]) if drawn],
        })
    if len(reports) == 1:
        drawn = drawn_labels(text, reports[0]["text"])
        reports[0]["drawn"] = drawn
    for report in reports:
        del report["text"]
    return reports


def main():
    folder, files = sys.argv[1], sys.argv[2:]
    results = []
    for number, path in enumerate(files):
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as source:
            text = source.read()
        copy = os.path.join(folder, f"{number}-{os.path.basename(path).removesuffix('.gz')}")
        with open(copy, "wb") as out:
            out.write(text)
        result = {"path": copy, "file": path}
        try:
            result["graphs"] = file_report(text)
        except ValueError as error:
            result["error"] = str(error)
        results.append(result)
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
