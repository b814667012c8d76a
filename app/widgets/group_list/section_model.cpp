#include "app/widgets/group_list/section_model.h"

namespace qorvi::ui {

int itemCountOf(const std::vector<SectionModel>& sections) {
  int count = 0;
  for (const SectionModel& s : sections) count += s.rowCount + (s.hasHeader() ? 1 : 0);
  return count;
}

ItemModel resolveItem(const std::vector<SectionModel>& sections, int index) {
  int begin = 0;
  for (int s = 0; s < int(sections.size()); ++s) {
    const int header = sections[std::size_t(s)].hasHeader() ? 1 : 0;
    if (index == begin && header) return SectionHeaderModel{s};
    const int end = begin + sections[std::size_t(s)].rowCount + header;
    if (index >= begin && index < end) return RowModel{IndexPath{s, index - begin - header}};
    begin = end;
  }
  return std::monostate{};
}

std::optional<int> headerIndexOf(const std::vector<SectionModel>& sections, int section) {
  if (section < 0 || section >= int(sections.size()) || !sections[std::size_t(section)].hasHeader()) return std::nullopt;
  int begin = 0;
  for (int s = 0; s < section; ++s) begin += sections[std::size_t(s)].rowCount + (sections[std::size_t(s)].hasHeader() ? 1 : 0);
  return begin;
}

std::optional<int> rowIndexOf(const std::vector<SectionModel>& sections, IndexPath path) {
  if (path.section < 0 || path.section >= int(sections.size())) return std::nullopt;
  const SectionModel& target = sections[std::size_t(path.section)];
  if (path.row < 0 || path.row >= target.rowCount) return std::nullopt;
  int begin = 0;
  for (int s = 0; s < path.section; ++s) begin += sections[std::size_t(s)].rowCount + (sections[std::size_t(s)].hasHeader() ? 1 : 0);
  return begin + (target.hasHeader() ? 1 : 0) + path.row;
}

}  // namespace qorvi::ui
