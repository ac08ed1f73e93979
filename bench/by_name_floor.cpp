// The floor of the large-graph report: the least a program must do to give
// the same answers by name from an edge list, written plainly, with nothing
// checked. It reads the whole file, numbers the names in the order they first
// appear (one hash table), builds compressed rows, finds the connected
// components by union-find and the strong components by an iterative
// path-based search, and writes the JSON line's answers.
//
// Usage: by_name_floor FILE
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Vertex = std::uint32_t;

// Row v is targets[starts[v]] up to targets[starts[v + 1]], so starts has one entry more than
// there are vertices. Edges 0-1, 0-2 and 2-0 over three vertices give starts {0, 2, 2, 3} and
// targets {1, 2, 0}; row 1 is empty.
struct Rows {
  std::vector<std::uint64_t> starts;
  std::vector<Vertex> targets;
  std::span<const Vertex> Of(Vertex v) const {
    return {targets.data() + starts[v], targets.data() + starts[v + 1]};
  }
};

// A counting sort of the edges by source, or by target when `reverse` is set, which gives the rows
// of predecessors.
Rows RowsOf(std::size_t count, const std::vector<std::pair<Vertex, Vertex>>& edges, bool reverse) {
  Rows rows{std::vector<std::uint64_t>(count + 1, 0), std::vector<Vertex>(edges.size())};
  // Each row's size is counted one entry late, so that the running sum leaves in starts[v] the
  // total of the rows before v.
  for (const auto& [from, to] : edges) ++rows.starts[(reverse ? to : from) + 1];
  std::partial_sum(rows.starts.begin(), rows.starts.end(), rows.starts.begin());
  // The next free place in each row; a copy, because filling the rows advances it while `starts`
  // must stay.
  std::vector<std::uint64_t> at(rows.starts.begin(), rows.starts.end() - 1);
  for (const auto& [from, to] : edges)
    rows.targets[at[reverse ? to : from]++] = reverse ? from : to;
  // Ascending rows are what main relies on for its binary search for a loop and for taking the
  // first fitting successor as the least.
  for (Vertex v = 0; v < count; ++v) {
    auto* begin = rows.targets.data() + rows.starts[v];
    auto* end = rows.targets.data() + rows.starts[v + 1];
    std::sort(begin, end);
  }
  return rows;
}

// Follows parents to the root, pointing each vertex it passes at its grandparent to shorten later
// searches: on the chain 3, 2, 1, 0 it sets parent[3] to 1 and goes on from 1.
Vertex Find(std::vector<Vertex>& parent, Vertex v) {
  while (parent[v] != v) v = parent[v] = parent[parent[v]];
  return v;
}

// Strong component numbers by Pearce's iterative search.
std::vector<Vertex> StrongNumbers(const Rows& rows) {
  const std::size_t count = rows.starts.size() - 1;
  constexpr Vertex kNone = ~Vertex{0};
  // rank is the order of first reaching; low is the least rank found so far that a vertex leads
  // back to; component stays kNone while the vertex is still on `stack`.
  std::vector<Vertex> rank(count, kNone), low(count), component(count, kNone), stack;
  // The search's own call stack, each entry a vertex and the index of its next edge to try, so a
  // long path cannot exhaust the program's stack.
  std::vector<std::pair<Vertex, std::uint64_t>> calls;
  Vertex next = 0, components = 0;
  for (Vertex root = 0; root < count; ++root) {
    if (rank[root] != kNone) continue;
    calls.emplace_back(root, rows.starts[root]);
    rank[root] = low[root] = next++;
    stack.push_back(root);
    while (!calls.empty()) {
      // References into `calls`: adding an entry may move them, so nothing reads v or edge after
      // the emplace_back below.
      auto& [v, edge] = calls.back();
      if (edge < rows.starts[v + 1]) {
        const Vertex w = rows.targets[edge++];
        if (rank[w] == kNone) {
          rank[w] = low[w] = next++;
          stack.push_back(w);
          calls.emplace_back(w, rows.starts[w]);
        } else if (component[w] == kNone) {
          low[v] = std::min(low[v], low[w]);
        }
        continue;
      }
      // Copied, since pop_back ends the life of what v refers to.
      const Vertex done = v;
      calls.pop_back();
      // If `done` closes a component of its own, its low is its rank, which is above the caller's,
      // so this changes nothing.
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      // Nothing reached from `done` leads to an earlier open vertex, so it and all above it on
      // `stack` form one component.
      if (low[done] == rank[done]) {
        Vertex w;
        do {
          w = stack.back();
          stack.pop_back();
          component[w] = components;
        } while (w != done);
        ++components;
      }
    }
  }
  return component;
}

void AppendName(std::string& out, std::string_view name) {
  out += '"';
  for (const char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendNames(std::string& out, const std::vector<std::string_view>& names,
                 std::span<const Vertex> vertices) {
  out += '[';
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i > 0) out += ", ";
    AppendName(out, names[vertices[i]]);
  }
  out += ']';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: by_name_floor FILE\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  // Must outlive `names`, whose views point into it.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  // Open addressing: a slot holds a name's hash in its high half and its
  // vertex number plus one in its low half, 0 when empty, so that most
  // probes compare no text; the table doubles when half full.
  std::vector<std::uint64_t> slots(std::size_t{1} << 16, 0);
  std::vector<std::string_view> names;
  std::vector<std::pair<Vertex, Vertex>> edges;
  // The slot that holds the name, or the empty one where it belongs. The mask needs a power of two
  // as the table's size, and the probing ends because empty slots always remain.
  const auto slotOf = [&](std::string_view name, std::uint64_t hash) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    const std::uint64_t tag = hash >> 32 << 32;
    while (slots[at] != 0 &&
           ((slots[at] >> 32 << 32) != tag || names[(slots[at] & 0xFFFFFFFF) - 1] != name)) {
      at = (at + 1) & mask;
    }
    return at;
  };
  const auto number = [&](std::string_view name) {
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    const std::size_t at = slotOf(name, hash);
    if (slots[at] != 0) return static_cast<Vertex>((slots[at] & 0xFFFFFFFF) - 1);
    names.push_back(name);
    // The name is already added, so names.size() is its vertex number plus one.
    slots[at] = (hash >> 32 << 32) | names.size();
    // With 65536 slots the 32769th name doubles the table. Hashes are taken afresh, as a slot
    // keeps only the high half and the place comes from the low bits.
    if (names.size() * 2 > slots.size()) {
      slots.assign(slots.size() * 2, 0);
      for (Vertex v = 0; v < names.size(); ++v) {
        const std::uint64_t h = std::hash<std::string_view>{}(names[v]);
        slots[slotOf(names[v], h)] = (h >> 32 << 32) | (v + 1);
      }
    }
    return static_cast<Vertex>(names.size() - 1);
  };
  for (std::size_t at = 0; at < text.size();) {
    // A last line without a newline ends at the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    const std::size_t blank = line.find(' ');
    if (line.empty() || line[0] == '#') continue;
    const Vertex from = number(line.substr(0, blank));
    // A line of one name adds a vertex and no edge.
    if (blank == std::string_view::npos) continue;
    edges.emplace_back(from, number(line.substr(blank + 1)));
  }
  // Repeated edges count once, in the rows and in the reported number alike.
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const std::size_t count = names.size();
  const Rows successors = RowsOf(count, edges, false);

  // Connected components, ascending by lowest vertex, vertices ascending.
  std::vector<Vertex> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  for (const auto& [from, to] : edges) {
    const Vertex a = Find(parent, from), b = Find(parent, to);
    // The smaller root stays root, so a root is its component's lowest vertex; the loop below
    // therefore meets it before the other members and opens the list there.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  std::vector<std::vector<Vertex>> connected;
  std::vector<Vertex> connectedOf(count);
  for (Vertex v = 0; v < count; ++v) {
    const Vertex root = Find(parent, v);
    if (root == v) {
      connectedOf[v] = static_cast<Vertex>(connected.size());
      connected.emplace_back();
    }
    connected[connectedOf[root]].push_back(v);
  }

  // Strong components: several vertices first, by lowest vertex, each in the
  // order a search from its lowest vertex inside it first reaches them; then
  // the single vertices ascending.
  const std::vector<Vertex> strongNumber = StrongNumbers(successors);
  std::vector<Vertex> sizes(count, 0);
  for (const Vertex c : strongNumber) ++sizes[c];
  // From a component's number in strongNumber, which follows the order of closing, to its place in
  // `strong`.
  std::vector<Vertex> position(count, ~Vertex{0});
  std::vector<std::vector<Vertex>> strong;
  std::vector<char> seen(count, 0);
  std::vector<std::pair<Vertex, std::uint64_t>> calls;
  for (Vertex v = 0; v < count; ++v) {
    const Vertex c = strongNumber[v];
    // Vertices ascend, so the first one met of a component is its lowest.
    if (sizes[c] < 2 || position[c] != ~Vertex{0}) continue;
    position[c] = static_cast<Vertex>(strong.size());
    strong.emplace_back(1, v);
    seen[v] = 1;
    calls.emplace_back(v, successors.starts[v]);
    while (!calls.empty()) {
      auto& [u, edge] = calls.back();
      if (edge == successors.starts[u + 1]) {
        calls.pop_back();
        continue;
      }
      const Vertex w = successors.targets[edge++];
      if (seen[w] || strongNumber[w] != c) continue;
      seen[w] = 1;
      strong.back().push_back(w);
      calls.emplace_back(w, successors.starts[w]);
    }
  }
  for (Vertex v = 0; v < count; ++v) {
    if (sizes[strongNumber[v]] != 1) continue;
    position[strongNumber[v]] = static_cast<Vertex>(strong.size());
    strong.emplace_back(1, v);
  }

  // The condensation's pairs, ascending.
  std::vector<std::pair<Vertex, Vertex>> condensation;
  for (const auto& [from, to] : edges) {
    const Vertex a = position[strongNumber[from]], b = position[strongNumber[to]];
    // Drops edges inside a component; several edges between the same two components leave one
    // pair.
    if (a != b) condensation.emplace_back(a, b);
  }
  std::sort(condensation.begin(), condensation.end());
  condensation.erase(std::unique(condensation.begin(), condensation.end()), condensation.end());

  // For each strong component with an edge inside it, the least shortest
  // closed walk through its first vertex: distances to it backwards, then
  // forwards the least successor one step nearer.
  const Rows predecessors = RowsOf(count, edges, true);
  // Unset throughout between components: each pass resets only the vertices it queued, so its cost
  // follows the component's size, not the graph's.
  std::vector<Vertex> distance(count, ~Vertex{0});
  std::vector<std::vector<Vertex>> cycles;
  std::vector<Vertex> queue;
  for (const auto& component : strong) {
    const Vertex first = component.front();
    const Vertex c = strongNumber[first];
    const auto out = successors.Of(first);
    if (component.size() == 1) {
      if (std::binary_search(out.begin(), out.end(), first)) cycles.push_back({first, first});
      continue;
    }
    queue.assign(1, first);
    distance[first] = 0;
    // Entries are read by index and never removed, as the queue grows meanwhile and later lists
    // what to reset.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      for (const Vertex p : predecessors.Of(queue[head])) {
        if (strongNumber[p] == c && distance[p] == ~Vertex{0}) {
          distance[p] = distance[queue[head]] + 1;
          queue.push_back(p);
        }
      }
    }
    std::vector<Vertex> cycle{first};
    Vertex best = ~Vertex{0};
    for (const Vertex w : out) {
      // The strict comparison keeps the lowest of equally near successors. A loop on `first` has
      // distance 0 and wins, giving {first, first}.
      if (strongNumber[w] == c && (best == ~Vertex{0} || distance[w] < distance[best])) best = w;
    }
    // For edges 0-1, 1-2 and 2-0 the distances to 0 are 2 for vertex 1 and 1 for vertex 2, so the
    // walk is {0, 1, 2, 0}.
    for (Vertex at = best; at != first;) {
      cycle.push_back(at);
      Vertex step = ~Vertex{0};
      for (const Vertex w : successors.Of(at)) {
        if (strongNumber[w] == c && distance[w] + 1 == distance[at]) {
          step = w;
          break;
        }
      }
      at = step;
    }
    cycle.push_back(first);
    cycles.push_back(std::move(cycle));
    for (const Vertex v : queue) distance[v] = ~Vertex{0};
    distance[first] = ~Vertex{0};
  }

  std::string out = "{\"vertices\": " + std::to_string(count) +
                    ", \"edges\": " + std::to_string(edges.size()) + ", \"names\": ";
  std::vector<Vertex> all(count);
  std::iota(all.begin(), all.end(), 0);
  AppendNames(out, names, all);
  const auto appendList = [&](std::string_view key, const std::vector<std::vector<Vertex>>& list) {
    out += ", \"";
    out += key;
    out += "\": [";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out += ", ";
      AppendNames(out, names, list[i]);
    }
    out += ']';
  };
  appendList("connected", connected);
  appendList("strong", strong);
  // Pairs of positions in the "strong" list, not names.
  out += ", \"condensation\": [";
  for (std::size_t i = 0; i < condensation.size(); ++i) {
    if (i > 0) out += ", ";
    out += '[' + std::to_string(condensation[i].first) + ", " +
           std::to_string(condensation[i].second) + ']';
  }
  out += ']';
  appendList("cycles", cycles);
  out += "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
