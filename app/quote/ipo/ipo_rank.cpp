#include "app/quote/ipo/ipo_rank.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote::ipo {

namespace {

template <class Row>
std::vector<Row> rowsOf(const Json& json) {
  std::vector<Row> rows;
  if (const Json* list = model_json::list(json, "list")) {
    rows.reserve(list->size());
    for (const Json& row : *list) {
      if (row.is_object()) rows.push_back(Row::fromJson(row));
    }
  }
  return rows;
}

template <class Row>
Json rowsJson(const std::vector<Row>& rows) {
  Json list = Json::array();
  for (const Row& row : rows) list.push_back(row.toJson());
  return list;
}

}  // namespace

void PageFields::readFrom(const Json& json) {
  using core::asBool;
  using core::asInt;
  total = asInt(json, "total");
  pageNum = asInt(json, "pageNum");
  pageSize = asInt(json, "pageSize");
  size = asInt(json, "size");
  startRow = asInt(json, "startRow");
  endRow = asInt(json, "endRow");
  pages = asInt(json, "pages");
  prePage = asInt(json, "prePage");
  nextPage = asInt(json, "nextPage");
  isFirstPage = asBool(json, "isFirstPage");
  isLastPage = asBool(json, "isLastPage");
  hasPreviousPage = asBool(json, "hasPreviousPage");
  hasNextPage = asBool(json, "hasNextPage");
  navigatePages = asInt(json, "navigatePages");
  navigateFirstPage = asInt(json, "navigateFirstPage");
  navigateLastPage = asInt(json, "navigateLastPage");
}

IpoRankItem IpoRankItem::fromJson(const Json& json) {
  using core::asDouble;
  using core::asString;
  IpoRankItem r;
  r.amount = asDouble(json, "amount");
  r.changeRate = asDouble(json, "changeRate");
  r.continuousRiseDays = core::asInt(json, "continuousRiseDays");
  r.firstDayChangeRate = asDouble(json, "firstDayChangeRate");
  r.issuePrice = asDouble(json, "issuePrice");
  r.listingDate = asString(json, "listingDate");
  r.name = asString(json, "name");
  r.price = asDouble(json, "price");
  r.symbol = asString(json, "symbol");
  r.time = asString(json, "time");
  r.totalChangeRate = asDouble(json, "totalChangeRate");
  r.volume = asDouble(json, "volume");
  r.yearChangeRate = asDouble(json, "yearChangeRate");
  r.htOneLotProfitFD = core::asTOrNull<double>(json, "htOneLotProfitFD");
  r.oneLotSuccRate = core::asTOrNull<double>(json, "oneLotSuccRate");
  return r;
}

Json IpoRankItem::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["amount"] = amount;
  j["changeRate"] = changeRate;
  j["continuousRiseDays"] = continuousRiseDays;
  j["firstDayChangeRate"] = firstDayChangeRate;
  j["issuePrice"] = issuePrice;
  j["listingDate"] = of(listingDate);
  j["name"] = of(name);
  j["price"] = price;
  j["symbol"] = of(symbol);
  j["time"] = of(time);
  j["totalChangeRate"] = totalChangeRate;
  j["volume"] = volume;
  j["yearChangeRate"] = yearChangeRate;
  j["htOneLotProfitFD"] = of(htOneLotProfitFD);
  j["oneLotSuccRate"] = of(oneLotSuccRate);
  return j;
}

IpoRankItem IpoRankItem::update(const SnapshotModel& snapshot) const {
  IpoRankItem next = *this;
  if (snapshot.last) next.price = *snapshot.last;
  next.change = snapshot.change;
  return next;
}

std::optional<IpoRankAttribute> IpoRankItemExtension::attribute(const IpoRankItem& row, const QString& key) {
  const auto number = [](std::optional<double> v) -> std::optional<IpoRankAttribute> {
    if (!v) return std::nullopt;
    return IpoRankAttribute(*v);
  };
  if (key == u"price") return number(row.price);
  if (key == u"firstDayChangeRate") return number(row.firstDayChangeRate);
  if (key == u"issuePrice") return number(row.issuePrice);
  if (key == u"htOneLotProfitFD") return number(row.htOneLotProfitFD);
  if (key == u"oneLotSuccRate") return number(row.oneLotSuccRate);
  if (key == u"continuousRiseDays") return number(static_cast<double>(row.continuousRiseDays));
  if (key == u"listingDate") return IpoRankAttribute(row.listingDate);
  if (key == u"totalChangeRate") return number(row.totalChangeRate);
  return std::nullopt;
}

IpoRankList IpoRankList::fromJson(const Json& json) {
  IpoRankList page;
  page.readFrom(json);
  page.list = rowsOf<IpoRankItem>(json);
  return page;
}

Json IpoRankList::toJson() const {
  Json j = Json::object();
  j["endRow"] = endRow;
  j["hasNextPage"] = hasNextPage;
  j["hasPreviousPage"] = hasPreviousPage;
  j["isFirstPage"] = isFirstPage;
  j["isLastPage"] = isLastPage;
  j["list"] = rowsJson(list);
  j["navigateFirstPage"] = navigateFirstPage;
  j["navigateLastPage"] = navigateLastPage;
  j["navigatePages"] = navigatePages;
  j["nextPage"] = nextPage;
  j["pageNum"] = pageNum;
  j["pageSize"] = pageSize;
  j["pages"] = pages;
  j["prePage"] = prePage;
  j["size"] = size;
  j["startRow"] = startRow;
  j["total"] = total;
  return j;
}

TableItem TableItem::fromJson(const Json& json) {
  using core::asString;
  return TableItem{asString(json, "companyName"), asString(json, "status"), asString(json, "applyDate"),
                   asString(json, "boardName")};
}

Json TableItem::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["companyName"] = of(companyName);
  j["status"] = of(status);
  j["applyDate"] = of(applyDate);
  j["boardName"] = of(boardName);
  return j;
}

TableList TableList::fromJson(const Json& json) {
  TableList page;
  page.readFrom(json);
  page.list = rowsOf<TableItem>(json);
  return page;
}

Json TableList::toJson() const {
  Json j = Json::object();
  j["total"] = total;
  j["list"] = rowsJson(list);
  j["pageNum"] = pageNum;
  j["pageSize"] = pageSize;
  j["size"] = size;
  j["startRow"] = startRow;
  j["endRow"] = endRow;
  j["pages"] = pages;
  j["prePage"] = prePage;
  j["nextPage"] = nextPage;
  j["isFirstPage"] = isFirstPage;
  j["isLastPage"] = isLastPage;
  j["hasPreviousPage"] = hasPreviousPage;
  j["hasNextPage"] = hasNextPage;
  j["navigatePages"] = navigatePages;
  j["navigateFirstPage"] = navigateFirstPage;
  j["navigateLastPage"] = navigateLastPage;
  return j;
}

}  // namespace qorvi::quote::ipo
