#include "analysis/bit_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace graphcomp {
namespace {

// The cells that one 64-bit word holds.
constexpr int kCellsPerWord = 8;

// The vector packers collect the compare results of eight rows into each byte
// of a column, so a column is kRowGroups bytes.
constexpr int kRowsPerByte = 8;
constexpr int kRowGroups = kBitRowWidth / kRowsPerByte;

// Byte i of the word is cell i of the group, whatever the byte order of the
// target.
std::uint64_t LoadEightCells(const char* cells) {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i, word >>= 8) reversed = (reversed << 8) | (word & 0xFF);
    word = reversed;
  }
  return word;
}

// Bit i of the result says whether byte i of the word is '1'. The test for a
// zero byte is the carry-free one, which never reports a byte like 0xB1 or
// '0' as a match.
VertexSet OnesAmongEightCells(std::uint64_t word) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowSeven = 0x7F * kEveryByte;
  constexpr std::uint64_t kHighBit = 0x80 * kEveryByte;
  const std::uint64_t zeroWhereOne = word ^ ('1' * kEveryByte);
  const std::uint64_t highWhereNonzero = ((zeroWhereOne & kLowSeven) + kLowSeven) | zeroWhereOne;
  const std::uint64_t lowWhereOne = (~highWhereNonzero & kHighBit) >> 7;
  // Multiplying gathers the eight flag bits, byte i's into bit 56 + i.
  constexpr std::uint64_t kGather = 0x0102040810204080;
  return static_cast<VertexSet>((lowWhereOne * kGather) >> 56);
}

// All ones for a vertex bit below the count, none above, so that the loops
// over all 26 rows need no branch on the count.
VertexSet KeepIfBelow(int bit, int vertexCount) {
  return bit < vertexCount ? ~VertexSet{0} : VertexSet{0};
}

VertexSet PackRowPortable(const char* row) {
  VertexSet bits = 0;
  for (int group = 0; group < RelationMatrix::kRowStride / kCellsPerWord; ++group) {
    bits |= OnesAmongEightCells(LoadEightCells(row + kCellsPerWord * group))
            << (kCellsPerWord * group);
  }
  return bits;
}

#if defined(__SSE2__)
// The two halves of a row compared against '1': a byte of all ones per edge.
struct RowEdges {
  __m128i low;
  __m128i high;
};

RowEdges CompareRow(const char* row, __m128i ones) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
  return {_mm_cmpeq_epi8(low, ones), _mm_cmpeq_epi8(high, ones)};
}

VertexSet EdgeBits(RowEdges edges) {
  const auto low = static_cast<VertexSet>(_mm_movemask_epi8(edges.low));
  const auto high = static_cast<VertexSet>(_mm_movemask_epi8(edges.high));
  return low | (high << 16);
}

// Four vectors; a struct, since std::array would drop the vector type's
// alignment attributes.
struct FourVectors {
  __m128i part[kRowGroups];
};

// Byte j of vector g (sixteen columns of rows 8g..8g+7, one bit per row)
// becomes byte g of word j: the columns as sets of rows.
FourVectors ColumnWords(const FourVectors& groups) {
  const __m128i low01 = _mm_unpacklo_epi8(groups.part[0], groups.part[1]);
  const __m128i low23 = _mm_unpacklo_epi8(groups.part[2], groups.part[3]);
  const __m128i high01 = _mm_unpackhi_epi8(groups.part[0], groups.part[1]);
  const __m128i high23 = _mm_unpackhi_epi8(groups.part[2], groups.part[3]);
  return {_mm_unpacklo_epi16(low01, low23), _mm_unpackhi_epi16(low01, low23),
          _mm_unpacklo_epi16(high01, high23), _mm_unpackhi_epi16(high01, high23)};
}
#endif

#if defined(__x86_64__)
// The AVX2 packers are compiled for AVX2 function by function, so that the
// rest of the program still runs on any x86-64; they are called only where
// HasAvx2() holds.
#define GRAPHCOMP_AVX2 __attribute__((target("avx2,bmi,bmi2")))

// One 32-byte load and one compare take in a whole row: a byte of all ones
// per edge, where SSE2 needs two of each and the portable path four words.
GRAPHCOMP_AVX2 __m256i CompareRowAvx2(const char* row, __m256i ones) {
  return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row)), ones);
}

GRAPHCOMP_AVX2 VertexSet EdgeBitsAvx2(__m256i edges) {
  return static_cast<VertexSet>(_mm256_movemask_epi8(edges));
}

// All ones in the 32-bit lanes of the rows in use: rows first..first+7.
GRAPHCOMP_AVX2 __m256i RowsInUse(int first, int vertexCount) {
  const __m256i rowNumbers =
      _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(vertexCount), rowNumbers);
}

// The rows of bits as four vectors of eight rows each.
struct FourRowGroups {
  __m256i group[kRowGroups];
};

// ORs `extra` into the rows, then clears every bit outside rows and columns
// 1..vertexCount: only the square in use counts, the other cells can hold
// anything.
GRAPHCOMP_AVX2 void KeepSquareInUse(BitRows& rows, int vertexCount, const FourRowGroups& extra) {
  const __m256i columns = _mm256_set1_epi32(static_cast<int>(AllVertices(vertexCount)));
#pragma GCC unroll 4
  for (int group = 0; group < kRowGroups; ++group) {
    auto* words = reinterpret_cast<__m256i*>(&rows[kRowsPerByte * group]);
    const __m256i inUse = _mm256_and_si256(columns, RowsInUse(kRowsPerByte * group, vertexCount));
    const __m256i packed = _mm256_or_si256(_mm256_loadu_si256(words), extra.group[group]);
    _mm256_storeu_si256(words, _mm256_and_si256(packed, inUse));
  }
}
#endif

}  // namespace

BitRows PackRowsPortable(const RelationMatrix& matrix, int vertexCount) {
  const VertexSet columns = AllVertices(vertexCount);
  BitRows rows;
  for (int row = 0; row < kMaxVertices; ++row) {
    rows[row] = PackRowPortable(matrix.Row(row + 1)) & columns & KeepIfBelow(row, vertexCount);
  }
  for (int row = kMaxVertices; row < kBitRowWidth; ++row) rows[row] = 0;
  return rows;
}

BitRows PackNeighboursPortable(const RelationMatrix& matrix, int vertexCount) {
  BitRows neighbours = PackRowsPortable(matrix, vertexCount);
  const BitRows predecessors = Transpose(neighbours);
  for (int bit = 0; bit < kBitRowWidth; ++bit) neighbours[bit] |= predecessors[bit];
  return neighbours;
}

#if defined(__SSE2__)
BitRows PackRowsSse2(const RelationMatrix& matrix, int vertexCount) {
  const VertexSet columns = AllVertices(vertexCount);
  const __m128i ones = _mm_set1_epi8('1');
  BitRows rows;
  for (int row = 0; row < kMaxVertices; ++row) {
    rows[row] =
        EdgeBits(CompareRow(matrix.Row(row + 1), ones)) & columns & KeepIfBelow(row, vertexCount);
  }
  for (int row = kMaxVertices; row < kBitRowWidth; ++row) rows[row] = 0;
  return rows;
}

// One pass over the matrix gives both directions: the compare results give
// the rows through movemask, and, collected eight rows to a byte, the
// columns, which saves a separate bit-matrix transpose.
BitRows PackNeighboursSse2(const RelationMatrix& matrix, int vertexCount) {
  const __m128i ones = _mm_set1_epi8('1');
  BitRows neighbours;
  FourVectors columnsLow;
  FourVectors columnsHigh;
  for (int group = 0; group < kRowGroups; ++group) {
    __m128i low = _mm_setzero_si128();
    __m128i high = _mm_setzero_si128();
    const int first = kRowsPerByte * group;
    // From the highest row down: each doubling moves the rows already added
    // up one bit, and subtracting the all-ones compare bytes adds the new row.
    for (int row = std::min(first + kRowsPerByte, kMaxVertices) - 1; row >= first; --row) {
      const RowEdges edges = CompareRow(matrix.Row(row + 1), ones);
      neighbours[row] = EdgeBits(edges);
      low = _mm_sub_epi8(_mm_add_epi8(low, low), edges.low);
      high = _mm_sub_epi8(_mm_add_epi8(high, high), edges.high);
    }
    columnsLow.part[group] = low;
    columnsHigh.part[group] = high;
  }
  for (int row = kMaxVertices; row < kBitRowWidth; ++row) neighbours[row] = 0;
  const FourVectors predecessorsLow = ColumnWords(columnsLow);
  const FourVectors predecessorsHigh = ColumnWords(columnsHigh);

  // Only the square in use counts: cells of other rows and columns can hold
  // anything.
  const __m128i columns = _mm_set1_epi32(static_cast<int>(AllVertices(vertexCount)));
  const __m128i count = _mm_set1_epi32(vertexCount);
  __m128i rowNumbers = _mm_setr_epi32(0, 1, 2, 3);
  for (int quad = 0; quad < kBitRowWidth / 4;
       ++quad, rowNumbers = _mm_add_epi32(rowNumbers, _mm_set1_epi32(4))) {
    auto* words = reinterpret_cast<__m128i*>(&neighbours[4 * quad]);
    const __m128i predecessors =
        quad < kRowGroups ? predecessorsLow.part[quad] : predecessorsHigh.part[quad - kRowGroups];
    const __m128i inUse = _mm_and_si128(columns, _mm_cmplt_epi32(rowNumbers, count));
    _mm_storeu_si128(words,
                     _mm_and_si128(_mm_or_si128(_mm_loadu_si128(words), predecessors), inUse));
  }
  return neighbours;
}
#endif

#if defined(__x86_64__)
// Every row is compared and its edge bits stored first, then the square in
// use is cut out with four vector ANDs: three instructions per row, where
// masking each row on its own would double that.
GRAPHCOMP_AVX2 BitRows PackRowsAvx2(const RelationMatrix& matrix, int vertexCount) {
  const __m256i ones = _mm256_set1_epi8('1');
  BitRows rows;
#pragma GCC unroll 26
  for (int row = 0; row < kMaxVertices; ++row) {
    rows[row] = EdgeBitsAvx2(CompareRowAvx2(matrix.Row(row + 1), ones));
  }
  for (int row = kMaxVertices; row < kBitRowWidth; ++row) rows[row] = 0;
  KeepSquareInUse(rows, vertexCount, {});
  return rows;
}

// As PackNeighboursSse2, with a whole row per vector: the compare results of
// eight rows collected into one byte per column, four such vectors for the
// 32 rows, and their bytes interleaved into one word per column.
GRAPHCOMP_AVX2 BitRows PackNeighboursAvx2(const RelationMatrix& matrix, int vertexCount) {
  const __m256i ones = _mm256_set1_epi8('1');
  BitRows neighbours;
  __m256i groups[kRowGroups];
#pragma GCC unroll 4
  for (int group = 0; group < kRowGroups; ++group) {
    __m256i collected = _mm256_setzero_si256();
    const int first = kRowsPerByte * group;
    // From the highest row down: each doubling moves the rows already added
    // up one bit, and subtracting the all-ones compare bytes adds the new row.
#pragma GCC unroll 8
    for (int row = first + kRowsPerByte - 1; row >= first; --row) {
      if (row >= kMaxVertices) continue;
      const __m256i edges = CompareRowAvx2(matrix.Row(row + 1), ones);
      neighbours[row] = EdgeBitsAvx2(edges);
      collected = _mm256_sub_epi8(_mm256_add_epi8(collected, collected), edges);
    }
    groups[group] = collected;
  }
  for (int row = kMaxVertices; row < kBitRowWidth; ++row) neighbours[row] = 0;

  // The unpacks work within each 16-byte half, so the words come out as
  // columns 0-3 and 16-19, 4-7 and 20-23, 8-11 and 24-27, 12-15 and 28-31;
  // the cross-half permutes put them back in column order.
  const __m256i low01 = _mm256_unpacklo_epi8(groups[0], groups[1]);
  const __m256i low23 = _mm256_unpacklo_epi8(groups[2], groups[3]);
  const __m256i high01 = _mm256_unpackhi_epi8(groups[0], groups[1]);
  const __m256i high23 = _mm256_unpackhi_epi8(groups[2], groups[3]);
  const __m256i columns0to3 = _mm256_unpacklo_epi16(low01, low23);
  const __m256i columns4to7 = _mm256_unpackhi_epi16(low01, low23);
  const __m256i columns8to11 = _mm256_unpacklo_epi16(high01, high23);
  const __m256i columns12to15 = _mm256_unpackhi_epi16(high01, high23);
  const FourRowGroups predecessors = {
      {_mm256_permute2x128_si256(columns0to3, columns4to7, 0x20),
       _mm256_permute2x128_si256(columns8to11, columns12to15, 0x20),
       _mm256_permute2x128_si256(columns0to3, columns4to7, 0x31),
       _mm256_permute2x128_si256(columns8to11, columns12to15, 0x31)}};
  KeepSquareInUse(neighbours, vertexCount, predecessors);
  return neighbours;
}
#endif

VertexSet NoneWithinPortable(const BitRows& rows, VertexSet within) {
  VertexSet none = 0;
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit) {
    const VertexSet others = rows[bit] & within & ~SingleVertex(bit);
    none |= static_cast<VertexSet>(others == 0) << bit;
  }
  return none;
}

#if defined(__x86_64__)
// Eight entries to a vector: AND with the set, clear each entry's own bit,
// compare with zero, and one movemask collects the eight answers; about 25
// instructions for all 32 entries, where the portable loop takes about 150.
GRAPHCOMP_AVX2 VertexSet NoneWithinAvx2(const BitRows& rows, VertexSet within) {
  const __m256i set = _mm256_set1_epi32(static_cast<int>(within));
  const __m256i zero = _mm256_setzero_si256();
  __m256i ownBits =
      _mm256_setr_epi32(1 << 0, 1 << 1, 1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 6, 1 << 7);
  VertexSet none = 0;
#pragma GCC unroll 4
  for (int group = 0; group < kRowGroups; ++group) {
    const __m256i entries =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows[kRowsPerByte * group]));
    const __m256i others = _mm256_andnot_si256(ownBits, _mm256_and_si256(entries, set));
    const int empty = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(others, zero)));
    none |= static_cast<VertexSet>(empty) << (kRowsPerByte * group);
    ownBits = _mm256_slli_epi32(ownBits, kRowsPerByte);
  }
  return none;
}
#endif

VertexSet HeldByOthersPortable(const BitRows& rows) {
  VertexSet held = 0;
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit) held |= rows[bit] & ~SingleVertex(bit);
  return held;
}

bool OnlyHigherPortable(const BitRows& rows) {
  VertexSet lowerOrSame = 0;
  for (unsigned bit = 0; bit < kBitRowWidth; ++bit)
    lowerOrSame |= rows[bit] & (SingleVertex(bit) - 1);
  return lowerOrSame == 0;
}

#if defined(__x86_64__)
// Four vector ANDNOTs clear each entry's own bit and three ORs and three
// shuffles fold the 32 entries into one: about 15 instructions, where the
// portable loop takes about 130.
GRAPHCOMP_AVX2 VertexSet HeldByOthersAvx2(const BitRows& rows) {
  __m256i ownBits =
      _mm256_setr_epi32(1 << 0, 1 << 1, 1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 6, 1 << 7);
  __m256i held = _mm256_setzero_si256();
#pragma GCC unroll 4
  for (int group = 0; group < kRowGroups; ++group) {
    const __m256i entries =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows[kRowsPerByte * group]));
    held = _mm256_or_si256(held, _mm256_andnot_si256(ownBits, entries));
    ownBits = _mm256_slli_epi32(ownBits, kRowsPerByte);
  }
  __m128i folded = _mm_or_si128(_mm256_castsi256_si128(held), _mm256_extracti128_si256(held, 1));
  folded = _mm_or_si128(folded, _mm_shuffle_epi32(folded, 0x4E));
  folded = _mm_or_si128(folded, _mm_shuffle_epi32(folded, 0xB1));
  return static_cast<VertexSet>(_mm_cvtsi128_si32(folded));
}

// The bits below each entry's own, eight entries to a vector, ANDed with the
// entries and ORed together; one test on the result answers for all 32
// entries, about 15 instructions where the portable loop takes about 130.
GRAPHCOMP_AVX2 bool OnlyHigherAvx2(const BitRows& rows) {
  // Bit b of entry b, minus one: the bits below it.
  __m256i belowOwn = _mm256_setr_epi32(0, 1, 3, 7, 15, 31, 63, 127);
  const __m256i nextGroup = _mm256_set1_epi32(255);
  __m256i lower = _mm256_setzero_si256();
#pragma GCC unroll 4
  for (int group = 0; group < kRowGroups; ++group) {
    const __m256i entries =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows[kRowsPerByte * group]));
    lower = _mm256_or_si256(lower, _mm256_and_si256(belowOwn, entries));
    // The masks of the next eight entries: eight more bits below each.
    belowOwn = _mm256_or_si256(_mm256_slli_epi32(belowOwn, kRowsPerByte), nextGroup);
  }
  return _mm256_testz_si256(lower, lower) != 0;
}
#endif

VertexSet HeldByOthers(const BitRows& rows) {
#if defined(__x86_64__)
  if (HasAvx2()) return HeldByOthersAvx2(rows);
#endif
  return HeldByOthersPortable(rows);
}

bool OnlyHigher(const BitRows& rows) {
#if defined(__x86_64__)
  if (HasAvx2()) return OnlyHigherAvx2(rows);
#endif
  return OnlyHigherPortable(rows);
}

VertexSet NoneWithin(const BitRows& rows, VertexSet within) {
#if defined(__x86_64__)
  if (HasAvx2()) return NoneWithinAvx2(rows, within);
#endif
  return NoneWithinPortable(rows, within);
}

bool HasAvx2() {
#if defined(__x86_64__)
  // The answers were found once, when the program started.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

BitRows PackRows(const RelationMatrix& matrix, int vertexCount) {
#if defined(__x86_64__)
  if (HasAvx2()) return PackRowsAvx2(matrix, vertexCount);
#endif
#if defined(__SSE2__)
  return PackRowsSse2(matrix, vertexCount);
#else
  return PackRowsPortable(matrix, vertexCount);
#endif
}

BitRows PackNeighbours(const RelationMatrix& matrix, int vertexCount) {
#if defined(__x86_64__)
  if (HasAvx2()) return PackNeighboursAvx2(matrix, vertexCount);
#endif
#if defined(__SSE2__)
  return PackNeighboursSse2(matrix, vertexCount);
#else
  return PackNeighboursPortable(matrix, vertexCount);
#endif
}

// The recursive block-swap transpose: at each of the five levels, the upper
// half of every block row trades places with the lower half of its partner
// row, which is 80 word operations instead of one per edge.
BitRows Transpose(BitRows rows) {
  VertexSet lowHalf = AllVertices(kBitRowWidth / 2);
  for (int width = kBitRowWidth / 2; width != 0; width >>= 1, lowHalf ^= lowHalf << width) {
    for (int k = 0; k < kBitRowWidth; k = ((k | width) + 1) & ~width) {
      const VertexSet swapped = ((rows[k] >> width) ^ rows[k | width]) & lowHalf;
      rows[k | width] ^= swapped;
      rows[k] ^= swapped << width;
    }
  }
  return rows;
}

}  // namespace graphcomp
