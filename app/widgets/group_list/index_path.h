// Addresses of a sectioned list: a row by section and row, and the list
// style that decides whether section headers float.
#pragma once

namespace qorvi::ui {

enum class ViewStyle {
  // Sections may have headers; the header of the section at the top floats.
  group,
  // No floating header; header items still show when a builder gives them.
  plain,
};

struct IndexPath {
  int section = 0;
  int row = 0;

  friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

}  // namespace qorvi::ui
