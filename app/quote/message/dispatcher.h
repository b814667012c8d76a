// One decoded push on its way from a market socket to the observers that asked
// for it. The payload's type follows the kind (see `MessageRespCmd`); the raw
// frame always travels along so another window can replay the push.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "utils/enum_support.h"

#include <QByteArray>
#include <QString>
#include <any>
#include <memory>
#include <optional>

namespace qorvi::quote {

class SnapshotModel;

// Push kinds. The position crosses windows (the quote relay sends it), so the
// order is binding. Payload per kind (the type `payload<T>()` takes):
//   snapshot, extendSnapshot, indexQuote, warrantQuote: the cached snapshot
//   after the push, std::shared_ptr<SnapshotModel> (`snapshotBefore` holds a
//   copy from before); trade: TradeModel; tradeStatistics:
//   std::vector<TradeStatisticsModel>; order: OrderModel; timeSharing:
//   TimeSharingModel; kline: KlineModel; broker: BrokerListModel;
//   tradingStatus: TradingStatusMap (market text → TradingStatusModel);
//   capitalFlow: CapitalFlowModel; industryRanking: IndustryRankingListModel;
//   stockRanking: StockRankingListModel; stockStatus, marketPremium,
//   brokerStatistics: the cached std::shared_ptr<SecurityStaticInfo>,
//   std::shared_ptr<MarketPremiumModel>, std::shared_ptr<BrokerStatistics>;
//   liquidation: the QString "QuoteResetNotification"; plateRank:
//   PlateRankMessage; stockRank: StockRankMessage; heartBeat, response,
//   vcmTrigger: nothing (never dispatched).
QORVI_ENUM(MessageRespCmd, heartBeat, snapshot, trade, tradeStatistics, order, timeSharing, kline, broker, response,
           tradingStatus, capitalFlow, extendSnapshot, indexQuote, vcmTrigger, industryRanking, stockRanking,
           stockStatus, warrantQuote, marketPremium, liquidation, brokerStatistics, plateRank, stockRank);

// A US plate ranking arrived (its rows are already in the cached snapshots).
struct PlateRankMessage {
  MarketPlateType type = MarketPlateType::industry;
  friend bool operator==(const PlateRankMessage&, const PlateRankMessage&) = default;
};

// A US stock ranking arrived, for one list and one trading session.
struct StockRankMessage {
  USStockRankType type = USStockRankType::conceptCn;
  USTradePhaseType sessionId = USTradePhaseType::none;
  friend bool operator==(const StockRankMessage&, const StockRankMessage&) = default;
};

struct Dispatcher {
  MessageRespCmd cmd = MessageRespCmd::heartBeat;
  Sb2Type type = Sb2Type::stock;
  // The security's symbol for stock pushes, "" for market-wide ones.
  QString symbol;
  // The receiving socket's market (`sh` for the mainland socket).
  MarketType market = MarketType::unknown;
  std::any data;
  // For snapshot-like pushes: the security's snapshot before this push.
  std::shared_ptr<const SnapshotModel> snapshotBefore;
  QByteArray originData;

  // The payload as `T`, or null when it holds something else.
  template <class T>
  [[nodiscard]] const T* payload() const {
    return std::any_cast<T>(&data);
  }
};

}  // namespace qorvi::quote
