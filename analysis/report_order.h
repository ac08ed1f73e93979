// Menu key 2's order of the strong components, which the screens, the
// JSON line and the drawings share: the components of two or more vertices
// in the order the list gives them, then the single vertices in the list's
// order. The lists give components in ascending order of their lowest
// vertex, so the single vertices come out ascending.
#pragma once

#include <cstddef>

namespace graphcomp {

// Calls visit(k) for each of the `count` components k of a list, in that
// order; sizeOf(k) is the number of vertices of component k.
template <typename SizeOf, typename Visit>
void ForEachInReportOrder(std::size_t count, SizeOf sizeOf, Visit visit) {
  for (std::size_t k = 0; k < count; ++k) {
    if (sizeOf(k) > 1) visit(k);
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (sizeOf(k) == 1) visit(k);
  }
}

}  // namespace graphcomp
