// One security of the trade panel's symbol search, and the search itself as
// the broker takes it: the body of "/search/market/v2" and the reading of its
// answer, grey-market securities left out (their codes compared upper-cased).
// The trade tab's symbol field reads its answers the same way.
#pragma once

#include "json/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::module::trade {

struct StockItem {
  QString assetId;
  QString name;
  // Absent when missing or not a list of texts.
  std::optional<QStringList> assetIdHighlight;
  std::optional<QStringList> nameHighlight;

  // "assetId" and "name" read "--" when missing.
  [[nodiscard]] static StockItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const StockItem&, const StockItem&) = default;
};

inline constexpr char kTradeSearchPath[] = "/search/market/v2";

// {"keyword", "type": "ASSET_INFO", "filter": [{"trdStatus": "1"}]}.
[[nodiscard]] Json tradeSearchBody(const QString& keyword);
// "assetInfo"."assetInfoList" as items in the server's order, less those
// whose upper-cased id is an upper-cased grey-market code.
[[nodiscard]] std::vector<StockItem> readTradeSearchAnswer(const Json& payload, const QStringList& greyMarketCodes);
// Today's grey-market codes of GreyMarketQuoteProvider (entries without one skipped).
[[nodiscard]] QStringList currentGreyMarketCodes();

}  // namespace qorvi::module::trade
