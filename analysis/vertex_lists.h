// The one shape of every analysis's result, for graphs of every size: lists
// of vertices one after another (components, closed walks, the rows of a
// condensation). A graph of up to 26 vertices never needs more room than its
// lists hold in place, so the millions of small graphs of a report allocate
// nothing for them; a larger graph's lists go to the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "relation/graph.h"
#include "relation/relation.h"

namespace graphcomp {

// A vector that holds up to `N` items in place and moves to the heap past
// them. The items in place are left unset until written, so that making one
// costs no more than its size.
template <typename T, std::size_t N>
class SmallVector {
 public:
  // Not defaulted: a value-initialised SmallVector would set all N items.
  SmallVector() {}  // NOLINT(modernize-use-equals-default)
  SmallVector(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
  SmallVector(const SmallVector& other) { Append(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      Append(other.begin(), other.end());
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      heap_.reset();
      data_ = inPlace_.data();
      capacity_ = N;
      TakeFrom(other);
    }
    return *this;
  }
  ~SmallVector() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t k) {
    assert(k < size_);
    return data()[k];
  }
  const T& operator[](std::size_t k) const {
    assert(k < size_);
    return data()[k];
  }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void reserve(std::size_t count) {
    if (count > Capacity()) MoveToHeap(count);
  }
  void push_back(const T& item) {
    if (size_ == Capacity()) MoveToHeap(std::max<std::size_t>(2 * size_, 2 * N));
    data()[size_++] = item;
  }
  // New items are set to `item`.
  void resize(std::size_t count, const T& item = T()) {
    reserve(count);
    if (count > size_) std::fill(data() + size_, data() + count, item);
    size_ = count;
  }
  // Room for `count` items, the new ones left unset for a caller that sets
  // every one through the pointer it gives.
  T* ResizeUnset(std::size_t count) {
    reserve(count);
    size_ = count;
    return data();
  }
  void assign(std::size_t count, const T& item) {
    clear();
    resize(count, item);
  }
  void clear() { size_ = 0; }
  template <typename Iterator>
  void Append(Iterator first, Iterator last) {
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    reserve(size_ + count);
    // A loop, not std::copy: a copy of a list's one start or few vertices
    // would be a call to memmove.
    for (T* at = data_ + size_; first != last; ++first) *at++ = *first;
    size_ += count;
  }

  friend bool operator==(const SmallVector& left, const SmallVector& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  std::size_t Capacity() const { return capacity_; }

  // Room past the items left unset, as in place: a list of millions of
  // vertices is written once, not set to zero first.
  void MoveToHeap(std::size_t capacity) {
    auto heap = std::make_unique_for_overwrite<T[]>(capacity);
    std::copy(begin(), end(), heap.get());
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  void TakeFrom(SmallVector& other) {
    size_ = other.size_;
    if (!other.heap_) {
      std::copy(other.inPlace_.begin(), other.inPlace_.begin() + static_cast<std::ptrdiff_t>(size_),
                inPlace_.begin());
      data_ = inPlace_.data();
      capacity_ = N;
    } else {
      heap_ = std::move(other.heap_);
      data_ = heap_.get();
      capacity_ = other.capacity_;
      other.data_ = other.inPlace_.data();
      other.capacity_ = N;
    }
    other.size_ = 0;
  }

  std::array<T, N> inPlace_;
  // Null while the items are in place; else the items and the room after
  // them.
  std::unique_ptr<T[]> heap_;
  // The items: in place or on the heap, kept beside them so that reading one
  // costs no test of where they are.
  T* data_ = inPlace_.data();
  std::size_t capacity_ = N;
  std::size_t size_ = 0;
};

// The most vertices the lists of a graph of up to 26 vertices hold: its
// closed walks, the longest of them, take at most 26 * 25 + 1.
inline constexpr std::size_t kVerticesInPlace = kMaxVertices * kMaxVertices;

// Lists of vertices one after another: components, closed walks, or the rows
// of a condensation.
struct VertexLists {
  // Not defaulted: a value-initialised VertexLists would have all its room
  // in place set to zero.
  VertexLists() {}  // NOLINT(modernize-use-equals-default)

  // The lists' vertices, list after list.
  SmallVector<Vertex, kVerticesInPlace> vertices;
  // List k is vertices[starts[k]] up to vertices[starts[k + 1]].
  SmallVector<std::size_t, kMaxVertices + 1> starts{0};

  std::size_t Count() const { return starts.size() - 1; }
  std::span<const Vertex> List(std::size_t k) const {
    return std::span<const Vertex>(vertices.data(), vertices.size())
        .subspan(starts[k], starts[k + 1] - starts[k]);
  }
  void Add(std::span<const Vertex> list) {
    vertices.Append(list.begin(), list.end());
    starts.push_back(vertices.size());
  }
  friend bool operator==(const VertexLists&, const VertexLists&) = default;
};

}  // namespace graphcomp
