// All trading data of one account in one display currency. Its written form
// is the trading state's share between windows; "lastResponseTime" is never
// written, so a copy read back has it at the epoch.
#pragma once

#include "app/providers/trade_models/statement_records.h"
#include "app/providers/trade_models/stock_select_model.h"
#include "app/providers/trade_models/trade_assets.h"
#include "app/providers/trade_models/trade_items.h"
#include "json/json.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace qorvi::providers {

struct TradeInfo {
  TradeMainAssets mainAssets;
  TradeSecAssets secAssets;
  std::vector<TradePosition> positionList;
  // Today's orders.
  std::vector<TradeOrder> orderList;
  std::vector<AssetRatio> assetRatioList;
  std::vector<SubAssets> subAssetsList;
  std::vector<TradeOrder> historyOrders;
  std::vector<StatementInfo> statementsList;
  std::vector<RolloverInfo> rolloversList;
  // When the main assets last arrived; local time.
  QDateTime lastResponseTime;
  std::vector<StockSelectModel> historyOrderStocks;
  // (sic) the key is "subAssetsInterstList"; absent until loaded, written as
  // null and read back from null as absent.
  std::optional<std::vector<AssetInterest>> subAssetsInterstList;

  // The entry made when a key is asked for that is not stored: all zero and
  // empty, responded "now" by the default clock.
  [[nodiscard]] static TradeInfo newEmpty();

  // "mainAssets" and "secAssets" are required maps; a list key that is missing
  // or not a list gives an empty list. Throws std::runtime_error on a value
  // of the wrong kind.
  [[nodiscard]] static TradeInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeInfo&, const TradeInfo&) = default;
};

}  // namespace qorvi::providers
