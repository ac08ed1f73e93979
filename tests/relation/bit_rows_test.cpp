/*
 * Checks the functions that pack a character matrix into rows of bits against slow loops that read
 * one cell at a time. Random matrices go through both a packer and its reference, and the two
 * results must be equal for each vertex count from 0 to kMaxVertices. A second check fills the
 * matrix with ones to catch bits set outside the square in use. The transpose is tested apart, on
 * random rows that come from no matrix.
 */
#include "relation/bit_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/relations.h"

namespace graphcomp {
namespace {

// Bytes that differ from '1' in a single bit (0xB1, 'q', 0x11, '0', '3', '5',
// '9') are the ones a careless byte compare or zero-byte trick lets through.
constexpr std::string_view kNotOnes =
    "02x \xB1q\x11"
    "359\xFF";

// Every cell of the matrix, including those past the vertex count: '1' with
// the given probability, otherwise one of kNotOnes.
RelationMatrix RandomCells(std::mt19937& random, double onesShare) {
  std::bernoulli_distribution one(onesShare);
  // Both ends of this distribution are inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> pick(0, kNotOnes.size() - 1);
  return test::MatrixOfCells([&](int, int) { return one(random) ? '1' : kNotOnes[pick(random)]; });
}

// One cell at a time, as plainly as it can be written.
BitRows PackCellByCell(const RelationMatrix& matrix, int vertexCount) {
  BitRows rows{};
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      // Vertices count from 1 but rows and bits from 0: a '1' at (2, 5) sets bit 4 of rows[1].
      if (matrix.At(from, to) == '1') rows[from - 1] |= VertexSet{1} << (to - 1);
    }
  }
  return rows;
}

// Both directions, one cell at a time.
BitRows NeighboursCellByCell(const RelationMatrix& matrix, int vertexCount) {
  BitRows rows{};
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      // A single '1' at (2, 5) sets bit 4 of rows[1] and, when the loops reach (5, 2), bit 1 of
      // rows[4].
      if (matrix.At(from, to) == '1' || matrix.At(to, from) == '1') {
        rows[from - 1] |= VertexSet{1} << (to - 1);
      }
    }
  }
  return rows;
}

using Packer = BitRows (*)(const RelationMatrix&, int);

struct PackerCase {
  const char* name;
  Packer pack;
  Packer reference;
};

void PrintTo(const PackerCase& packer, std::ostream* out) { *out << packer.name; }

class PackerTest : public ::testing::TestWithParam<PackerCase> {};

TEST_P(PackerTest, MatchesCellByCellForEveryVertexCount) {
  std::mt19937 random(20240611);
  for (int vertexCount = 0; vertexCount <= kMaxVertices; ++vertexCount) {
    for (const double onesShare : {0.05, 0.2, 0.5, 0.9}) {
      for (int sample = 0; sample < 5; ++sample) {
        const RelationMatrix matrix = RandomCells(random, onesShare);
        // Whole arrays are compared, so rows past the vertex count must be zero, as the reference
        // leaves them.
        ASSERT_EQ(GetParam().pack(matrix, vertexCount), GetParam().reference(matrix, vertexCount))
            << vertexCount << " vertices, share of ones " << onesShare;
      }
    }
  }
}

TEST_P(PackerTest, AllOnesFillExactlyTheSquareInUse) {
  const RelationMatrix matrix = test::MatrixOfCells([](int, int) { return '1'; });
  for (int vertexCount = 0; vertexCount <= kMaxVertices; ++vertexCount) {
    const BitRows rows = GetParam().pack(matrix, vertexCount);
    // The loop runs past the vertex count on purpose: with 3 vertices, rows 0 to 2 hold the full
    // set and all later ones must be 0.
    for (int row = 0; row < kBitRowWidth; ++row) {
      EXPECT_EQ(rows[row], row < vertexCount ? AllVertices(vertexCount) : 0u)
          << vertexCount << " vertices, row " << row;
    }
  }
}

// Neighbours are derived from the packed successors, so this wrapper gives the two steps the
// signature of a Packer.
BitRows PackNeighbours(const RelationMatrix& matrix, int vertexCount) {
  return NeighboursOf(SuccessorsOf(matrix, vertexCount));
}

constexpr PackerCase kPackers[] = {
    {"Successors", SuccessorsOf, PackCellByCell},
    {"Neighbours", PackNeighbours, NeighboursCellByCell},
};

// GoogleTest puts these names into the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Packers, PackerTest, ::testing::ValuesIn(kPackers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PredecessorsTest, SwapRowsAndColumnsOfAFullMatrix) {
  std::mt19937 random(7);
  for (int sample = 0; sample < 50; ++sample) {
    BitRows rows{};
    for (VertexSet& row : rows) row = static_cast<VertexSet>(random());
    const BitRows transposed = PredecessorsOf(rows);
    for (int i = 0; i < kBitRowWidth; ++i) {
      for (int j = 0; j < kBitRowWidth; ++j) {
        // Bit 5 of rows[2], for example, must turn up as bit 2 of transposed[5].
        ASSERT_EQ((transposed[i] >> j) & 1, (rows[j] >> i) & 1)
            << "sample " << sample << ", bit " << i << "," << j;
      }
    }
  }
}

}  // namespace
}  // namespace graphcomp
