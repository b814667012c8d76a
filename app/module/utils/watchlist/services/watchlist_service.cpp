#include "app/module/utils/watchlist/services/watchlist_service.h"

#include "app/providers/api/api_service.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/when_all.h"
#include "response_cache/cache_strategy.h"

namespace qorvi::module::watchlist {

namespace {

using core::BrokerPostOptions;
using core::BrokerRequest;
using core::CError;

Json intList(const QList<int>& ids) {
  Json out = Json::array();
  for (int id : ids) out.push_back(id);
  return out;
}

BrokerPostOptions withBody(Json body) {
  BrokerPostOptions o;
  o.data = std::move(body);
  return o;
}

// The list under `key`: absent or null gives an empty list; anything else
// not a list is malformed.
const Json& listAt(const Json& payload, const char* key) {
  static const Json kEmpty = Json::array();
  const auto it = payload.find(key);
  if (it == payload.end() || it->is_null()) return kEmpty;
  if (!it->is_array()) throw std::runtime_error(std::string(key) + " is not a list");
  return *it;
}

template <class T, class F>
std::vector<T> readList(const Json& payload, const char* key, F read) {
  std::vector<T> out;
  for (const Json& e : listAt(payload, key)) out.push_back(read(e));
  return out;
}

QCoro::Task<bool> succeeded(QString path, BrokerPostOptions options) {
  QCoro::Task<WatchlistResult<Json>> sent = BrokerRequest::post<Json>(std::move(path), std::move(options));
  const WatchlistResult<Json> answer = co_await std::move(sent);
  co_return answer.isSuccess();
}

}  // namespace

QCoro::Task<WatchlistResult<std::vector<WatchlistGroup>>> WatchlistService::fetchGroups() {
  QCoro::Task<WatchlistResult<std::vector<WatchlistGroup>>> sent =
      BrokerRequest::post<std::vector<WatchlistGroup>>(kGetAllGroupPath, {}, [](const Json& p) {
        return readList<WatchlistGroup>(p, "groupAllResults", &WatchlistGroup::fromJson);
      });
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<std::map<int, std::vector<WatchlistAsset>>>> WatchlistService::fetchAssetsWithGroupIds(
    QList<int> groupIds) {
  using Map = std::map<int, std::vector<WatchlistAsset>>;
  QCoro::Task<WatchlistResult<Map>> sent = BrokerRequest::post<Map>(
      kBatchAssetListPath, withBody(Json{{"groupIds", intList(groupIds)}}), [](const Json& p) {
        Map out;
        const auto it = p.find("favoriteAssetResultMap");
        if (it == p.end() || it->is_null()) return out;
        if (!it->is_object()) throw std::runtime_error("favoriteAssetResultMap is not a map");
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
          bool ok = false;
          const int id = QString::fromStdString(entry.key()).toInt(&ok);
          if (!ok) throw std::runtime_error("group key is not an integer: " + entry.key());
          std::vector<WatchlistAsset> assets;
          if (!entry->is_null()) {
            if (!entry->is_array()) throw std::runtime_error("entries are not a list");
            for (const Json& a : *entry) assets.push_back(WatchlistAsset::fromJson(a));
          }
          out[id] = std::move(assets);
        }
        return out;
      });
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<std::vector<WatchlistAsset>>> WatchlistService::fetchAssetsInGroup(int groupId) {
  QCoro::Task<WatchlistResult<std::vector<WatchlistAsset>>> sent = BrokerRequest::post<std::vector<WatchlistAsset>>(
      kAssetListPath, withBody(Json{{"groupId", groupId}}),
      [](const Json& p) { return readList<WatchlistAsset>(p, "favoriteAssetResults", &WatchlistAsset::fromJson); });
  co_return co_await std::move(sent);
}

QCoro::Task<bool> WatchlistService::addAssetsToGroup(QStringList assetIds, std::optional<QList<int>> groupIds) {
  Json body{{"assetId", textListJson(assetIds)}, {"groupId", groupIds ? intList(*groupIds) : Json(nullptr)}};
  QCoro::Task<bool> sent = succeeded(kCreateAssetPath, withBody(std::move(body)));
  co_return co_await std::move(sent);
}

Json WatchlistService::removeBody(const std::vector<WatchlistAsset>& assets, int groupId) {
  Json infos = Json::array();
  for (const WatchlistAsset& a : assets) {
    infos.push_back(Json{{"assetId", json::str(a.assetId.value_or(QString()).toLower())},
                         {"delistDateStr", a.delistDateStr ? json::str(*a.delistDateStr) : Json(nullptr)}});
  }
  return Json{{"assetInfos", std::move(infos)}, {"groupId", groupId}};
}

QCoro::Task<bool> WatchlistService::removeAssetsFromGroup(std::vector<WatchlistAsset> assets, int groupId) {
  BrokerPostOptions options = withBody(removeBody(assets, groupId));
  options.autoErrorToast = false;
  QCoro::Task<WatchlistResult<Json>> sent = BrokerRequest::post<Json>(kDelAssetPath, std::move(options));
  const WatchlistResult<Json> answer = co_await std::move(sent);
  if (answer.isSuccess()) co_return true;
  const CError& error = answer.failure();
  if (error.code != kSilentRemovalCode) {
    const QString message = error.msg && !error.msg->isEmpty()
                                ? *error.msg
                                : QStringLiteral("服务器错误，状态码：") + error.code.value_or(QString());
    ui::QORVLoading::showNetworkToast(message, error.code, kDelAssetPath);
  }
  co_return false;
}

QCoro::Task<bool> WatchlistService::updateAssetsInGroup(int groupId, QStringList assetIds) {
  QCoro::Task<bool> sent = succeeded(kEditAssetPath, withBody(Json{{"assetId", textListJson(assetIds)}, {"groupId", groupId}}));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> WatchlistService::moveAssets(int sourceGroupId, QStringList assetIds, QList<int> targetGroupIds) {
  Json body{{"assetId", textListJson(assetIds)}, {"sourceGroupId", sourceGroupId}, {"targetGroupId", intList(targetGroupIds)}};
  QCoro::Task<bool> sent = succeeded(kAssetMovePath, withBody(std::move(body)));
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<WatchlistGroup>> WatchlistService::createGroup(QString name) {
  BrokerPostOptions options = withBody(Json{{"groupName", json::str(name)}});
  options.cacheStrategy = std::make_shared<response_cache::NoneCache>(false);
  QCoro::Task<WatchlistResult<WatchlistGroup>> sent =
      BrokerRequest::post<WatchlistGroup>(kCreateGroupPath, std::move(options), &WatchlistGroup::fromJson);
  co_return co_await std::move(sent);
}

QCoro::Task<bool> WatchlistService::updateGroupName(int groupId, QString name) {
  QCoro::Task<bool> sent = succeeded(kEditGroupPath, withBody(Json{{"groupId", groupId}, {"groupName", json::str(name)}}));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> WatchlistService::removeGroup(QList<int> groupIds) {
  QCoro::Task<bool> sent = succeeded(kDelGroupPath, withBody(Json{{"groupId", intList(groupIds)}}));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> WatchlistService::updateGroupOrder(QList<int> groupIds) {
  QCoro::Task<bool> sent = succeeded(kEditGroupOrderPath, withBody(Json{{"groupId", intList(groupIds)}}));
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<std::vector<AssetStatus>>> WatchlistService::fetchAssetsWatchlistStatus(
    QStringList assetIds) {
  QCoro::Task<WatchlistResult<std::vector<AssetStatus>>> sent = BrokerRequest::post<std::vector<AssetStatus>>(
      kAssetStatusPath, withBody(Json{{"assetId", textListJson(assetIds)}}),
      [](const Json& p) { return readList<AssetStatus>(p, "assetStatusResults", &AssetStatus::fromJson); });
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<std::vector<Recommend>>> WatchlistService::fetchRecommends() {
  QCoro::Task<WatchlistResult<std::vector<Recommend>>> sent = BrokerRequest::post<std::vector<Recommend>>(
      kRecommendPath, {}, [](const Json& p) { return readList<Recommend>(p, "recommendAssetResults", &Recommend::fromJson); });
  co_return co_await std::move(sent);
}

QCoro::Task<WatchlistResult<QStringList>> WatchlistService::fetchPositionList(QStringList tradeSessions) {
  QCoro::Task<WatchlistResult<Json>> sent = core::TradeRequest::post<Json>(
      kPositionListPath, withBody(Json{{"tradeSession", textListJson(tradeSessions)}}), [](const Json& p) {
        const Json& list = listAt(p, "positionList");
        for (const Json& s : list) {
          if (!s.is_string()) throw std::runtime_error("a position is not a text");
        }
        return list;
      });
  const WatchlistResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<QStringList>{textListOf(answer.success())};
}

QCoro::Task<std::vector<bool>> WatchlistService::fetchAssetsWatchlisted(QStringList assetIds) {
  QCoro::Task<WatchlistResult<std::vector<AssetStatus>>> sent = fetchAssetsWatchlistStatus(std::move(assetIds));
  const WatchlistResult<std::vector<AssetStatus>> answer = co_await std::move(sent);
  if (answer.isFailure()) throw answer.failure();
  std::vector<bool> out;
  for (const AssetStatus& s : answer.success()) out.push_back(s.status == 1);
  co_return out;
}

QCoro::Task<bool> WatchlistService::fetchAssetWatchlisted(QString assetId) {
  try {
    QCoro::Task<std::vector<bool>> sent = fetchAssetsWatchlisted({assetId});
    const std::vector<bool> flags = co_await std::move(sent);
    co_return !flags.empty() && flags.front();
  } catch (...) {
    co_return false;
  }
}

QCoro::Task<std::optional<profile::WatchlistProfile>> WatchlistService::fetchProfiles() {
  QCoro::Task<providers::ApiResult<Json>> sent = providers::APIService::fetchProfiles();
  const providers::ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return std::nullopt;
  try {
    co_return profile::WatchlistProfile::fromJson(answer.success());
  } catch (...) {
    co_return profile::WatchlistProfile::fromJson(Json::object());
  }
}

QCoro::Task<bool> WatchlistService::updateProfiles(profile::WatchlistProfile p) {
  const auto flag = [](const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); };
  Json settings{{"isTagHidden", flag(p.isTagHidden)},
                {"isChangeBackgroundHidden", flag(p.isChangeBackgroundHidden)},
                {"isAutomaticSort", flag(p.isAutomaticSort)},
                {"isTimeSharingHidden", flag(p.isTimeSharingHidden)}};
  QCoro::Task<bool> sent = providers::APIService::updateProfiles(std::move(settings));
  co_return co_await std::move(sent);
}

QCoro::Task<std::vector<quote::QuoteModelPtr>> WatchlistService::getStockWatchListForBmp(QStringList symbols,
                                                                                        BMPSeparateStocks split) {
  if (!split.isSeparate) {
    QCoro::Task<quote::QuoteModels> all = quote::QuoteFetchHandler::getStockQuoteRts(symbols);
    co_return co_await std::move(all);
  }
  std::vector<QCoro::Task<quote::QuoteModels>> fetches;
  fetches.push_back(quote::QuoteFetchHandler::getStockQuoteRts(split.realTimeHkSymbols, 0));
  if (!split.delayedHkSymbols.isEmpty()) {
    fetches.push_back(quote::QuoteFetchHandler::getStockQuoteRts(split.delayedHkSymbols, 1));
  }
  if (!split.otherSymbols.isEmpty()) fetches.push_back(quote::QuoteFetchHandler::getStockQuoteRts(split.otherSymbols));
  QCoro::Task<std::vector<quote::QuoteModels>> all = async::whenAll(std::move(fetches));
  co_await std::move(all);
  co_return quote::CacheData::getQuoteModels(symbols);
}

QCoro::Task<std::vector<quote::MiniTimeSharingModel>> WatchlistService::getMiniTimeSharingInfoForBMP(
    QStringList symbols, BMPSeparateStocks split) {
  if (!split.isSeparate) {
    QCoro::Task<std::vector<quote::MiniTimeSharingModel>> all =
        quote::QuoteFetchHandler::getMiniTimeSharingInfo(symbols, true);
    co_return co_await std::move(all);
  }
  std::vector<quote::MiniTimeSharingModel> joined;
  const auto fetch = [&joined](QStringList part, std::optional<int> level) -> QCoro::Task<void> {
    QCoro::Task<std::vector<quote::MiniTimeSharingModel>> got =
        quote::QuoteFetchHandler::getMiniTimeSharingInfo(std::move(part), false, level);
    std::vector<quote::MiniTimeSharingModel> models = co_await std::move(got);
    for (auto& m : models) joined.push_back(std::move(m));
  };
  QCoro::Task<void> first = fetch(split.realTimeHkSymbols, 0);
  co_await std::move(first);
  if (!split.delayedHkSymbols.isEmpty()) {
    QCoro::Task<void> second = fetch(split.delayedHkSymbols, 1);
    co_await std::move(second);
  }
  if (!split.otherSymbols.isEmpty()) {
    QCoro::Task<void> third = fetch(split.otherSymbols, std::nullopt);
    co_await std::move(third);
  }
  std::vector<quote::MiniTimeSharingModel> out;
  out.reserve(static_cast<size_t>(symbols.size()));
  for (const QString& s : symbols) {
    const auto found = std::find_if(joined.begin(), joined.end(), [&s](const auto& m) { return m.symbol == s; });
    out.push_back(found != joined.end() ? *found : quote::MiniTimeSharingModel{});
  }
  co_return out;
}

}  // namespace qorvi::module::watchlist
