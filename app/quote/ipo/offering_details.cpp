#include "app/quote/ipo/offering_details.h"

#include "app/quote/ipo/record_fields.h"

#include <QRegularExpression>

namespace qorvi::quote::ipo {

namespace {

const auto& publishedFields() {
  static const std::array table{
      QORVI_IPO_FIELD(PublishedData, admissionFee),
      QORVI_IPO_FIELD(PublishedData, expectMarketVal),
      QORVI_IPO_FIELD(PublishedData, industryName),
      QORVI_IPO_FIELD(PublishedData, issuePriceC),
      QORVI_IPO_FIELD(PublishedData, issuePriceF),
      QORVI_IPO_FIELD(PublishedData, listedDate),
      QORVI_IPO_FIELD(PublishedData, oneLotShare),
      QORVI_IPO_FIELD(PublishedData, placingShares),
      QORVI_IPO_FIELD(PublishedData, prospectus),
      QORVI_IPO_FIELD(PublishedData, pubResultDate),
      QORVI_IPO_FIELD(PublishedData, raisedFundPurpose),
      QORVI_IPO_FIELD(PublishedData, subEndDate),
      QORVI_IPO_FIELD(PublishedData, subStartDate),
      QORVI_IPO_FIELD(PublishedData, symbol),
      QORVI_IPO_FIELD(PublishedData, totalShare),
  };
  return table;
}

const auto& calendarFields() {
  static const std::array table{
      QORVI_IPO_FIELD(NewCalendar, listedDate),
      QORVI_IPO_FIELD(NewCalendar, pubResultDate),
      QORVI_IPO_FIELD(NewCalendar, subEndDate),
      QORVI_IPO_FIELD(NewCalendar, subStartDate),
      QORVI_IPO_FIELD(NewCalendar, symbol),
  };
  return table;
}

const auto& stockBaseFields() {
  static const std::array table{
      QORVI_IPO_FIELD(StockBaseInfo, industryCode),
      QORVI_IPO_FIELD(StockBaseInfo, industryName),
      QORVI_IPO_FIELD(StockBaseInfo, stockName),
      QORVI_IPO_FIELD(StockBaseInfo, symbol),
  };
  return table;
}

const auto& offeringFields() {
  static const std::array table{
      QORVI_IPO_FIELD(OfferingDetails, financingOverviewA),
      QORVI_IPO_FIELD(OfferingDetails, financingOverviewB),
      QORVI_IPO_FIELD(OfferingDetails, newCalendar),
      QORVI_IPO_FIELD(OfferingDetails, publishedData),
      QORVI_IPO_FIELD(OfferingDetails, stockBaseInfo),
  };
  return table;
}

// Both overviews: the same keys, subMultiple of its own kind.
template <class Overview>
const auto& overviewFields() {
  static const std::array table{
      QORVI_IPO_FIELD(Overview, amountRaisedGO),
      QORVI_IPO_FIELD(Overview, amountRaisedPO),
      QORVI_IPO_FIELD(Overview, amtToBeRaisedGO),
      QORVI_IPO_FIELD(Overview, amtToBeRaisedPO),
      QORVI_IPO_FIELD(Overview, callBackRate),
      QORVI_IPO_FIELD(Overview, callBackShare),
      QORVI_IPO_FIELD(Overview, financingMultiple),
      QORVI_IPO_FIELD(Overview, globalOfferRatio),
      QORVI_IPO_FIELD(Overview, globalOfferShare),
      QORVI_IPO_FIELD(Overview, publicOfferRatio),
      QORVI_IPO_FIELD(Overview, publicOfferShare),
      QORVI_IPO_FIELD(Overview, status),
      QORVI_IPO_FIELD(Overview, subMultiple),
      QORVI_IPO_FIELD(Overview, symbol),
      QORVI_IPO_FIELD(Overview, updateTime),
  };
  return table;
}

}  // namespace

PublishedData PublishedData::fromJson(const Json& json) { return fields::readAll(json, publishedFields()); }
Json PublishedData::toJson() const { return fields::writeAll(*this, publishedFields()); }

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

NewCalendar NewCalendar::fromJson(const Json& json) { return fields::readAll(json, calendarFields()); }
Json NewCalendar::toJson() const { return fields::writeAll(*this, calendarFields()); }

template <class SubMultiple>
FinancingOverview<SubMultiple> FinancingOverview<SubMultiple>::fromJson(const Json& json) {
  return fields::readAll(json, overviewFields<FinancingOverview>());
}

template <class SubMultiple>
Json FinancingOverview<SubMultiple>::toJson() const {
  return fields::writeAll(*this, overviewFields<FinancingOverview>());
}

template struct FinancingOverview<std::optional<double>>;
template struct FinancingOverview<double>;

StockBaseInfo StockBaseInfo::fromJson(const Json& json) { return fields::readAll(json, stockBaseFields()); }
Json StockBaseInfo::toJson() const { return fields::writeAll(*this, stockBaseFields()); }

OfferingDetails OfferingDetails::fromJson(const Json& json) { return fields::readAll(json, offeringFields()); }
Json OfferingDetails::toJson() const { return fields::writeAll(*this, offeringFields()); }

}  // namespace qorvi::quote::ipo
