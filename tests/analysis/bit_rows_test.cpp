#include "analysis/bit_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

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
  std::uniform_int_distribution<std::size_t> pick(0, kNotOnes.size() - 1);
  RelationMatrix matrix;
  for (int from = 1; from <= kMaxVertices; ++from) {
    for (int to = 1; to <= kMaxVertices; ++to) {
      matrix.At(from, to) = one(random) ? '1' : kNotOnes[pick(random)];
    }
  }
  return matrix;
}

// One cell at a time, as plainly as it can be written.
BitRows PackCellByCell(const RelationMatrix& matrix, int vertexCount) {
  BitRows rows{};
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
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
  // The AVX2 packers run only on processors that have it.
  bool needsAvx2 = false;
};

void PrintTo(const PackerCase& packer, std::ostream* out) { *out << packer.name; }

class PackerTest : public ::testing::TestWithParam<PackerCase> {
 protected:
  void SetUp() override {
    if (GetParam().needsAvx2 && !HasAvx2()) GTEST_SKIP() << "this processor lacks AVX2";
  }
};

TEST_P(PackerTest, MatchesCellByCellForEveryVertexCount) {
  std::mt19937 random(20240611);
  for (int vertexCount = 0; vertexCount <= kMaxVertices; ++vertexCount) {
    for (const double onesShare : {0.05, 0.2, 0.5, 0.9}) {
      for (int sample = 0; sample < 5; ++sample) {
        const RelationMatrix matrix = RandomCells(random, onesShare);
        ASSERT_EQ(GetParam().pack(matrix, vertexCount), GetParam().reference(matrix, vertexCount))
            << vertexCount << " vertices, share of ones " << onesShare;
      }
    }
  }
}

TEST_P(PackerTest, AllOnesFillExactlyTheSquareInUse) {
  RelationMatrix matrix;
  matrix.Fill('1');
  for (int vertexCount = 0; vertexCount <= kMaxVertices; ++vertexCount) {
    const BitRows rows = GetParam().pack(matrix, vertexCount);
    for (int row = 0; row < kBitRowWidth; ++row) {
      EXPECT_EQ(rows[row], row < vertexCount ? AllVertices(vertexCount) : 0u)
          << vertexCount << " vertices, row " << row;
    }
  }
}

// The portable packers against the cell-by-cell reading; every faster one
// against the portable one.
constexpr PackerCase kPackers[] = {
    {"RowsPortable", PackRowsPortable, PackCellByCell},
    {"NeighboursPortable", PackNeighboursPortable, NeighboursCellByCell},
#if defined(__SSE2__)
    {"RowsSse2", PackRowsSse2, PackRowsPortable},
    {"NeighboursSse2", PackNeighboursSse2, PackNeighboursPortable},
#endif
#if defined(__x86_64__)
    {"RowsAvx2", PackRowsAvx2, PackRowsPortable, true},
    {"NeighboursAvx2", PackNeighboursAvx2, PackNeighboursPortable, true},
#endif
    {"Rows", PackRows, PackRowsPortable},
    {"Neighbours", PackNeighbours, PackNeighboursPortable},
};

INSTANTIATE_TEST_SUITE_P(Packers, PackerTest, ::testing::ValuesIn(kPackers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransposeTest, SwapsRowsAndColumnsOfAFullMatrix) {
  std::mt19937 random(7);
  for (int sample = 0; sample < 50; ++sample) {
    BitRows rows{};
    for (VertexSet& row : rows) row = static_cast<VertexSet>(random());
    const BitRows transposed = Transpose(rows);
    for (int i = 0; i < kBitRowWidth; ++i) {
      for (int j = 0; j < kBitRowWidth; ++j) {
        ASSERT_EQ((transposed[i] >> j) & 1, (rows[j] >> i) & 1)
            << "sample " << sample << ", bit " << i << "," << j;
      }
    }
  }
}

// Entry b holds no vertex of the set but perhaps b itself, bit by bit.
VertexSet NoneWithinBitByBit(const BitRows& rows, VertexSet within) {
  VertexSet none = 0;
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit) {
    bool other = false;
    for (unsigned to = 0; to < kBitRowWidth; ++to) {
      if (to != bit && ((rows[bit] >> to) & 1) != 0 && ((within >> to) & 1) != 0) other = true;
    }
    if (!other) none |= VertexSet{1} << bit;
  }
  return none;
}

struct NoneWithinCase {
  const char* name;
  VertexSet (*find)(const BitRows&, VertexSet);
  VertexSet (*reference)(const BitRows&, VertexSet);
  bool needsAvx2 = false;
};

void PrintTo(const NoneWithinCase& finder, std::ostream* out) { *out << finder.name; }

class NoneWithinTest : public ::testing::TestWithParam<NoneWithinCase> {
 protected:
  void SetUp() override {
    if (GetParam().needsAvx2 && !HasAvx2()) GTEST_SKIP() << "this processor lacks AVX2";
  }
};

// Sparse rows, so that many entries are empty or hold only their own bit
// (a self-loop), against sets from empty to full; the top bits of a word
// are used too, where a wrong shift of the own-bit mask would show.
TEST_P(NoneWithinTest, MatchesBitByBit) {
  std::mt19937 random(99);
  for (int sample = 0; sample < 300; ++sample) {
    BitRows rows{};
    const unsigned keepOneIn = 1 + sample % 7;
    for (unsigned bit = 0; bit < kBitRowWidth; ++bit) {
      VertexSet row = 0;
      for (unsigned to = 0; to < kBitRowWidth; ++to) {
        if (random() % (8 * keepOneIn) == 0) row |= VertexSet{1} << to;
      }
      if (random() % 3 == 0) row |= VertexSet{1} << bit;
      rows[bit] = row;
    }
    const VertexSet within = sample % 5 == 0   ? ~VertexSet{0}
                             : sample % 5 == 1 ? VertexSet{0}
                                               : static_cast<VertexSet>(random());
    ASSERT_EQ(GetParam().find(rows, within), GetParam().reference(rows, within))
        << "sample " << sample;
  }
}

TEST_P(NoneWithinTest, AnEntryWithOnlyItsOwnBitIsEmpty) {
  BitRows rows{};
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit) rows[bit] = VertexSet{1} << bit;
  EXPECT_EQ(GetParam().find(rows, ~VertexSet{0}), ~VertexSet{0});
  rows[5] |= VertexSet{1} << 31;
  rows[31] |= VertexSet{1} << 0;
  EXPECT_EQ(GetParam().find(rows, ~VertexSet{0}), ~((VertexSet{1} << 5) | (VertexSet{1} << 31)));
  EXPECT_EQ(GetParam().find(rows, ~VertexSet{1}), ~(VertexSet{1} << 5));
}

constexpr NoneWithinCase kNoneWithinFinders[] = {
    {"Portable", NoneWithinPortable, NoneWithinBitByBit},
#if defined(__x86_64__)
    {"Avx2", NoneWithinAvx2, NoneWithinPortable, true},
#endif
    {"Chosen", NoneWithin, NoneWithinPortable},
};

INSTANTIATE_TEST_SUITE_P(Finders, NoneWithinTest, ::testing::ValuesIn(kNoneWithinFinders),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows with every kind of entry the two folds below must tell apart: sparse
// and dense ones, self-loops, and bits at both ends of the word.
BitRows RandomRows(std::mt19937& random, int sample) {
  BitRows rows{};
  const unsigned keepOneIn = 1 + sample % 9;
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit) {
    VertexSet row = 0;
    for (unsigned to = 0; to < kBitRowWidth; ++to) {
      if (random() % (4 * keepOneIn) == 0) row |= VertexSet{1} << to;
    }
    if (random() % 3 == 0) row |= VertexSet{1} << bit;
    rows[bit] = row;
  }
  return rows;
}

// Some entry other than b's holds b, bit by bit.
VertexSet HeldByOthersBitByBit(const BitRows& rows) {
  VertexSet held = 0;
  for (unsigned to = 0; to < kBitRowWidth; ++to) {
    for (unsigned from = 0; from < kBitRowWidth; ++from) {
      if (from != to && ((rows[from] >> to) & 1) != 0) held |= VertexSet{1} << to;
    }
  }
  return held;
}

// No entry holds a bit below its own, bit by bit.
bool OnlyHigherBitByBit(const BitRows& rows) {
  for (unsigned from = 0; from < kBitRowWidth; ++from) {
    for (unsigned to = 0; to < from; ++to) {
      if (((rows[from] >> to) & 1) != 0) return false;
    }
  }
  return true;
}

struct RowFoldCase {
  const char* name;
  VertexSet (*heldByOthers)(const BitRows&);
  VertexSet (*heldByOthersReference)(const BitRows&);
  bool (*onlyHigher)(const BitRows&);
  bool (*onlyHigherReference)(const BitRows&);
  bool needsAvx2 = false;
};

void PrintTo(const RowFoldCase& fold, std::ostream* out) { *out << fold.name; }

class RowFoldTest : public ::testing::TestWithParam<RowFoldCase> {
 protected:
  void SetUp() override {
    if (GetParam().needsAvx2 && !HasAvx2()) GTEST_SKIP() << "this processor lacks AVX2";
  }
};

TEST_P(RowFoldTest, MatchBitByBitOnRandomRows) {
  std::mt19937 random(4321);
  for (int sample = 0; sample < 300; ++sample) {
    BitRows rows = RandomRows(random, sample);
    ASSERT_EQ(GetParam().heldByOthers(rows), GetParam().heldByOthersReference(rows))
        << "sample " << sample;
    ASSERT_EQ(GetParam().onlyHigher(rows), GetParam().onlyHigherReference(rows))
        << "sample " << sample;
    // The same rows cut to their upper triangle, so that the answer that
    // no entry holds a lower bit comes up as often as the other.
    for (unsigned bit = 0; bit < kBitRowWidth; ++bit) rows[bit] &= ~((VertexSet{1} << bit) - 1);
    ASSERT_EQ(GetParam().onlyHigher(rows), GetParam().onlyHigherReference(rows))
        << "sample " << sample << ", upper triangle";
  }
}

// One bit set at a time, in every entry and position: a mask shifted one
// entry too far or a fold that drops a lane shows up here.
TEST_P(RowFoldTest, SeeEverySingleBit) {
  for (unsigned from = 0; from < kBitRowWidth; ++from) {
    for (unsigned to = 0; to < kBitRowWidth; ++to) {
      BitRows rows{};
      rows[from] = VertexSet{1} << to;
      const VertexSet held = from == to ? 0 : VertexSet{1} << to;
      EXPECT_EQ(GetParam().heldByOthers(rows), held) << "entry " << from << ", bit " << to;
      EXPECT_EQ(GetParam().onlyHigher(rows), to >= from) << "entry " << from << ", bit " << to;
    }
  }
}

constexpr RowFoldCase kRowFolds[] = {
    {"Portable", HeldByOthersPortable, HeldByOthersBitByBit, OnlyHigherPortable,
     OnlyHigherBitByBit},
#if defined(__x86_64__)
    {"Avx2", HeldByOthersAvx2, HeldByOthersPortable, OnlyHigherAvx2, OnlyHigherPortable, true},
#endif
    {"Chosen", HeldByOthers, HeldByOthersPortable, OnlyHigher, OnlyHigherPortable},
};

INSTANTIATE_TEST_SUITE_P(Folds, RowFoldTest, ::testing::ValuesIn(kRowFolds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace graphcomp
