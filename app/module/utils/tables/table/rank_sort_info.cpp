#include "app/module/utils/tables/table/rank_sort_info.h"

#include <array>

namespace qorvi::module::tables {

namespace {
constexpr std::array kTypes{RankSortType::ASC, RankSortType::DESC, RankSortType::NONE};
}

QString rankSortTypeName(RankSortType type) {
  switch (type) {
    case RankSortType::ASC:
      return QStringLiteral("ASC");
    case RankSortType::DESC:
      return QStringLiteral("DESC");
    case RankSortType::NONE:
      break;
  }
  return QStringLiteral("NONE");
}

bool RankSortInfo::setType(const QString& name) {
  for (const RankSortType type : kTypes) {
    if (rankSortTypeName(type).compare(name, Qt::CaseInsensitive) == 0) {
      sortType = type;
      return true;
    }
  }
  return false;
}

void RankSortInfo::updateToNextSortType(bool isDefaultType) {
  switch (sortType) {
    case RankSortType::NONE:
      sortType = RankSortType::DESC;
      break;
    case RankSortType::DESC:
      sortType = RankSortType::ASC;
      break;
    case RankSortType::ASC:
      sortType = isDefaultType ? RankSortType::DESC : RankSortType::NONE;
      break;
  }
}

}  // namespace qorvi::module::tables
