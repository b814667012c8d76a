#include "app/quote/http/fetcher/quote_fetch_handler.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/utils/quote_helper.h"
#include "app/quote/utils/quote_time.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QSet>

namespace qorvi::quote {

using namespace fetch;

namespace {

QString groupListText(const QStringList& symbols) { return QStringLiteral("[") + symbols.join(QStringLiteral(", ")) + QStringLiteral("]"); }

QString groupMarketName(MarketType market) { return utils::enumText(market); }

// The phase a US chunk sends: the market's middle session passes, any other phase is eod.
QCoro::Task<USTradePhaseType> usChunkSession() {
  QCoro::Task<USTradePhaseStatus> query = USMarketFetchHandler::getUSTradePhaseStatus();
  const USTradePhaseStatus status = co_await std::move(query);
  co_return status.status == USTradePhaseType::middleMarket ? USTradePhaseType::middleMarket : USTradePhaseType::eod;
}

QCoro::Task<void> basicChunk(QStringList symbols, MarketType market, std::optional<USTradePhaseType> session,
                             std::optional<int> timeMode) {
  if (symbols.isEmpty() || market == MarketType::unknown) co_return;
  if (market == MarketType::us && !session) {
    QCoro::Task<USTradePhaseType> phase = usChunkSession();
    session = co_await std::move(phase);
  }
  Json body = Json::object();
  body["symbols"] = jsonList(QuoteFetchHandler::unRepeatSymbols(symbols));
  body["fields"] = Json::array({"snapshot"});
  putIfSet(body, "timeMode", timeMode);
  if (session) body["sessionId"] = USTradePhaseTypeExtend::value(*session);
  QuoteRequest<std::vector<QuoteModel>> request(QuoteAPI::getStockQuotePath(market), body, [](const Json& payload) {
    return mapArray<QuoteModel>(payload, [](const Json& e) {
      auto model = QuoteModel::fromJson(e);
      if (!model) throw std::invalid_argument("quote model");
      return std::move(*model);
    });
  });
  QCoro::Task<QuoteResult<std::vector<QuoteModel>>> sent = HttpManager::shared().request(std::move(request), market);
  const auto result = co_await std::move(sent);
  if (!result.isSuccess()) co_return;
  for (const auto& model : result.success()) QuoteModelUpdater::updateBaseQuote(model, session);
}

QCoro::Task<void> snapshotChunk(QuoteRequest<std::vector<SnapshotModel>> request, MarketType market,
                                void (*update)(const SnapshotModel&)) {
  request.formatter = [](const Json& payload) {
    return mapArray<SnapshotModel>(payload, [](const Json& e) { return SnapshotModel::fromJson(e); });
  };
  QCoro::Task<QuoteResult<std::vector<SnapshotModel>>> sent = HttpManager::shared().request(std::move(request), market);
  const auto result = co_await std::move(sent);
  if (!result.isSuccess()) co_return;
  for (const auto& snapshot : result.success()) update(snapshot);
}

QCoro::Task<void> extendChunk(QStringList symbols, MarketType market, std::optional<int> timeMode) {
  if (symbols.isEmpty() || market == MarketType::unknown) co_return;
  std::optional<int> session;
  if (market == MarketType::us) {
    QCoro::Task<USTradePhaseType> phase = usChunkSession();
    session = USTradePhaseTypeExtend::value(co_await std::move(phase));
  }
  Json body = Json::object();
  body["symbols"] = jsonList(symbols);
  body["sessionId"] = optionalInt(session);  // null outside the US
  putIfSet(body, "timeMode", timeMode);
  QCoro::Task<void> chunk = snapshotChunk({QuoteAPI::getExtendQuotePath(market), body}, market, &QuoteModelUpdater::updateExtendQuote);
  co_await std::move(chunk);
}

QCoro::Task<void> indexChunk(QStringList symbols, MarketType market, std::optional<int> timeMode) {
  if (symbols.isEmpty() || market == MarketType::unknown) co_return;
  Json body = Json::object();
  body["symbols"] = jsonList(QuoteFetchHandler::unRepeatSymbols(symbols));
  putIfSet(body, "timeMode", timeMode);
  QCoro::Task<void> chunk = snapshotChunk({QuoteAPI::getIndexQuotePath(market), body}, market, &QuoteModelUpdater::updateIndexQuote);
  co_await std::move(chunk);
}

QCoro::Task<void> settleAll(std::vector<QCoro::Task<void>> tasks) {
  QCoro::Task<void> all = async::whenAll(std::move(tasks));
  co_await std::move(all);
}

template <class F>
QCoro::Task<QuoteModels> chunkedFetch(QStringList symbols, int limit, F chunk) {
  if (symbols.isEmpty()) co_return QuoteModels{};
  std::vector<QCoro::Task<void>> tasks;
  for (const auto& [group, market] : QuoteHelper::splitSymbolsWithLimit(symbols, limit)) tasks.push_back(chunk(group, market));
  QCoro::Task<void> all = settleAll(std::move(tasks));
  co_await std::move(all);
  co_return CacheData::getQuoteModels(symbols);
}

}  // namespace

QStringList QuoteFetchHandler::unRepeatSymbols(const QStringList& symbols) {
  QStringList out;
  QSet<QString> seen;
  for (const auto& s : symbols) {
    if (seen.contains(s)) continue;
    seen.insert(s);
    out.append(s);
  }
  return out;
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getStockBasicQuoteList(QStringList symbols, std::optional<USTradePhaseType> sessionId,
                                                                  std::optional<int> timeMode) {
  QCoro::Task<QuoteModels> task = chunkedFetch(std::move(symbols), kBasicLimit, [sessionId, timeMode](const QStringList& g, MarketType m) {
    return basicChunk(g, m, sessionId, timeMode);
  });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getStockExtendQuoteList(QStringList symbols, std::optional<int> timeMode) {
  QCoro::Task<QuoteModels> task = chunkedFetch(std::move(symbols), kExtendLimit, [timeMode](const QStringList& g, MarketType m) {
    return extendChunk(g, m, timeMode);
  });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getIndexQuoteList(QStringList symbols, std::optional<int> timeMode) {
  QCoro::Task<QuoteModels> task = chunkedFetch(std::move(symbols), kBasicLimit, [timeMode](const QStringList& g, MarketType m) {
    return indexChunk(g, m, timeMode);
  });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getWarrantQuote(QStringList symbols) {
  if (symbols.isEmpty()) co_return QuoteModels{};
  Json body = Json::object();
  body["symbols"] = jsonList(symbols);
  QCoro::Task<void> chunk = snapshotChunk({QStringLiteral("/v3/warrant/quote/extend"), body}, MarketType::hk,
                                          &QuoteModelUpdater::updateWarrantQuote);
  co_await std::move(chunk);
  co_return CacheData::getQuoteModels(symbols);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getSecurityStaticInfoList(QStringList symbols, MarketType market) {
  if (symbols.isEmpty() || market == MarketType::unknown) co_return QuoteModels{};
  Json body = Json::object();
  body["symbols"] = jsonList(symbols);
  QuoteRequest<std::vector<SecurityStaticInfo>> request(QuoteAPI::getSecurityStatictPath(market), body, [](const Json& payload) {
    return mapArray<SecurityStaticInfo>(payload, [](const Json& e) { return SecurityStaticInfo::fromJson(e); });
  });
  QCoro::Task<QuoteResult<std::vector<SecurityStaticInfo>>> sent = HttpManager::shared().request(std::move(request), market);
  const auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    for (const auto& info : result.success()) {
      try {
        (void)QuoteModelUpdater::updateSecurityStaticInfo(info);
      } catch (const std::exception& e) {
        app_core::QORVLog::debug(QStringLiteral("updateSecurityStaticInfo--->>> error:") + QString::fromUtf8(e.what()));
      }
    }
  }
  co_return CacheData::getQuoteModels(symbols);
}

namespace {

// One task per market group that has symbols, all without session or time mode.
template <class F>
QCoro::Task<QuoteModels> perMarketGroup(QStringList symbols, F run) {
  if (symbols.isEmpty()) co_return QuoteModels{};
  std::vector<QCoro::Task<void>> tasks;
  for (const auto& [group, market] : QuoteHelper::splitSymbols(symbols)) {
    if (!group.isEmpty()) tasks.push_back(run(group, market));
  }
  QCoro::Task<void> all = settleAll(std::move(tasks));
  co_await std::move(all);
  co_return CacheData::getQuoteModels(symbols);
}


}  // namespace

QCoro::Task<QuoteModels> QuoteFetchHandler::getStockBasicQuote(QStringList symbols) {
  QCoro::Task<QuoteModels> task = perMarketGroup(std::move(symbols), [](QStringList g, MarketType) { return discard(getStockBasicQuoteList(g)); });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getIndexQuoteModel(QStringList symbols) {
  QCoro::Task<QuoteModels> task = perMarketGroup(std::move(symbols), [](QStringList g, MarketType) { return discard(getIndexQuoteList(g)); });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getSecurityStaticInfo(QStringList symbols) {
  QCoro::Task<QuoteModels> task =
      perMarketGroup(std::move(symbols), [](QStringList g, MarketType m) { return discard(getSecurityStaticInfoList(g, m)); });
  co_return co_await std::move(task);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getStockQuoteList(QStringList symbols, AssetTargetType targetType) {
  if (symbols.isEmpty()) co_return QuoteModels{};
  std::vector<QCoro::Task<void>> tasks;
  for (const auto& [group, market] : QuoteHelper::splitSymbols(symbols)) {
    if (group.isEmpty()) continue;
    app_core::QORVLog::verbose(QStringLiteral("getStockQuoteList: ") + groupListText(group) + QStringLiteral(", ") + groupMarketName(market));
    tasks.push_back(discard(getSecurityStaticInfoList(group, market)));
    switch (targetType) {
      case AssetTargetType::stock:
      case AssetTargetType::etf:
      case AssetTargetType::bond:
      case AssetTargetType::etn:
      case AssetTargetType::trust:
        tasks.push_back(discard(getStockBasicQuoteList(group)));
        tasks.push_back(discard(getStockExtendQuoteList(group)));
        break;
      case AssetTargetType::warrant:
        tasks.push_back(discard(getStockBasicQuoteList(group)));
        tasks.push_back(discard(getWarrantQuote(group)));
        break;
      case AssetTargetType::INDEX:
      case AssetTargetType::plate:
        tasks.push_back(discard(getIndexQuoteList(group)));
        break;
      case AssetTargetType::bStock:
      case AssetTargetType::unknown:
        tasks.push_back(discard(getStockBasicQuoteList(group)));
        break;
    }
  }
  QCoro::Task<void> all = settleAll(std::move(tasks));
  co_await std::move(all);
  co_return CacheData::getQuoteModels(symbols);
}

QCoro::Task<QuoteModels> QuoteFetchHandler::getStockQuoteRts(QStringList symbols, std::optional<int> timeMode) {
  if (symbols.isEmpty()) co_return QuoteModels{};
  const auto groups = QuoteHelper::splitSymbols(symbols);
  {
    std::vector<QCoro::Task<void>> statics;
    for (const auto& [group, market] : groups) {
      if (!group.isEmpty()) statics.push_back(discard(getSecurityStaticInfoList(group, market)));
    }
    QCoro::Task<void> all = settleAll(std::move(statics));
    co_await std::move(all);
  }
  auto& cache = CacheManager::shared();
  std::vector<QCoro::Task<void>> quotes;
  for (const auto& [group, market] : groups) {
    app_core::QORVLog::verbose(QStringLiteral("getStockQuoteRts: ") + groupListText(group) + QStringLiteral(", ") + groupMarketName(market));
    if (group.isEmpty()) continue;
    QStringList basic;
    QStringList index;
    for (const auto& s : group) {
      const auto model = cache.getQuoteModel(s);
      (QuoteModelCValue::isIndex(*model) || QuoteModelCValue::isPlate(*model) ? index : basic).append(s);
    }
    if (!basic.isEmpty()) quotes.push_back(discard(getStockBasicQuoteList(basic, std::nullopt, timeMode)));
    if (!index.isEmpty()) quotes.push_back(discard(getIndexQuoteList(index, timeMode)));
  }
  QCoro::Task<void> all = settleAll(std::move(quotes));
  co_await std::move(all);
  // The extended and warrant quotes reach the screens through the cache.
  for (const auto& [group, market] : groups) {
    QStringList extend;
    QStringList warrants;
    for (const auto& s : group) {
      const auto model = cache.getQuoteModel(s);
      using namespace QuoteModelCValue;
      if (isStock(*model) || isEtf(*model) || isBond(*model) || isETN(*model) || isTrust(*model)) extend.append(s);
      else if (isWarrant(*model)) warrants.append(s);
    }
    if (!extend.isEmpty()) async::spawn(discard(getStockExtendQuoteList(extend, timeMode)));
    if (!warrants.isEmpty()) async::spawn(discard(getWarrantQuote(warrants)));
  }
  co_return CacheData::getQuoteModels(symbols);
}

QCoro::Task<USTradePhaseStatus> USMarketFetchHandler::getUSTradePhaseStatus() {
  QuoteRequest<USTradePhaseStatus> request(QStringLiteral("/v1/utils/tradingSessionStatus"), Json::object(), [](const Json& payload) {
    const Json& map = requireObject(payload);
    const auto status = map.find("status");
    std::optional<qint64> code;
    if (status != map.end() && status->is_number_integer()) code = status->get<qint64>();
    return USTradePhaseStatus{USTradePhaseTypeExtend::fromValue(code)};
  });
  QCoro::Task<QuoteResult<USTradePhaseStatus>> sent = HttpManager::shared().request(std::move(request), MarketType::us);
  const auto result = co_await std::move(sent);
  if (result.isSuccess()) co_return result.success();
  co_return USTradePhaseStatus{DateTimeExtension::usTradePhase()};
}

QCoro::Task<QuoteModelPtr> CacheData::getQuoteModel(QString symbol) {
  if (!CacheManager::shared().containsQuote(symbol)) {
    QCoro::Task<QuoteModels> load = QuoteFetchHandler::getStockQuoteList({symbol}, AssetTargetType::stock);
    (void)co_await std::move(load);
  }
  co_return CacheManager::shared().getQuoteModel(symbol);
}

QuoteModels CacheData::getQuoteModels(const QStringList& symbols) {
  QuoteModels out;
  out.reserve(symbols.size());
  auto& cache = CacheManager::shared();
  for (const auto& s : symbols) out.push_back(cache.getQuoteModel(s));
  return out;
}

}  // namespace qorvi::quote
