#include "app/quote/ipo/company_profile.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote::ipo {

namespace {

using model_json::of;

std::optional<QString> textOrNone(const Json& json, std::string_view key) {
  return core::asTOrNull<QString>(json, key);
}
std::optional<std::int64_t> integerOrNone(const Json& json, std::string_view key) {
  return core::asTOrNull<std::int64_t>(json, key);
}
std::optional<double> realOrNone(const Json& json, std::string_view key) {
  return core::asTOrNull<double>(json, key);
}
Json of(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); }

template <class Item>
std::vector<Item> itemsOf(const Json& json, std::string_view key) {
  std::vector<Item> items;
  if (const Json* list = model_json::list(json, key)) {
    for (const Json& element : *list) {
      if (element.is_object()) items.push_back(Item::fromJson(element));
    }
  }
  return items;
}

template <class Item>
Json itemsJson(const std::vector<Item>& items) {
  Json list = Json::array();
  for (const Item& item : items) list.push_back(item.toJson());
  return list;
}

}  // namespace

UnderwriterItem UnderwriterItem::fromJson(const Json& json) {
  return UnderwriterItem{textOrNone(json, "code"), textOrNone(json, "listedDate"), textOrNone(json, "underwriter"),
                         integerOrNone(json, "nearlyYearNum")};
}

Json UnderwriterItem::toJson() const {
  Json j = Json::object();
  j["code"] = of(code);
  j["listedDate"] = of(listedDate);
  j["underwriter"] = of(underwriter);
  j["nearlyYearNum"] = of(nearlyYearNum);
  return j;
}

SponsorItem SponsorItem::fromJson(const Json& json) {
  return SponsorItem{textOrNone(json, "code"), textOrNone(json, "sponsor"), integerOrNone(json, "nearlyYearNum")};
}

Json SponsorItem::toJson() const {
  Json j = Json::object();
  j["code"] = of(code);
  j["sponsor"] = of(sponsor);
  j["nearlyYearNum"] = of(nearlyYearNum);
  return j;
}

CornerstoneInvestorItem CornerstoneInvestorItem::fromJson(const Json& json) {
  return CornerstoneInvestorItem{textOrNone(json, "code"),        textOrNone(json, "investor"),
                                 realOrNone(json, "subscribedNum"), realOrNone(json, "proportion"),
                                 integerOrNone(json, "nearlyYearNum"), realOrNone(json, "firstDayGoUp"),
                                 textOrNone(json, "restrictedEndDate")};
}

Json CornerstoneInvestorItem::toJson() const {
  Json j = Json::object();
  j["code"] = of(code);
  j["investor"] = of(investor);
  j["subscribedNum"] = of(subscribedNum);
  j["proportion"] = of(proportion);
  j["nearlyYearNum"] = of(nearlyYearNum);
  j["firstDayGoUp"] = of(firstDayGoUp);
  j["restrictedEndDate"] = of(restrictedEndDate);
  return j;
}

CompanyProfileBean CompanyProfileBean::fromJson(const Json& json) {
  using core::asString;
  CompanyProfileBean c;
  c.symbol = asString(json, "symbol");
  c.boardName = asString(json, "boardName");
  c.industryName = asString(json, "industryName");
  c.majorShareholders = asString(json, "majorShareholders");
  c.companyDirector = asString(json, "companyDirector");
  c.companyProfile = asString(json, "companyProfile");
  c.cornerstoneInvestor = itemsOf<CornerstoneInvestorItem>(json, "cornerstoneInvestor");
  c.sponsor = itemsOf<SponsorItem>(json, "sponsor");
  c.underwriter = itemsOf<UnderwriterItem>(json, "underwriter");
  return c;
}

Json CompanyProfileBean::toJson() const {
  Json j = Json::object();
  j["symbol"] = of(symbol);
  j["boardName"] = of(boardName);
  j["industryName"] = of(industryName);
  j["majorShareholders"] = of(majorShareholders);
  j["companyDirector"] = of(companyDirector);
  j["companyProfile"] = of(companyProfile);
  j["cornerstoneInvestor"] = itemsJson(cornerstoneInvestor);
  j["sponsor"] = itemsJson(sponsor);
  j["underwriter"] = itemsJson(underwriter);
  return j;
}

}  // namespace qorvi::quote::ipo
