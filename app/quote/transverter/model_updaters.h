// Merging new market data into the cached quote models. `QuoteModelUpdater`
// takes HTTP results, `MessageModelUpdater` the models decoded from pushes.
// Each decides which cached object changes, whether fields are replaced or
// only filled in, how series grow, what is announced and when the model is
// written to disk. Every update makes the symbol's model if needed.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/quote/models/ranking_models.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

namespace QuoteModelUpdater {

// Names replaced (missing ones cleared); the snapshot's base fields merged,
// for a US session only when the snapshot is of that session; written to disk.
void updateBaseQuote(const QuoteModel& model, std::optional<USTradePhaseType> session = std::nullopt);
void updateBaseSnapshot(const QString& symbol, const SnapshotModel& snapshot,
                        USTradePhaseType sessionId = USTradePhaseType::middleMarket);
// HTTP snapshot updates of one kind: written, announced, saved at once.
void updateExtendQuote(const SnapshotModel& snapshot);
void updateIndexQuote(const SnapshotModel& snapshot);
void updateWarrantQuote(const SnapshotModel& snapshot);
void updateConstituentQuote(const SnapshotModel& snapshot);
// Every field replaced but `type` and `typeName`; returns the cached info.
std::shared_ptr<SecurityStaticInfo> updateSecurityStaticInfo(const SecurityStaticInfo& info);
// A ranking row poured into the snapshot of its session and the static info.
QuoteModelPtr updateWithStockRank(const StockListModel& row, USTradePhaseType session);
QuoteModelPtr updateWithPlateRank(const PlateListModel& row);
QuoteModelPtr updateWithETFRank(const ETFRankListModel& row);
// A US ETF list row by its symbol and JSON form.
QuoteModelPtr updateWithETFList(const QString& symbol, const Json& row);
void updateMarketPremium(const MarketPremiumModel& model);
void updateABPremium(const ABPremiumModel& model);
void updateTradeList(const QString& symbol, const std::vector<TradeModel>& ticks);
void updateCapitalFlowList(const QString& symbol, const std::vector<CapitalFlowModel>& flows);
void updateBrokerStatistics(const QString& symbol, const BrokerStatistics& statistics);
QuoteModelPtr updateMarginRatio(const QString& symbol, const Json& value);

}  // namespace QuoteModelUpdater

namespace MessageModelUpdater {

// Keyed updates without override (a code that is none leaves its field);
// the model is written at the next flush.
std::shared_ptr<SecurityStaticInfo> updateStockStatusWith(const QString& symbol, std::optional<qint64> marketStatus,
                                                          std::optional<qint64> securityStatus,
                                                          std::optional<qint64> ipoStatus = std::nullopt);
// The cached book takes both pushed sides; false without a symbol.
bool updateOrderWithModel(const OrderModel& model);
void updateBrokerWithModel(const BrokerListModel& model);
// Appends a pushed tick to the symbol's list: a later time appends, an
// earlier one is dropped, and an equal time replaces the last tick only when
// it is the same tick (equal ticker ids when both carry one, else equal price,
// volume and direction): ticks are stamped to the second, and a busy stock
// trades many times in one. Past 40 ticks the 20 oldest go. Throws on a time
// that is no date-time.
bool updateTradeTickerModel(const TradeModel& model);
// A later date appends, an equal one replaces the last point, an earlier one
// is dropped; no length limit. Throws on a date that is no date-time.
void updateCapitalFlowWithModel(const CapitalFlowModel& model);

}  // namespace MessageModelUpdater

}  // namespace qorvi::quote
