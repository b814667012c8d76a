// Snapshot quotes and static information of symbol lists over HTTP. Every
// answer goes into the quote cache through the model updaters; the list
// operations then answer the cached models of the input symbols (input order,
// repeats kept). None of them fails: a failed request leaves the cache as it
// was. The chunk requests of one call are in flight together.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::quote {

using QuoteModels = std::vector<QuoteModelPtr>;

namespace QuoteFetchHandler {

inline constexpr int kBasicLimit = 100;
inline constexpr int kExtendLimit = 400;

QCoro::Task<QuoteModels> getStockQuoteList(QStringList symbols, AssetTargetType targetType = AssetTargetType::stock);
QCoro::Task<QuoteModels> getStockBasicQuoteList(QStringList symbols, std::optional<USTradePhaseType> sessionId = std::nullopt,
                                                std::optional<int> timeMode = std::nullopt);
QCoro::Task<QuoteModels> getStockBasicQuote(QStringList symbols);
QCoro::Task<QuoteModels> getStockExtendQuoteList(QStringList symbols, std::optional<int> timeMode = std::nullopt);
QCoro::Task<QuoteModels> getIndexQuoteList(QStringList symbols, std::optional<int> timeMode = std::nullopt);
QCoro::Task<QuoteModels> getIndexQuoteModel(QStringList symbols);
// One Hong Kong request for the whole list, whatever the symbols' market.
QCoro::Task<QuoteModels> getWarrantQuote(QStringList symbols);
// One request for the whole list; empty for an empty list or an unknown market.
QCoro::Task<QuoteModels> getSecurityStaticInfoList(QStringList symbols, MarketType market);
QCoro::Task<QuoteModels> getSecurityStaticInfo(QStringList symbols);
// Static info first, then basic or index quotes by kind; answers then, and
// the extended and warrant quotes follow into the cache.
QCoro::Task<QuoteModels> getStockQuoteRts(QStringList symbols, std::optional<int> timeMode = std::nullopt);
// Each symbol once, at its first position.
[[nodiscard]] QStringList unRepeatSymbols(const QStringList& symbols);

// Mini series per market group (delisted symbols left out), all at once.
// With keepOrder one model per input symbol (an empty one when none came),
// else the loaded series grouped by market. A symbol of unknown market gives
// its group no series; the other groups are answered normally.
QCoro::Task<std::vector<MiniTimeSharingModel>> getMiniTimeSharingInfo(QStringList symbols, bool keepOrder = true,
                                                                      std::optional<int> timeMode = std::nullopt);
// Empty on failure; each loaded series becomes its symbol's cached timeSharing.
QCoro::Task<std::vector<MiniTimeSharingModel>> getMiniTimeSharingInfoByMarket(QStringList symbols, MarketType market,
                                                                              std::optional<int> timeMode = std::nullopt);
// One page of an index's constituents as cached models, with the total.
QCoro::Task<QuoteResult<std::pair<QuoteModels, qint64>>> getConstituentStocks(QString symbol, int pageNum, int pageSize,
                                                                               QString sortField, int sortType);
QCoro::Task<std::vector<std::shared_ptr<MarketPremiumModel>>> getMarketPremium(QStringList symbols);
QCoro::Task<std::vector<std::shared_ptr<ABPremiumModel>>> getABPremium(QStringList symbols);

}  // namespace QuoteFetchHandler

struct USTradePhaseStatus {
  USTradePhaseType status = USTradePhaseType::none;
};

namespace USMarketFetchHandler {
// The server's US trading phase; the clock's phase when the query fails.
QCoro::Task<USTradePhaseStatus> getUSTradePhaseStatus();
}  // namespace USMarketFetchHandler

namespace CacheData {
// The cached model, loaded first (basic, extended and static) when the
// cache has never held the symbol.
QCoro::Task<QuoteModelPtr> getQuoteModel(QString symbol);
// The cached model of each symbol, made empty when missing.
[[nodiscard]] QuoteModels getQuoteModels(const QStringList& symbols);
}  // namespace CacheData

}  // namespace qorvi::quote
