// Mini series, index constituents and premium tables of QuoteFetchHandler.
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/fetch_support.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/transverter/model_updaters.h"
#include "app/quote/utils/string_extend.h"
#include "app/quote/utils/watchlist_utils.h"
#include "async/when_all.h"

#include <algorithm>

namespace qorvi::quote {

using namespace fetch;

namespace {
// The bare Hong Kong index codes that carry no market part.
const QStringList kBareHKIndexes = {QStringLiteral("0000100"), QStringLiteral("0001400"), QStringLiteral("0208300")};
}  // namespace

QCoro::Task<std::vector<MiniTimeSharingModel>> QuoteFetchHandler::getMiniTimeSharingInfoByMarket(QStringList symbols, MarketType market,
                                                                                                 std::optional<int> timeMode) {
  Json body = Json::object();
  body["symbols"] = jsonList(symbols);
  putIfSet(body, "timeMode", timeMode);
  QuoteRequest<std::vector<MiniTimeSharingModel>> request(QuoteAPI::getMiniTimeSharPath(market), body, [](const Json& payload) {
    return mapArray<MiniTimeSharingModel>(payload, [](const Json& e) { return MiniTimeSharingModel::fromJson(e); });
  });
  QCoro::Task<QuoteResult<std::vector<MiniTimeSharingModel>>> sent = HttpManager::shared().request(std::move(request), market);
  auto result = co_await std::move(sent);
  if (!result.isSuccess()) co_return std::vector<MiniTimeSharingModel>{};
  auto& cache = CacheManager::shared();
  for (const auto& series : result.success()) {
    const QString symbol = series.symbol.value_or(QString());
    cache.getQuoteModel(symbol)->timeSharing = std::make_shared<MiniTimeSharingModel>(series);
    cache.announceChangedSymbol(symbol);
  }
  co_return std::move(result).success();
}

QCoro::Task<std::vector<MiniTimeSharingModel>> QuoteFetchHandler::getMiniTimeSharingInfo(QStringList symbols, bool keepOrder,
                                                                                         std::optional<int> timeMode) {
  // Groups in the order of each market's first symbol; sh and sz share one.
  std::vector<std::pair<MarketType, QStringList>> groups;
  for (const auto& s : symbols) {
    if (WatchlistUtils::isSymbolDeListed(s)) continue;
    MarketType market = StringExtend::market(s);
    if (market == MarketType::sz) market = MarketType::sh;
    auto it = std::find_if(groups.begin(), groups.end(), [market](const auto& g) { return g.first == market; });
    if (it == groups.end()) {
      groups.emplace_back(market, QStringList{s});
    } else {
      it->second.append(s);
    }
  }
  std::vector<QCoro::Task<std::vector<MiniTimeSharingModel>>> tasks;
  for (const auto& [market, group] : groups) {
    // An unknown market has no adapter: that group loads nothing.
    tasks.push_back(getMiniTimeSharingInfoByMarket(group, market, timeMode));
  }
  QCoro::Task<std::vector<std::vector<MiniTimeSharingModel>>> all = async::whenAll(std::move(tasks));
  const auto loaded = co_await std::move(all);
  std::vector<MiniTimeSharingModel> flat;
  for (const auto& list : loaded) flat.insert(flat.end(), list.begin(), list.end());
  if (!keepOrder) co_return flat;
  std::vector<MiniTimeSharingModel> out;
  out.reserve(symbols.size());
  for (const auto& s : symbols) {
    const QString key = s.toUpper();
    const auto it = std::find_if(flat.begin(), flat.end(), [&key](const MiniTimeSharingModel& m) {
      return m.symbol && m.symbol->toUpper() == key;
    });
    out.push_back(it == flat.end() ? MiniTimeSharingModel{} : *it);
  }
  co_return out;
}

QCoro::Task<QuoteResult<std::pair<QuoteModels, qint64>>> QuoteFetchHandler::getConstituentStocks(QString symbol, int pageNum,
                                                                                                  int pageSize, QString sortField,
                                                                                                  int sortType) {
  using Page = std::pair<std::vector<SnapshotModel>, qint64>;
  MarketType market = StringExtend::market(symbol);
  if (market == MarketType::unknown) {
    if (!kBareHKIndexes.contains(symbol)) {
      co_return app_core::Failure<QuoteError>{QuoteError::message(QStringLiteral("指数代码错误，未能解析市场~"))};
    }
    market = MarketType::hk;
  }
  Json body = Json::object();
  body["symbol"] = symbol.toStdString();
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  QuoteRequest<Page> request(QuoteAPI::getIndexConstituentPath(market), body, [](const Json& payload) {
    const qint64 total = intMember(requireObject(payload), "total");
    return Page{mapArray<SnapshotModel>(listMember(payload, "list"), [](const Json& e) { return SnapshotModel::fromJson(e); }), total};
  });
  QCoro::Task<QuoteResult<Page>> sent = HttpManager::shared().request(std::move(request), market);
  const auto result = co_await std::move(sent);
  if (!result.isSuccess()) co_return app_core::Failure<QuoteError>{result.failure()};
  QuoteModels models;
  for (const auto& snapshot : result.success().first) {
    QuoteModelUpdater::updateConstituentQuote(snapshot);
    models.push_back(CacheManager::shared().getQuoteModel(snapshot.symbol));
  }
  co_return app_core::Success<std::pair<QuoteModels, qint64>>{{std::move(models), result.success().second}};
}

QCoro::Task<std::vector<std::shared_ptr<MarketPremiumModel>>> QuoteFetchHandler::getMarketPremium(QStringList symbols) {
  QuoteRequest<std::vector<MarketPremiumModel>> request(QStringLiteral("/v3/stock/market/premium"), Json{{"symbols", jsonList(symbols)}},
                                                        [](const Json& payload) {
                                                          return mapArray<MarketPremiumModel>(
                                                              payload, [](const Json& e) { return MarketPremiumModel::fromJson(e); });
                                                        });
  QCoro::Task<QuoteResult<std::vector<MarketPremiumModel>>> sent = HttpManager::shared().request(std::move(request), MarketType::hk);
  const auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    for (const auto& m : result.success()) QuoteModelUpdater::updateMarketPremium(m);
  }
  std::vector<std::shared_ptr<MarketPremiumModel>> out;
  for (const auto& s : symbols) out.push_back(CacheManager::shared().getMarketPremiumModel(s));
  co_return out;
}

QCoro::Task<std::vector<std::shared_ptr<ABPremiumModel>>> QuoteFetchHandler::getABPremium(QStringList symbols) {
  QuoteRequest<std::vector<ABPremiumModel>> request(QStringLiteral("/v1/stock/market/premium"), Json{{"symbols", jsonList(symbols)}},
                                                    [](const Json& payload) {
                                                      const Json& map = requireObject(payload);
                                                      if (!map.contains("list")) throw std::invalid_argument("no list");
                                                      return mapArray<ABPremiumModel>(map["list"], [](const Json& e) {
                                                        return strict(ABPremiumModel::fromJson(e));
                                                      });
                                                    });
  QCoro::Task<QuoteResult<std::vector<ABPremiumModel>>> sent = HttpManager::shared().request(std::move(request), MarketType::sh);
  const auto result = co_await std::move(sent);
  if (result.isSuccess()) {
    for (const auto& m : result.success()) QuoteModelUpdater::updateABPremium(m);
  }
  std::vector<std::shared_ptr<ABPremiumModel>> out;
  for (const auto& s : symbols) out.push_back(CacheManager::shared().getABPremiumModel(s));
  co_return out;
}

}  // namespace qorvi::quote
