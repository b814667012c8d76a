// The offering details of one IPO from the IPO data service: the published
// offering data, the calendar, two financing overviews and the stock's base
// data. Every part is always present (read from an empty object when the
// service leaves it out).
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::quote::ipo {

struct PublishedData {
  double admissionFee = 0;  // minimum subscription amount
  QString expectMarketVal;  // as the service writes it, units and remarks included
  QString industryName;
  double issuePriceC = 0;  // the price range: issuePriceF shown first, then issuePriceC
  double issuePriceF = 0;
  QString listedDate;
  std::int64_t oneLotShare = 0;
  double placingShares = 0;
  QString prospectus;
  QString pubResultDate;
  QString raisedFundPurpose;
  QString subEndDate;
  QString subStartDate;
  QString symbol;
  double totalShare = 0;

  [[nodiscard]] static PublishedData fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  // expectMarketVal without its parenthesised remarks and without anything
  // but digits and points, read as a number: "1,234.5 (HKD)" → 1234.5,
  // "12.3亿" → 12.3 (units are dropped, not applied); none when nothing
  // readable is left ("", "--", "1.2.3").
  [[nodiscard]] std::optional<double> expectMarketValue() const;

  friend bool operator==(const PublishedData&, const PublishedData&) = default;
};

struct NewCalendar {
  QString listedDate;
  QString pubResultDate;
  QString subEndDate;
  QString subStartDate;
  QString symbol;

  [[nodiscard]] static NewCalendar fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const NewCalendar&, const NewCalendar&) = default;
};

// The two overviews differ only in subMultiple: A keeps it absent when the
// service sends none (and writes null), B reads 0.
template <class SubMultiple>
struct FinancingOverview {
  double amountRaisedGO = 0;
  double amountRaisedPO = 0;
  double amtToBeRaisedGO = 0;
  double amtToBeRaisedPO = 0;
  QString callBackRate;
  std::int64_t callBackShare = 0;
  double financingMultiple = 0;
  QString globalOfferRatio;
  QString globalOfferShare;
  QString publicOfferRatio;
  QString publicOfferShare;
  std::int64_t status = 0;
  SubMultiple subMultiple{};
  QString symbol;
  QString updateTime;

  [[nodiscard]] static FinancingOverview fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FinancingOverview&, const FinancingOverview&) = default;
};

extern template struct FinancingOverview<std::optional<double>>;
extern template struct FinancingOverview<double>;
using FinancingOverviewA = FinancingOverview<std::optional<double>>;
using FinancingOverviewB = FinancingOverview<double>;

struct StockBaseInfo {
  QString industryCode;
  QString industryName;
  QString stockName;
  QString symbol;

  [[nodiscard]] static StockBaseInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const StockBaseInfo&, const StockBaseInfo&) = default;
};

struct OfferingDetails {
  FinancingOverviewA financingOverviewA;
  FinancingOverviewB financingOverviewB;
  NewCalendar newCalendar;
  PublishedData publishedData;
  StockBaseInfo stockBaseInfo;

  [[nodiscard]] static OfferingDetails fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  // The subscription multiple shown: A's when present, else B's.
  [[nodiscard]] double subMultiple() const {
    return financingOverviewA.subMultiple.value_or(financingOverviewB.subMultiple);
  }

  friend bool operator==(const OfferingDetails&, const OfferingDetails&) = default;
};

}  // namespace qorvi::quote::ipo
