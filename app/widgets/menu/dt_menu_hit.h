// What is under a point of the desktop context menu: a row (entry or
// sub-entry), the bare part of a panel, or nothing of the menu.
#pragma once

namespace qorvi::menu {

struct DTMenuHit {
  enum class Part { none, mainPanel, entry, subPanel, subEntry };

  Part part = Part::none;
  // The entry; for the sub-panel and its sub-entries, their parent entry.
  int entry = -1;
  int subEntry = -1;

  [[nodiscard]] bool isRow() const { return part == Part::entry || part == Part::subEntry; }
  [[nodiscard]] bool inMainPanel() const { return part == Part::mainPanel || part == Part::entry; }
  [[nodiscard]] bool inSubPanel() const { return part == Part::subPanel || part == Part::subEntry; }

  friend bool operator==(const DTMenuHit&, const DTMenuHit&) = default;
};

}  // namespace qorvi::menu
