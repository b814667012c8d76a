#include "app/module/utils/search/search_result.h"

#include "app/core/utils/safe_convert.h"
#include "app/providers/l10n/stock_name_util.h"

namespace qorvi::module::search {

namespace {

using core::asDouble;
using core::asInt;
using core::asList;
using core::asMap;
using core::asString;

QStringList textsOf(const Json& map, std::string_view key) {
  QStringList out;
  for (const Json& element : asList(map, key)) {
    out << (element.is_string() ? QString::fromStdString(element.get<std::string>()) : element.is_null() ? QString()
                                                                                                         : QString::fromStdString(element.dump()));
  }
  return out;
}

Json textsJson(const QStringList& texts) {
  Json out = Json::array();
  for (const QString& t : texts) out.push_back(json::str(t));
  return out;
}

}  // namespace

QString requestText(SearchAssetType type) {
  switch (type) {
    case SearchAssetType::all: return QStringLiteral("ALL");
    case SearchAssetType::assetInfo: return QStringLiteral("ASSET_INFO");
    case SearchAssetType::fund: return QStringLiteral("FUND_INFO");
  }
  return QStringLiteral("ALL");
}

std::optional<SearchTypes> searchTypeFromText(const QString& text) {
  if (text == u"stock") return SearchTypes::stock;
  if (text == u"warrant") return SearchTypes::warrant;
  if (text == u"plate") return SearchTypes::plate;
  return std::nullopt;
}

QString searchTypeText(SearchTypes type) {
  switch (type) {
    case SearchTypes::stock: return QStringLiteral("stock");
    case SearchTypes::warrant: return QStringLiteral("warrant");
    case SearchTypes::plate: return QStringLiteral("plate");
  }
  return QStringLiteral("stock");
}

Json searchRequestBody(const QString& keyword, SearchAssetType type, bool warrantScope) {
  Json filter = Json::object();
  filter["targetAssetFlag"] = warrantScope ? Json("1") : Json(nullptr);
  Json body = Json::object();
  body["keyword"] = json::str(keyword.trimmed());
  body["type"] = json::str(requestText(type));
  body["count"] = kSearchCount;
  body["filter"] = Json::array({filter});
  return body;
}

AssetInfoItem AssetInfoItem::fromJson(const Json& json) {
  AssetInfoItem item;
  item.assetId = asString(json, "assetId");
  item.market = asString(json, "market");
  item.name = asString(json, "name");
  item.nameHighlight = textsOf(json, "nameHighlight");
  item.assetIdHighlight = textsOf(json, "assetIdHighlight");
  item.securityStatus = asString(json, "securityStatus");
  item.score = asDouble(json, "score");
  item.secType = asString(json, "secType");
  item.subSecType = asString(json, "subSecType");
  return item;
}

Json AssetInfoItem::toJson() const {
  Json out = Json::object();
  out["assetId"] = json::str(assetId);
  out["market"] = json::str(market);
  out["name"] = json::str(name);
  out["nameHighlight"] = textsJson(nameHighlight);
  out["assetIdHighlight"] = textsJson(assetIdHighlight);
  out["securityStatus"] = json::str(securityStatus);
  out["score"] = score;
  out["secType"] = json::str(secType);
  out["subSecType"] = json::str(subSecType);
  return out;
}

AssetInfoItem AssetInfoItem::copyWith(const QString& newAssetId) const {
  AssetInfoItem copy = *this;
  copy.assetId = newAssetId;
  return copy;
}

bool AssetInfoItem::isFund() const { return secType == u"3" && subSecType == u"307"; }

QString AssetInfoItem::getDisplayName(QWidget* context) const {
  return l10n::StockNameUtil::displayName(assetId, context, false).value_or(name);
}

FavoriteListItem FavoriteListItem::fromJson(const Json& json) {
  return FavoriteListItem{asString(json, "assetId"), static_cast<int>(asInt(json, "status"))};
}

Json FavoriteListItem::toJson() const {
  Json out = Json::object();
  out["assetId"] = json::str(assetId);
  out["status"] = status;
  return out;
}

FundCompanyItem FundCompanyItem::fromJson(const Json& json) {
  FundCompanyItem item;
  item.fundCompanyHans = asString(json, "fundCompanyHans");
  item.fundCompanyHant = asString(json, "fundCompanyHant");
  item.fundCompanyUs = asString(json, "fundCompanyUs");
  item.nameHighlight = textsOf(json, "nameHighlight");
  return item;
}

Json FundCompanyItem::toJson() const {
  Json out = Json::object();
  out["fundCompanyHans"] = json::str(fundCompanyHans);
  out["fundCompanyHant"] = json::str(fundCompanyHant);
  out["fundCompanyUs"] = json::str(fundCompanyUs);
  out["nameHighlight"] = textsJson(nameHighlight);
  return out;
}

QString FundCompanyItem::name(const QLocale& locale) const {
  if (locale.territory() == QLocale::HongKong) return fundCompanyHant;
  if (locale.language() == QLocale::English) return fundCompanyUs;
  return fundCompanyHans;
}

AssetInfo AssetInfo::fromJson(const Json& json) {
  AssetInfo info;
  for (const Json& element : asList(json, "assetInfoList")) {
    if (element.is_object()) info.assetInfoList << AssetInfoItem::fromJson(element);
  }
  info.cursor = static_cast<int>(asInt(json, "cursor"));
  for (const Json& element : asList(json, "favoriteAssetList")) {
    if (element.is_object()) info.favoriteAssetList << FavoriteListItem::fromJson(element);
  }
  return info;
}

Json AssetInfo::toJson() const {
  Json list = Json::array();
  for (const AssetInfoItem& item : assetInfoList) list.push_back(item.toJson());
  Json favorites = Json::array();
  for (const FavoriteListItem& item : favoriteAssetList) favorites.push_back(item.toJson());
  Json out = Json::object();
  out["assetInfoList"] = std::move(list);
  out["cursor"] = cursor;
  out["favoriteAssetList"] = std::move(favorites);
  return out;
}

SearchResult SearchResult::fromJson(const Json& json) {
  SearchResult result;
  result.assetInfo = AssetInfo::fromJson(asMap(json, "assetInfo"));
  for (const Json& element : asList(json, "fundCompany")) {
    if (element.is_object()) result.fundCompany << FundCompanyItem::fromJson(element);
  }
  result.fundInfo = FundInfo::fromJson(asMap(json, "fundInfo"));
  return result;
}

Json SearchResult::toJson() const {
  Json companies = Json::array();
  for (const FundCompanyItem& item : fundCompany) companies.push_back(item.toJson());
  Json out = Json::object();
  out["assetInfo"] = assetInfo.toJson();
  out["fundCompany"] = std::move(companies);
  out["fundInfo"] = fundInfo.toJson();
  return out;
}

SearchResult SearchResult::copy(std::optional<AssetInfo> newAssetInfo, std::optional<FundInfo> newFundInfo) const {
  SearchResult out = *this;
  if (newAssetInfo) out.assetInfo = std::move(*newAssetInfo);
  if (newFundInfo) out.fundInfo = std::move(*newFundInfo);
  return out;
}

bool SearchResult::isEmpty() const {
  return assetInfo.assetInfoList.isEmpty() && fundInfo.assetInfoList.isEmpty() && fundCompany.isEmpty();
}

}  // namespace qorvi::module::search
