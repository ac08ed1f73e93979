/*
 * Prints two console reports on a graph given as a relation matrix: its connected components, and
 * its strongly connected components. Each report first gets the whole component list from the
 * analysis, then writes it line by line. Both rely on the order of that list: it sets the
 * numbering in the first report and the sequence of lines in the second. Letters are produced only
 * at output; until then a component is a span of vertex numbers.
 */
#include "analysis/components.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace graphcomp {
namespace {

// The letters of a component, in its listed order.
class ComponentLetters {
 public:
  explicit ComponentLetters(std::span<const std::uint8_t> component) {
    // Nothing checks the length here: the component may hold at most kMaxVertices vertices, which
    // holds as long as no vertex is listed twice.
    for (const std::uint8_t vertex : component) letters_[length_++] = VertexLetter(vertex);
  }
  // The view points into this object's own array, so it must not outlive the object.
  std::string_view View() const { return std::string_view(letters_.data(), length_); }

 private:
  std::array<char, kMaxVertices> letters_{};
  std::size_t length_ = 0;
};

bool IsSingle(std::span<const std::uint8_t> component) { return component.size() == 1; }

// "komponenta 3 - b d f ": every letter followed by a space.
void WriteComponentLine(Console& console, int number, std::span<const std::uint8_t> component) {
  console.WriteText("komponenta ");
  console.WriteNumber(static_cast<std::int16_t>(number), 0);
  console.WriteText(" - ");
  for (const std::uint8_t vertex : component) {
    console.WriteChar(VertexLetter(vertex), 0);
    console.WriteChar(' ', 0);
  }
  console.EndLine();
}

void WriteStrongComponentLine(Console& console, std::span<const std::uint8_t> component) {
  console.WriteText("Naydena silno svyazannaya komponenta ");
  console.WriteText(" -> ");
  // The temporary lives until the end of this full expression, so its view stays valid throughout
  // the call.
  console.WriteText(ComponentLetters(component).View());
  console.WriteText(" <-");
  console.EndLine();
}

// The components come in ascending order of their lowest vertex, so the
// single vertices come out in ascending order too.
void WriteSingleVertices(Console& console, const ComponentList& components) {
  console.WriteText("Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: ");
  for (int k = 0; k < components.count; ++k) {
    const auto component = components.Component(k);
    if (!IsSingle(component)) continue;
    // The separator follows the last vertex too: b and e come out as "b;e;".
    console.WriteChar(VertexLetter(component.front()), 0);
    console.WriteChar(';', 0);
  }
  console.EndLine();
}

}  // namespace

void ReportComponents(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount) {
  const ComponentList components = ConnectedComponents(matrix, vertexCount);
  console.WriteText("\r\n");
  console.WriteText("V grafe naydeno ");
  console.WriteNumber(static_cast<std::int16_t>(components.count), 0);
  console.WriteText(" komponent= ");
  console.WriteText("\r\n");
  console.EndLine();
  for (int k = 0; k < components.count; ++k) {
    // Positions count from 0, printed numbers from 1.
    WriteComponentLine(console, k + 1, components.Component(k));
  }
  console.EndLine();
}

void ReportStrongComponents(Console& console, const RelationMatrix& matrix,
                            std::int16_t vertexCount) {
  const ComponentList components = StrongComponents(matrix, vertexCount);
  bool anySingle = false;
  for (int k = 0; k < components.count; ++k) {
    const auto component = components.Component(k);
    if (IsSingle(component)) {
      // Single vertices are only noted here, because they share one line after all the larger
      // components; without any, that line is left out.
      anySingle = true;
    } else {
      WriteStrongComponentLine(console, component);
    }
  }
  if (anySingle) WriteSingleVertices(console, components);
  console.EndLine();
}

}  // namespace graphcomp
