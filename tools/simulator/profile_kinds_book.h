// Company profile data for every security of the universe that the
// hand-written company-data book does not cover, so every profile tab shows
// real-looking content:
//   - stocks: a company sheet (with a profile in HTML), eight holder records
//     of which two name the same holder, six dividend events (one plan with
//     "<br>"), eight buy-backs (with the cumulative figures for Hong Kong)
//     and two splits ("0.5" and a free-form "1:10"); Shanghai and Shenzhen
//     stocks have no splits;
//   - ETFs: their basic data, and dividends;
//   - warrants, CBBCs and inline warrants of the market book: their basic
//     data (flags, strikes, call price, issue size, dates, remaining days);
//   - a second bond, kBookBondAssetId2, with an annual rate of 4.25.
// Answers are made from the security's record: the same symbol always gets
// the same data. The hand-written book answers first where it has data.
#pragma once

#include "json/json.h"
#include "simulator/company_data_book.h"

#include <QString>

namespace qorvi::sim {

class Universe;

inline constexpr char kBookBondAssetId2[] = "BD0000002";

class ProfileKindsBook final {
public:
  explicit ProfileKindsBook(const Universe& universe) : _universe(universe) {}

  // Replaces the company book's summary routes with ones that fall back to
  // this book.
  void install(const CompanyDataBook::RouteAdder& add) const;

  [[nodiscard]] Json companyInfo(const QString& symbol) const;
  [[nodiscard]] Json holders(const QString& symbol) const;
  [[nodiscard]] Json dividends(const QString& symbol) const;
  [[nodiscard]] Json repurchases(const QString& symbol) const;
  [[nodiscard]] Json splits(const QString& symbol) const;
  // A list of one record, or empty.
  [[nodiscard]] Json basicInfo(const QString& symbol) const;
  [[nodiscard]] static Json bond(const QString& assetId);

private:
  const Universe& _universe;
};

}  // namespace qorvi::sim
