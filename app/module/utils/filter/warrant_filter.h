// The warrant filter and the warrant issuer, as the warrant lists of the
// quote list pages, the quote centre and the watchlist send and copy them.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::module::warrant {

// The changes asked of FilterParams::copyWith: an absent member keeps the
// field; for the four bounds a NaN clears it and any other number replaces
// it. `symbolId` is set by a present value; it is never cleared this way.
struct FilterChanges {
  std::optional<QString> symbolId;
  std::optional<QStringList> types;
  std::optional<QString> issuer;
  std::optional<QString> date;
  std::optional<QString> priceInOut;
  std::optional<QString> status;
  std::optional<QString> gearingRate;
  std::optional<double> minPremium;
  std::optional<double> maxPremium;
  std::optional<double> minRate;
  std::optional<double> maxRate;
};

// Codes: types "all"/"DC"/"DP"/"BU"/"BE"/"IL"; date "all"/"3"/"3-6"/"6-12"/"12"
// (months); priceInOut "all"/"0" in the money/"1" out of it; status "N"
// normal/"S" ended/"W" waiting (no "all"); gearingRate "all"/"-1"/"1-5"/
// "5-10"/"10-". Bounds are percent. The default is the filter of a new list.
struct FilterParams {
  std::optional<QString> symbolId;
  QStringList types{QStringLiteral("all")};
  QString issuer = QStringLiteral("all");
  QString date = QStringLiteral("all");
  QString priceInOut = QStringLiteral("all");
  QString status = QStringLiteral("N");
  QString gearingRate = QStringLiteral("all");
  std::optional<double> minPremium;
  std::optional<double> maxPremium;
  std::optional<double> minRate;
  std::optional<double> maxRate;

  [[nodiscard]] FilterParams copyWith(const FilterChanges& changes) const;
  bool operator==(const FilterParams&) const = default;
};

// `months` calendar months after `day`, the day of the month kept: a day the
// month lacks runs into the next month (30 November + 3 → 2 March).
[[nodiscard]] QDate addMonthsOverflowing(const QDate& day, int months);

// Adds the filter's keys of a "/v3/warrant/list" request to `body`, in the
// order the server reads them: "types" ([] for "all"), "issuers", the
// maturity window counted from `today` (the Hong Kong date), "moneyness",
// the gearing bounds, "status" (always), the premium and street-ratio bounds
// that are set. The underlying, paging and sort are the caller's.
void appendFilterBody(Json& body, const FilterParams& filter, const QDate& today);

// A warrant issuer; either key may be missing or not a text (then absent).
struct Issuer {
  std::optional<QString> symbol;
  std::optional<QString> name;

  [[nodiscard]] static Issuer fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  bool operator==(const Issuer&) const = default;
};

}  // namespace qorvi::module::warrant
