// The basic data of a new listing, one element of the market-data basic-info
// answer. The IPO detail page shows only its name.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>

namespace qorvi::quote::ipo {

struct IpoStockBaseInfo {
  QString currency;
  QString delistingDate;
  QString hkConnectSh;
  QString hkConnectSz;
  QString hsSymbol;
  std::int64_t ipoStatus = 0;
  QString listingDate;
  std::int64_t lotSize = 0;
  QString market;
  std::int64_t marketStatus = 0;
  QString name;
  std::int64_t preClose = 0;  // a real is truncated
  std::int64_t securityStatus = 0;
  QString shortName;
  QString spread;
  QString stockOwner;
  std::int64_t stockType = 0;
  QString symbol;
  QString usSymbol;
  QString warrantType;

  [[nodiscard]] static IpoStockBaseInfo fromJson(const Json& json);
  // The twenty keys in field order.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const IpoStockBaseInfo&, const IpoStockBaseInfo&) = default;
};

}  // namespace qorvi::quote::ipo
