// The component lists checked against Boost.Graph on random graphs, and
// against themselves when the unused cells of the matrix hold junk.
#include "analysis/components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/boost_oracle.h"
#include "tests/support/relations.h"

namespace graphcomp {
namespace {

using test::AsVectors;
using test::BoostConnected;
using test::BoostStrong;
using test::Components;
using test::Describe;
using test::RandomMatrix;

void SearchWithin(const RelationMatrix& matrix, const std::vector<int>& component, int vertex,
                  std::vector<int>& order) {
  order.push_back(vertex);
  for (const int next : component) {
    const bool reached = std::find(order.begin(), order.end(), next) != order.end();
    if (matrix.At(vertex, next) == '1' && !reached) SearchWithin(matrix, component, next, order);
  }
}

// The order in which a recursive depth-first search from the lowest vertex,
// trying successors in increasing order and staying inside the component,
// first reaches its vertices.
std::vector<int> SearchOrder(const RelationMatrix& matrix, const std::vector<int>& ascending) {
  std::vector<int> order;
  SearchWithin(matrix, ascending, ascending.front(), order);
  return order;
}

Components Sorted(Components components) {
  for (auto& component : components) std::sort(component.begin(), component.end());
  return components;
}

struct Density {
  const char* name;
  double edgeProbability;
};

void PrintTo(const Density& density, std::ostream* out) {
  *out << "edge probability " << density.edgeProbability;
}

class AgreesWithBoost : public ::testing::TestWithParam<Density> {
 protected:
  // Several graphs of each size, half of them with self-loops allowed.
  template <typename Check>
  void ForEachRandomGraph(Check check) {
    std::mt19937 random(12345);
    for (int vertexCount = 1; vertexCount <= kMaxVertices; ++vertexCount) {
      for (int sample = 0; sample < 6; ++sample) {
        const RelationMatrix matrix =
            RandomMatrix(random, vertexCount, GetParam().edgeProbability, sample % 2 == 1);
        SCOPED_TRACE(Describe(matrix, vertexCount));
        check(matrix, vertexCount);
      }
    }
  }
};

TEST_P(AgreesWithBoost, ConnectedComponentsAreBoostsAscending) {
  ForEachRandomGraph([](const RelationMatrix& matrix, int vertexCount) {
    EXPECT_EQ(AsVectors(ConnectedComponents(matrix, static_cast<std::int16_t>(vertexCount))),
              BoostConnected(matrix, vertexCount));
  });
}

// Boost's strong components, each in the order of a search from its lowest
// vertex: the same sets, and (as Boost's are listed by lowest vertex) in the
// same order.
void ExpectStrongAsBoostInSearchOrder(const RelationMatrix& matrix, int vertexCount) {
  const Components ours =
      AsVectors(StrongComponents(matrix, static_cast<std::int16_t>(vertexCount)));
  const Components boost = BoostStrong(matrix, vertexCount);
  ASSERT_EQ(Sorted(ours), boost);
  for (std::size_t k = 0; k < ours.size(); ++k) {
    EXPECT_EQ(ours[k], SearchOrder(matrix, boost[k])) << "component " << k + 1;
  }
}

TEST_P(AgreesWithBoost, StrongComponentsAreBoostsInSearchOrder) {
  ForEachRandomGraph(ExpectStrongAsBoostInSearchOrder);
}

INSTANTIATE_TEST_SUITE_P(Densities, AgreesWithBoost,
                         ::testing::Values(Density{"None", 0.0}, Density{"P05", 0.05},
                                           Density{"P10", 0.1}, Density{"P20", 0.2},
                                           Density{"P30", 0.3}, Density{"P50", 0.5},
                                           Density{"P70", 0.7}, Density{"P90", 0.9},
                                           Density{"Complete", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shapes the benchmarks time, whole and cut to each smaller vertex count
// (which leaves edges into the vertices cut off as cells outside the square).
class ShapesAgreeWithBoost : public ::testing::TestWithParam<test::NamedGraph> {};

TEST_P(ShapesAgreeWithBoost, InBothAnalyses) {
  const RelationMatrix& matrix = GetParam().matrix;
  for (int vertexCount = 1; vertexCount <= kMaxVertices; ++vertexCount) {
    SCOPED_TRACE(Describe(matrix, vertexCount));
    EXPECT_EQ(AsVectors(ConnectedComponents(matrix, static_cast<std::int16_t>(vertexCount))),
              BoostConnected(matrix, vertexCount));
    ExpectStrongAsBoostInSearchOrder(matrix, vertexCount);
  }
}

std::string TestName(std::string name) {
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapesAgreeWithBoost, ::testing::ValuesIn(test::ShapedGraphs()),
                         [](const auto& info) { return TestName(info.param.name); });

// Graphs where the order inside a component is easy to get wrong: all edges
// upward but one, edges all upward with self-loops, a component that climbs
// from its lowest vertex but for its last step, and components whose search
// order climbs while another component lies between their vertices.
TEST(StrongOrderTest, AgreesWithBoostOnOrderingTraps) {
  const char* const graphs[] = {
      "ab bc cd de ea",        // one edge down closes the chain into a cycle
      "aa ab bb bc cc cz zz",  // upward with self-loops: every vertex alone
      "ab bc ca",              // climbs from a
      "ab bd dc ca",           // a cycle whose search from a does not climb
      "ac ce ea bd db",        // two climbing components interleaved
      "ab ba bc cd dc zy yz",  // climbing pairs and a one-vertex run between
      "az za ab bz",           // climbs from a to b but z needs a search
  };
  for (const char* edges : graphs) {
    const RelationMatrix matrix = test::MatrixWithEdges(edges);
    for (const int vertexCount : {4, 5, kMaxVertices}) {
      SCOPED_TRACE(std::string(edges) + ", " + Describe(matrix, vertexCount));
      ExpectStrongAsBoostInSearchOrder(matrix, vertexCount);
    }
  }
}

// The matrix with every cell outside rows and columns 1..vertexCount set to
// `outside`, and every no-edge cell inside set to `absent`.
RelationMatrix WithJunk(const RelationMatrix& matrix, int vertexCount, char outside, char absent) {
  return test::MatrixOfCells([&](int from, int to) {
    if (from > vertexCount || to > vertexCount) return outside;
    return matrix.At(from, to) == '1' ? '1' : absent;
  });
}

std::string CharCode(char c) { return "byte " + std::to_string(static_cast<unsigned char>(c)); }

struct Junk {
  char outside;
  char absent;
};

TEST(UnusedCellsTest, NeverChangeTheComponents) {
  const Junk junks[] = {{'1', '0'}, {'1', '2'}, {'x', 'x'}, {'1', '\xB1'}, {'q', 'q'}, {'1', '\0'}};
  std::mt19937 random(99);
  for (int vertexCount = 1; vertexCount < kMaxVertices; ++vertexCount) {
    for (const double density : {0.0, 0.1, 0.3, 0.7}) {
      const RelationMatrix clean = RandomMatrix(random, vertexCount, density, true);
      const auto count = static_cast<std::int16_t>(vertexCount);
      const Components connected = AsVectors(ConnectedComponents(clean, count));
      const Components strong = AsVectors(StrongComponents(clean, count));
      for (const Junk junk : junks) {
        const RelationMatrix dirty = WithJunk(clean, vertexCount, junk.outside, junk.absent);
        SCOPED_TRACE(Describe(clean, vertexCount) + "outside " + CharCode(junk.outside) +
                     ", absent " + CharCode(junk.absent));
        EXPECT_EQ(AsVectors(ConnectedComponents(dirty, count)), connected);
        EXPECT_EQ(AsVectors(StrongComponents(dirty, count)), strong);
      }
    }
  }
}

}  // namespace
}  // namespace graphcomp
