// The records the Hong Kong ETF lists exchange with the server: the applied
// filter and the options of its drop-downs and panel. Shared by the quote
// list page and the quote centre's ETF list, which build and copy the same
// filter.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::module::etf {

// The changes asked of FilterParams::copyWith: an absent member keeps the
// field; for the four bounds a NaN clears it (that is how the filter panel
// reports an emptied or unreadable field) and any other number replaces it.
struct FilterChanges {
  std::optional<QString> area;
  std::optional<QString> direction;
  std::optional<QString> category;
  std::optional<QString> issuer;
  std::optional<QString> underlying;
  std::optional<double> expenseRateHigh;
  std::optional<double> expenseRateLow;
  std::optional<double> totalAssetHigh;
  std::optional<double> totalAssetLow;
};

// The ETF filter. Codes are "all" or the option's value: an area or direction
// id as decimal text, a category "ET"/"LI", an issuer symbol, an asset class
// "1".."6". Expense bounds are percent, size bounds millions.
struct FilterParams {
  QString area = QStringLiteral("all");
  QString direction = QStringLiteral("all");
  QString category = QStringLiteral("all");
  QString issuer = QStringLiteral("all");
  QString underlying = QStringLiteral("all");
  std::optional<double> expenseRateHigh;
  std::optional<double> expenseRateLow;
  std::optional<double> totalAssetHigh;
  std::optional<double> totalAssetLow;

  [[nodiscard]] FilterParams copyWith(const FilterChanges& changes) const;
  bool operator==(const FilterParams&) const = default;
};

// The upper fund-size bound sent when none is entered: the panel's own
// maximum (500,000 millions), so the largest funds are never left out.
inline constexpr qint64 kDefaultTotalAssetHigh = 500'000'000'000;

// Adds the filter's keys of a list request to `body`, in the order the
// server reads them: "areas", "directions", the expense and size bounds (size
// in units, entered in millions), "issuers", "etfCategories", "underlyings"
// (an asset class that is not an integer is left out). "all" sends no key.
void appendFilterBody(Json& body, const FilterParams& filter);

// An issuer option. Both keys must be texts.
struct Issuer {
  QString symbol;
  QString name;

  [[nodiscard]] static std::optional<Issuer> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  bool operator==(const Issuer&) const = default;
};

// An investment-area option: "id" must be an integer, "name" a text.
struct Area {
  qint64 id = 0;
  QString name;

  [[nodiscard]] static std::optional<Area> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  bool operator==(const Area&) const = default;
};

// An investment-direction option, read by the same rules as Area.
struct Direction {
  qint64 id = 0;
  QString name;

  [[nodiscard]] static std::optional<Direction> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  bool operator==(const Direction&) const = default;
};

}  // namespace qorvi::module::etf
