#!/usr/bin/env python3
"""networkx's answers for a series of graphs, to compare with the graph
window's.

Input (the file named by the argument): for each graph a line
"graph n source sink", then one arc per line "start end", vertices numbered
from 1. Output per graph: "graph", "distance D" (or "distance none"), one
"path v1 v2 ..." line per shortest path, "flow V" (capacity 1 per arc) and
"forest K" (arcs of a spanning forest of the undirected graph).
"""
import sys

import networkx as nx


def answer(n, source, sink, arcs):
    directed = nx.DiGraph()
    directed.add_nodes_from(range(1, n + 1))
    for start, end in arcs:
        if directed.has_edge(start, end):
            directed[start][end]["capacity"] += 1
        else:
            directed.add_edge(start, end, capacity=1)
    print("graph")
    try:
        paths = list(nx.all_shortest_paths(directed, source, sink))
        print("distance", len(paths[0]) - 1)
        for path in paths:
            print("path", " ".join(map(str, path)))
    except nx.NetworkXNoPath:
        print("distance none")
    print("flow", nx.maximum_flow_value(directed, source, sink))
    undirected = nx.Graph(directed.to_undirected())
    print("forest", n - nx.number_connected_components(undirected))


graphs = []
with open(sys.argv[1]) as f:
    for line in f:
        words = line.split()
        if not words:
            continue
        if words[0] == "graph":
            graphs.append((int(words[1]), int(words[2]), int(words[3]), []))
        else:
            graphs[-1][3].append((int(words[0]), int(words[1])))
for graph in graphs:
    answer(*graph)
