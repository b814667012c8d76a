// The laid-out sections of a GroupTableView and the resolution of a list
// position to a section header or a row. Items run in section order: each
// section's header first (when it has one), then its rows.
#pragma once

#include "app/widgets/group_list/group_list_item.h"
#include "app/widgets/group_list/index_path.h"

#include <optional>
#include <variant>
#include <vector>

namespace qorvi::ui {

struct SectionModel {
  // Built once per layout; none: the section has no header item.
  GroupListItemPtr header;
  int rowCount = 0;

  [[nodiscard]] bool hasHeader() const { return header != nullptr; }
};

struct SectionHeaderModel {
  int section = 0;

  friend bool operator==(const SectionHeaderModel&, const SectionHeaderModel&) = default;
};

struct RowModel {
  IndexPath indexPath;

  friend bool operator==(const RowModel&, const RowModel&) = default;
};

// None: past the end.
using ItemModel = std::variant<std::monostate, SectionHeaderModel, RowModel>;

// The sum of all row counts plus one per section with a header.
[[nodiscard]] int itemCountOf(const std::vector<SectionModel>& sections);

[[nodiscard]] ItemModel resolveItem(const std::vector<SectionModel>& sections, int index);

// The list position of a section's header item (none without one), or of a row.
[[nodiscard]] std::optional<int> headerIndexOf(const std::vector<SectionModel>& sections, int section);
[[nodiscard]] std::optional<int> rowIndexOf(const std::vector<SectionModel>& sections, IndexPath path);

}  // namespace qorvi::ui
