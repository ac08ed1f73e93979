"""Writes a relation file of random relations for the report benchmark.

Usage: make_relations.py COUNT VERTICES DENSITY SEED > FILE
"""
import random
import sys


def main():
    count, vertices, density, seed = (int(sys.argv[1]), int(sys.argv[2]),
                                      float(sys.argv[3]), int(sys.argv[4]))
    rng = random.Random(seed)
    out = [f"# {count} random relations of {vertices} vertices, edge probability {density}"]
    for _ in range(count):
        out.append(str(vertices))
        for _ in range(vertices):
            out.append("".join("1" if rng.random() < density else "0" for _ in range(vertices)))
    sys.stdout.write("\n".join(out) + "\n")


main()
