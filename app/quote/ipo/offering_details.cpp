#include "app/quote/ipo/offering_details.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

#include <QRegularExpression>
#include <type_traits>

namespace qorvi::quote::ipo {

using core::asDouble;
using core::asInt;
using core::asString;
using model_json::of;

PublishedData PublishedData::fromJson(const Json& json) {
  PublishedData p;
  p.admissionFee = asDouble(json, "admissionFee");
  p.expectMarketVal = asString(json, "expectMarketVal");
  p.industryName = asString(json, "industryName");
  p.issuePriceC = asDouble(json, "issuePriceC");
  p.issuePriceF = asDouble(json, "issuePriceF");
  p.listedDate = asString(json, "listedDate");
  p.oneLotShare = asInt(json, "oneLotShare");
  p.placingShares = asDouble(json, "placingShares");
  p.prospectus = asString(json, "prospectus");
  p.pubResultDate = asString(json, "pubResultDate");
  p.raisedFundPurpose = asString(json, "raisedFundPurpose");
  p.subEndDate = asString(json, "subEndDate");
  p.subStartDate = asString(json, "subStartDate");
  p.symbol = asString(json, "symbol");
  p.totalShare = asDouble(json, "totalShare");
  return p;
}

Json PublishedData::toJson() const {
  Json j = Json::object();
  j["admissionFee"] = admissionFee;
  j["expectMarketVal"] = of(expectMarketVal);
  j["industryName"] = of(industryName);
  j["issuePriceC"] = issuePriceC;
  j["issuePriceF"] = issuePriceF;
  j["listedDate"] = of(listedDate);
  j["oneLotShare"] = oneLotShare;
  j["placingShares"] = placingShares;
  j["prospectus"] = of(prospectus);
  j["pubResultDate"] = of(pubResultDate);
  j["raisedFundPurpose"] = of(raisedFundPurpose);
  j["subEndDate"] = of(subEndDate);
  j["subStartDate"] = of(subStartDate);
  j["symbol"] = of(symbol);
  j["totalShare"] = totalShare;
  return j;
}

std::optional<double> PublishedData::expectMarketValue() const {
  // Greedy within a line: "(a) 1 (b)" loses everything from the first "(" to the last ")".
  static const QRegularExpression remarks(QStringLiteral("\\(.+\\)"));
  static const QRegularExpression notNumber(QStringLiteral("[^0-9.]+"));
  QString text = expectMarketVal;
  text.remove(remarks);
  text.remove(notNumber);
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

NewCalendar NewCalendar::fromJson(const Json& json) {
  return NewCalendar{asString(json, "listedDate"), asString(json, "pubResultDate"), asString(json, "subEndDate"),
                     asString(json, "subStartDate"), asString(json, "symbol")};
}

Json NewCalendar::toJson() const {
  Json j = Json::object();
  j["listedDate"] = of(listedDate);
  j["pubResultDate"] = of(pubResultDate);
  j["subEndDate"] = of(subEndDate);
  j["subStartDate"] = of(subStartDate);
  j["symbol"] = of(symbol);
  return j;
}

template <class SubMultiple>
FinancingOverview<SubMultiple> FinancingOverview<SubMultiple>::fromJson(const Json& json) {
  FinancingOverview f;
  f.amountRaisedGO = asDouble(json, "amountRaisedGO");
  f.amountRaisedPO = asDouble(json, "amountRaisedPO");
  f.amtToBeRaisedGO = asDouble(json, "amtToBeRaisedGO");
  f.amtToBeRaisedPO = asDouble(json, "amtToBeRaisedPO");
  f.callBackRate = asString(json, "callBackRate");
  f.callBackShare = asInt(json, "callBackShare");
  f.financingMultiple = asDouble(json, "financingMultiple");
  f.globalOfferRatio = asString(json, "globalOfferRatio");
  f.globalOfferShare = asString(json, "globalOfferShare");
  f.publicOfferRatio = asString(json, "publicOfferRatio");
  f.publicOfferShare = asString(json, "publicOfferShare");
  f.status = asInt(json, "status");
  if constexpr (std::is_same_v<SubMultiple, double>) {
    f.subMultiple = asDouble(json, "subMultiple");
  } else {
    f.subMultiple = core::asTOrNull<double>(json, "subMultiple");
  }
  f.symbol = asString(json, "symbol");
  f.updateTime = asString(json, "updateTime");
  return f;
}

template <class SubMultiple>
Json FinancingOverview<SubMultiple>::toJson() const {
  Json j = Json::object();
  j["amountRaisedGO"] = amountRaisedGO;
  j["amountRaisedPO"] = amountRaisedPO;
  j["amtToBeRaisedGO"] = amtToBeRaisedGO;
  j["amtToBeRaisedPO"] = amtToBeRaisedPO;
  j["callBackRate"] = of(callBackRate);
  j["callBackShare"] = callBackShare;
  j["financingMultiple"] = financingMultiple;
  j["globalOfferRatio"] = of(globalOfferRatio);
  j["globalOfferShare"] = of(globalOfferShare);
  j["publicOfferRatio"] = of(publicOfferRatio);
  j["publicOfferShare"] = of(publicOfferShare);
  j["status"] = status;
  j["subMultiple"] = of(subMultiple);
  j["symbol"] = of(symbol);
  j["updateTime"] = of(updateTime);
  return j;
}

template struct FinancingOverview<std::optional<double>>;
template struct FinancingOverview<double>;

StockBaseInfo StockBaseInfo::fromJson(const Json& json) {
  return StockBaseInfo{asString(json, "industryCode"), asString(json, "industryName"), asString(json, "stockName"),
                       asString(json, "symbol")};
}

Json StockBaseInfo::toJson() const {
  Json j = Json::object();
  j["industryCode"] = of(industryCode);
  j["industryName"] = of(industryName);
  j["stockName"] = of(stockName);
  j["symbol"] = of(symbol);
  return j;
}

OfferingDetails OfferingDetails::fromJson(const Json& json) {
  OfferingDetails d;
  d.financingOverviewA = FinancingOverviewA::fromJson(core::asMap(json, "financingOverviewA"));
  d.financingOverviewB = FinancingOverviewB::fromJson(core::asMap(json, "financingOverviewB"));
  d.newCalendar = NewCalendar::fromJson(core::asMap(json, "newCalendar"));
  d.publishedData = PublishedData::fromJson(core::asMap(json, "publishedData"));
  d.stockBaseInfo = StockBaseInfo::fromJson(core::asMap(json, "stockBaseInfo"));
  return d;
}

Json OfferingDetails::toJson() const {
  Json j = Json::object();
  j["financingOverviewA"] = financingOverviewA.toJson();
  j["financingOverviewB"] = financingOverviewB.toJson();
  j["newCalendar"] = newCalendar.toJson();
  j["publishedData"] = publishedData.toJson();
  j["stockBaseInfo"] = stockBaseInfo.toJson();
  return j;
}

}  // namespace qorvi::quote::ipo
