// How the answers of the news feeds read, and how a new page joins the list
// shown. An element that does not fit a strict field throws
// std::invalid_argument, which fails the whole page; lenient fields fall
// back to 0, an empty text or an empty list.
//
// A category holds at most kInfoListCap items: a feed that could page for
// ever stays bounded, and reports no more data once it is full.
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/module/utils/news/info_meta.h"
#include "json/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qorvi::module::news {

inline constexpr int kInfoPageSize = 20;
inline constexpr int kInfoListCap = 2000;

// "/info/pageList" and "/info/favoriteAssetRelative/pageList".
[[nodiscard]] InfoItem infoItemFromJson(const Json& element);
// "/info/favoriteAssetRelative/noticeList".
[[nodiscard]] InfoItem announcementFromJson(const Json& element);
// "/info/special/page": every field lenient.
[[nodiscard]] InfoItem columnFromJson(const Json& element);
// "/info/twentyFourHour/list/v1".
[[nodiscard]] AllDaysItem allDaysItemFromJson(const Json& element);

// The items of a payload's "infoList" (absent: none) read by `read`.
template <class Item, class Read>
[[nodiscard]] std::vector<Item> readInfoList(const Json& payload, Read read) {
  std::vector<Item> out;
  if (!payload.is_object()) throw std::invalid_argument("payload is not a map");
  const auto it = payload.find("infoList");
  if (it == payload.end() || it->is_null()) return out;
  if (!it->is_array()) throw std::invalid_argument("infoList is not a list");
  out.reserve(it->size());
  for (const Json& element : *it) out.push_back(read(element));
  return out;
}

// The asset ids of all items, in order, repeats kept.
[[nodiscard]] QStringList collectAssetIds(const std::vector<InfoItem>& items);

// The state after page `pageNo`: no more data when it equals the payload's
// numeric "totalPage", else more available.
[[nodiscard]] core::ListLoadState pageListState(const Json& payload, qint64 pageNo);

// A page-numbered feed's list after a page: the page alone on a refresh, else
// the old list followed by the page's items whose ids it does not hold yet;
// cut at the cap. `full` tells whether the cap was reached.
[[nodiscard]] std::vector<InfoItem> joinInfoPage(const std::vector<InfoItem>& old, std::vector<InfoItem> page,
                                                 bool refresh, bool* full = nullptr);
// The 7×24 list after a page: the first item of each id, newest first, the
// newest kInfoListCap kept.
[[nodiscard]] std::vector<AllDaysItem> joinAllDaysPage(const std::vector<AllDaysItem>& old,
                                                       std::vector<AllDaysItem> page, bool refresh,
                                                       bool* full = nullptr);

}  // namespace qorvi::module::news
