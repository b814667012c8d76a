// One decoded push on its way from a market socket to the observers that asked
// for it. The payload's type follows the kind (see `MessageRespCmd`); the raw
// frame always travels along so another window can replay the push.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/broker_models.h"
#include "app/quote/models/capital_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/market_status_models.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/ranking_models.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/models/snapshot_before.h"
#include "app/quote/models/trade_model.h"
#include "utils/enum_support.h"

#include <QByteArray>
#include <QString>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qorvi::quote {

// Push kinds. The position crosses windows (the quote relay sends it), so the
// order is binding. Payload per kind (the type `payload<T>()` takes):
//   snapshot, extendSnapshot, indexQuote, warrantQuote: the cached snapshot
//   after the push, std::shared_ptr<SnapshotModel> (`snapshotBefore` gives a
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
// A list type this client does not know is absent: the push still reaches
// market-wide subscribers that ask for no particular type.
struct PlateRankMessage {
  std::optional<MarketPlateType> type = MarketPlateType::industry;
  friend bool operator==(const PlateRankMessage&, const PlateRankMessage&) = default;
};

// A US stock ranking arrived, for one list and one trading session; an
// unknown list type is absent, as for the plate ranking.
struct StockRankMessage {
  std::optional<USStockRankType> type = USStockRankType::conceptCn;
  USTradePhaseType sessionId = USTradePhaseType::none;
  friend bool operator==(const StockRankMessage&, const StockRankMessage&) = default;
};

// Trading status per market text.
using TradingStatusMap = std::map<QString, TradingStatusModel>;

// A push's payload: the kinds' own types are held in place (no allocation
// per push); any other value, as a test or a relay may give, is kept boxed.
class DispatchPayload final {
public:
  using Known = std::variant<std::monostate, std::shared_ptr<SnapshotModel>, TradeModel,
                             std::vector<TradeStatisticsModel>, OrderModel, TimeSharingModel, KlineModel,
                             BrokerListModel, TradingStatusMap, CapitalFlowModel, IndustryRankingListModel,
                             StockRankingListModel, std::shared_ptr<SecurityStaticInfo>,
                             std::shared_ptr<MarketPremiumModel>, std::shared_ptr<BrokerStatistics>, QString,
                             PlateRankMessage, StockRankMessage>;

  DispatchPayload() = default;
  // A value of any type; a std::any is unboxed when it holds a kind's type.
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, DispatchPayload>)
  DispatchPayload(T&& value) {  // NOLINT(google-explicit-constructor)
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::any>) {
      unbox(std::forward<T>(value), std::make_index_sequence<std::variant_size_v<Known>>());
    } else if constexpr (isKnown<D>()) {
      _known.template emplace<D>(std::forward<T>(value));
    } else {
      _other = std::forward<T>(value);
    }
  }

  [[nodiscard]] bool has_value() const { return _known.index() != 0 || _other.has_value(); }

  // The value as `T`, or null when it holds something else.
  template <class T>
  [[nodiscard]] const T* get() const {
    if constexpr (isKnown<T>()) return std::get_if<T>(&_known);
    else return std::any_cast<T>(&_other);
  }

private:
  template <class T, std::size_t... I>
  static constexpr bool isKnownAt(std::index_sequence<I...>) {
    return (std::is_same_v<T, std::variant_alternative_t<I, Known>> || ...);
  }
  template <class T>
  static constexpr bool isKnown() {
    return !std::is_same_v<T, std::monostate> &&
           isKnownAt<T>(std::make_index_sequence<std::variant_size_v<Known>>());
  }
  template <std::size_t... I>
  void unbox(std::any box, std::index_sequence<I...>) {
    const bool unboxed = ([&] {
      using T = std::variant_alternative_t<I, Known>;
      if constexpr (std::is_same_v<T, std::monostate>) {
        return false;
      } else {
        T* inside = std::any_cast<T>(&box);
        if (inside == nullptr) return false;
        _known.template emplace<T>(std::move(*inside));
        return true;
      }
    }() || ...);
    if (!unboxed) _other = std::move(box);
  }

  Known _known;
  std::any _other;
};

struct Dispatcher {
  MessageRespCmd cmd = MessageRespCmd::heartBeat;
  Sb2Type type = Sb2Type::stock;
  // The security's symbol for stock pushes, "" for market-wide ones.
  QString symbol;
  // The receiving socket's market (`sh` for the mainland socket).
  MarketType market = MarketType::unknown;
  DispatchPayload data;
  // For snapshot-like pushes: the security's snapshot before this push,
  // made when first read (reads like a shared pointer to it).
  SnapshotBefore snapshotBefore;
  QByteArray originData;

  // The payload as `T`, or null when it holds something else.
  template <class T>
  [[nodiscard]] const T* payload() const {
    return data.template get<T>();
  }
};

}  // namespace qorvi::quote
