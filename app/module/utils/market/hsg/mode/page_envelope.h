// The page envelope of the paged Stock Connect answers: the rows of one page
// and the paging figures around them. Each answer has its own envelope type
// (`ConnectBalanceBean`, `TurnoverFlowBean`, `ShareholdingsRankList`,
// `ChangeRateRankList`, `NetTurnoverInRankList`); they differ only in the row.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"

#include <vector>

namespace qorvi::module::market::hsg {

template <class Item>
struct PageEnvelope {
  int endRow = 0;
  bool hasNextPage = false;
  bool hasPreviousPage = false;
  bool isFirstPage = false;
  bool isLastPage = false;
  std::vector<Item> list;
  int navigateFirstPage = 0;
  int navigateLastPage = 0;
  int navigatePages = 0;
  int nextPage = 0;
  int pageNum = 0;
  int pageSize = 0;
  int pages = 0;
  int prePage = 0;
  int size = 0;
  int startRow = 0;
  int total = 0;

  // Never fails on a figure; a row that is not a map fails the read, or is
  // passed over with `skipNonMaps`.
  [[nodiscard]] static PageEnvelope fromJson(const Json& json, bool skipNonMaps = false) {
    using namespace fields;
    PageEnvelope e;
    e.endRow = intOf(json, "endRow");
    e.hasNextPage = boolOf(json, "hasNextPage");
    e.hasPreviousPage = boolOf(json, "hasPreviousPage");
    e.isFirstPage = boolOf(json, "isFirstPage");
    e.isLastPage = boolOf(json, "isLastPage");
    e.list = itemsOf<Item>(json, "list", skipNonMaps);
    e.navigateFirstPage = intOf(json, "navigateFirstPage");
    e.navigateLastPage = intOf(json, "navigateLastPage");
    e.navigatePages = intOf(json, "navigatePages");
    e.nextPage = intOf(json, "nextPage");
    e.pageNum = intOf(json, "pageNum");
    e.pageSize = intOf(json, "pageSize");
    e.pages = intOf(json, "pages");
    e.prePage = intOf(json, "prePage");
    e.size = intOf(json, "size");
    e.startRow = intOf(json, "startRow");
    e.total = intOf(json, "total");
    return e;
  }

  [[nodiscard]] Json toJson() const {
    Json json = Json::object();
    json["endRow"] = endRow;
    json["hasNextPage"] = hasNextPage;
    json["hasPreviousPage"] = hasPreviousPage;
    json["isFirstPage"] = isFirstPage;
    json["isLastPage"] = isLastPage;
    json["list"] = fields::itemsJson(list);
    json["navigateFirstPage"] = navigateFirstPage;
    json["navigateLastPage"] = navigateLastPage;
    json["navigatePages"] = navigatePages;
    json["nextPage"] = nextPage;
    json["pageNum"] = pageNum;
    json["pageSize"] = pageSize;
    json["pages"] = pages;
    json["prePage"] = prePage;
    json["size"] = size;
    json["startRow"] = startRow;
    json["total"] = total;
    return json;
  }
};

}  // namespace qorvi::module::market::hsg
