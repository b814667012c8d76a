#include "app/module/utils/news/home_page_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/news/info_cache_shared.h"
#include "app/module/utils/news/info_page_reader.h"
#include "app/providers/user_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/delay.h"
#include "async/lifetime.h"
#include "clock/clock.h"

#include <chrono>
#include <exception>

namespace qorvi::module::news {

using core::ListLoadState;

namespace {

constexpr std::chrono::milliseconds kAnswerPause{125};

QCoro::Task<void> warmSnapshotQuotes(QStringList assetIds) {
  QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(std::move(assetIds));
  (void)co_await std::move(fetched);
}

Json textsJson(const QStringList& texts) {
  Json out = Json::array();
  for (const QString& t : texts) out.push_back(json::str(t));
  return out;
}

// The user whose watchlist the favourites feed shows; empty when signed out.
QString signedInUser() {
  const providers::UserManager& users = providers::UserManager::shared();
  if (!users.isLogin()) return {};
  if (users.user() && users.user()->uid && !users.user()->uid->isEmpty()) return *users.user()->uid;
  return users.userSession().value_or(QString());
}

}  // namespace

// How one page-numbered feed asks and reads.
struct HomePageModel::PagedFeed {
  const char* path;
  InfoItem (*read)(const Json&);
  // Page list and columns load their quotes before they show the page.
  bool quotesFirst;
  // Page list and columns fail on an answer without payload; the watchlist
  // feeds end there instead.
  bool payloadRequired;
  std::optional<core::cacheKey> storeKey;
  bool logErrors = false;
};

HomePageModel::HomePageModel() : HomePageModel(Options{}) {}

HomePageModel::HomePageModel(Options options) : _options(std::move(options)) {
  if (!_options.clock) _options.clock = &clock::defaultClock();
  if (!_options.warmQuotes) _options.warmQuotes = warmSnapshotQuotes;
  _user = signedInUser();
  providers::UserManager::shared().listen(this, [this] { followUser(); });
}

HomePageModel::~HomePageModel() = default;

void HomePageModel::followUser() {
  const QString user = signedInUser();
  if (user == _user) return;
  _user = user;
  Flight& f = flight(NewsCategory::selfSelect);
  f.generation.invalidate();
  f.inFlight = 0;
  ++f.epoch;
  if (!isDisposed()) store().favoriteMeta = InfoMeta{};
}

std::optional<Json> HomePageModel::allDaysTypeList(int index) {
  switch (index) {
    case 0: return std::nullopt;
    case 1: return Json::array({0});
    case 3: return Json::array({1});
    case 4: return Json::array({3});
    default: return Json::array({6});
  }
}

Json HomePageModel::allInfoTypes() {
  Json out = Json::array();
  for (int t = 0; t <= 13; ++t) out.push_back(t);
  return out;
}

Json HomePageModel::favoriteInfoTypes() {
  Json out = Json::array();
  for (int t = 0; t <= 13; ++t) {
    if (t != 1) out.push_back(t);
  }
  return out;
}

template <class Meta>
HomePageModel::LoadTask HomePageModel::serialised(NewsCategory category, view_model::ValueState<Meta>& value,
                                                  bool refresh, Run<Meta> run) {
  Flight& f = flight(category);
  const Meta current = value.value();
  if (!refresh) {
    // The answer in flight decides what comes next; a second next page
    // would only repeat it.
    if (f.inFlight > 0) co_return current.status;
    if (current.dataList.size() >= static_cast<std::size_t>(kInfoListCap)) {
      if (current.status != ListLoadState::noMoreData && !isDisposed()) value = current.withStatus(ListLoadState::noMoreData);
      co_return ListLoadState::noMoreData;
    }
  }
  const async::Generation::Ticket ticket = f.generation.next();
  const std::uint64_t epoch = f.epoch;
  ++f.inFlight;
  const async::Alive alive = async::guard(this);
  std::function<bool(Meta)> publish = [this, alive, ticket, &value](Meta meta) {
    if (!alive || isDisposed() || !ticket.isCurrent()) return false;
    value = std::move(meta);
    return true;
  };
  const std::optional<qint64> cursor = refresh ? std::nullopt : current.cursor;
  LoadTask sent = run(cursor, current, std::move(publish));
  const ListLoadState state = co_await std::move(sent);
  if (!alive) co_return state;
  if (f.epoch == epoch && f.inFlight > 0) --f.inFlight;
  // Superseded: what the category shows now is the newer fetch's.
  if (!ticket.isCurrent()) co_return value.value().status;
  co_return state;
}

HomePageModel::LoadTask HomePageModel::fetchPaged(NewsCategory category, bool refresh) {
  view_model::ValueState<InfoMeta>* value = infoMetaOf(category);
  if (!value) co_return ListLoadState::failed;
  Run<InfoMeta> run = [this, category](std::optional<qint64> cursor, InfoMeta current, Publish publish) -> LoadTask {
    switch (category) {
      case NewsCategory::hk:
        return requestInfo(core::cacheKey::hkStocks, cursor, std::move(current), allInfoTypes(), std::move(publish),
                           QStringList{QStringLiteral("hk")});
      case NewsCategory::us:
        return requestInfo(core::cacheKey::usStocks, cursor, std::move(current), allInfoTypes(), std::move(publish),
                           QStringList{QStringLiteral("us")});
      case NewsCategory::hs:
        return requestInfo(core::cacheKey::hsStocks, cursor, std::move(current), allInfoTypes(), std::move(publish),
                           QStringList{QStringLiteral("hs")});
      case NewsCategory::ipo:
        return requestInfo(core::cacheKey::ipoStocks, cursor, std::move(current), Json::array({6}), std::move(publish));
      case NewsCategory::selfSelect:
        if (store().favoriteTabIndex.value() == 0) {
          return requestFavoriteInfo(cursor, std::move(current), favoriteInfoTypes(), std::move(publish));
        }
        return requestAnnouncementInfo(cursor, std::move(current), std::move(publish));
      default:
        return requestZhuanLanList(cursor, std::move(current), std::move(publish));
    }
  };
  LoadTask fetched = serialised<InfoMeta>(category, *value, refresh, std::move(run));
  co_return co_await std::move(fetched);
}

HomePageModel::LoadTask HomePageModel::fetchHkStocks(bool refresh) { return fetchPaged(NewsCategory::hk, refresh); }
HomePageModel::LoadTask HomePageModel::fetchUsStocks(bool refresh) { return fetchPaged(NewsCategory::us, refresh); }
HomePageModel::LoadTask HomePageModel::fetchHsStocks(bool refresh) { return fetchPaged(NewsCategory::hs, refresh); }
HomePageModel::LoadTask HomePageModel::fetchIpoStocks(bool refresh) { return fetchPaged(NewsCategory::ipo, refresh); }
HomePageModel::LoadTask HomePageModel::fetchFavoriteList(bool refresh) {
  return fetchPaged(NewsCategory::selfSelect, refresh);
}
HomePageModel::LoadTask HomePageModel::fetchZhuanLan(bool refresh) {
  return fetchPaged(NewsCategory::zhuanLan, refresh);
}

HomePageModel::LoadTask HomePageModel::fetchAllDayList(bool refresh) {
  const std::optional<Json> types = allDaysTypeList(store().allDaysTypeIndex.value());
  Run<AllDaysMeta> run = [this, types](std::optional<qint64> cursor, AllDaysMeta current,
                                       PublishAllDays publish) -> LoadTask {
    return requestAllDays(cursor, std::move(current), types, std::move(publish));
  };
  LoadTask fetched = serialised<AllDaysMeta>(NewsCategory::seven24, store().allDaysMeta, refresh, std::move(run));
  co_return co_await std::move(fetched);
}

HomePageModel::FetchOperation HomePageModel::fetchOperation(NewsCategory category) {
  switch (category) {
    case NewsCategory::seven24: return [this](bool refresh) { return fetchAllDayList(refresh); };
    case NewsCategory::research: return {};
    default: return [this, category](bool refresh) { return fetchPaged(category, refresh); };
  }
}

view_model::ValueState<InfoMeta>* HomePageModel::infoMetaOf(NewsCategory category) const {
  HomePageStates& s = store();
  switch (category) {
    case NewsCategory::zhuanLan: return &s.zhuanLanMeta;
    case NewsCategory::selfSelect: return &s.favoriteMeta;
    case NewsCategory::hk: return &s.hkStocksMeta;
    case NewsCategory::us: return &s.usStocksMeta;
    case NewsCategory::hs: return &s.hsStocksMeta;
    case NewsCategory::ipo: return &s.ipoStocksMeta;
    case NewsCategory::seven24:
    case NewsCategory::research: return nullptr;
  }
  return nullptr;
}

HomePageModel::LoadTask HomePageModel::requestInfo(core::cacheKey key, std::optional<qint64> cursor, InfoMeta current,
                                                   Json typeList, Publish publish,
                                                   std::optional<QStringList> marketList) {
  Json body{{"pageSize", kInfoPageSize},
            {"pageNo", 1},
            {"typeList", std::move(typeList)},
            {"marketList", marketList ? textsJson(*marketList) : Json()},
            {"assetIdList", nullptr}};
  static const PagedFeed feed{kInfoPageListPath, infoItemFromJson, true, true, std::nullopt};
  PagedFeed keyed = feed;
  keyed.storeKey = key;
  LoadTask sent = requestPaged(keyed, cursor, std::move(current), std::move(body), std::move(publish));
  co_return co_await std::move(sent);
}

HomePageModel::LoadTask HomePageModel::requestFavoriteInfo(std::optional<qint64> cursor, InfoMeta current,
                                                           Json typeList, Publish publish) {
  Json body{{"pageSize", kInfoPageSize}, {"pageNo", 1}, {"typeList", std::move(typeList)}, {"marketList", nullptr}};
  // Never stored: another user may sign in on this machine.
  static const PagedFeed feed{kFavoriteInfoPath, infoItemFromJson, false, false, std::nullopt};
  LoadTask sent = requestPaged(feed, cursor, std::move(current), std::move(body), std::move(publish));
  co_return co_await std::move(sent);
}

HomePageModel::LoadTask HomePageModel::requestAnnouncementInfo(std::optional<qint64> cursor, InfoMeta current,
                                                               Publish publish) {
  Json body{{"pageSize", kInfoPageSize}, {"pageNo", 1}};
  static const PagedFeed feed{kFavoriteNoticePath, announcementFromJson, false, false, std::nullopt, true};
  LoadTask sent = requestPaged(feed, cursor, std::move(current), std::move(body), std::move(publish));
  co_return co_await std::move(sent);
}

HomePageModel::LoadTask HomePageModel::requestZhuanLanList(std::optional<qint64> cursor, InfoMeta current,
                                                           Publish publish) {
  Json body{{"pageSize", kInfoPageSize}, {"pageNo", 1}};
  static const PagedFeed feed{kZhuanLanPath, columnFromJson, true, true, core::cacheKey::zhuanLan};
  LoadTask sent = requestPaged(feed, cursor, std::move(current), std::move(body), std::move(publish));
  co_return co_await std::move(sent);
}

HomePageModel::LoadTask HomePageModel::requestPaged(const PagedFeed& feedRef, std::optional<qint64> cursor,
                                                    InfoMeta current, Json body, Publish publish) {
  const PagedFeed feed = feedRef;
  // Everything used after a suspension is taken now: the model may be gone
  // by then, and publish() then drops what comes.
  clock::Clock& clock = *_options.clock;
  const std::function<QCoro::Task<void>(QStringList)> warm = _options.warmQuotes;
  const async::Alive alive = async::guard(this);
  const auto failed = [&](const QString& error) {
    if (feed.logErrors) app_core::QORVLog::debug(QStringLiteral("error: ") + error);
    (void)publish(current.withStatus(ListLoadState::failed));
    return ListLoadState::failed;
  };

  (void)publish(current.withStatus(ListLoadState::loading));
  const bool refresh = !cursor;
  const qint64 pageNo = cursor ? *cursor + 1 : 1;
  body["pageNo"] = pageNo;
  core::BrokerPostOptions options;
  options.data = std::move(body);
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(QString::fromLatin1(feed.path), std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  QCoro::Task<void> pause = async::delay(kAnswerPause, clock);
  co_await std::move(pause);
  // Nobody left to show it to: no quotes loaded, nothing stored.
  if (!alive) co_return ListLoadState::failed;

  if (result.isFailure()) co_return failed(result.failure().msg.value_or(QStringLiteral("request failed")));
  const Json& payload = result.success();
  if (payload.is_null()) {
    if (feed.payloadRequired) co_return failed(QStringLiteral("no payload"));
    (void)publish(current.withStatus(ListLoadState::noMoreData));
    co_return ListLoadState::noMoreData;
  }
  InfoMeta next;
  QStringList assetIds;
  try {
    std::vector<InfoItem> items = readInfoList<InfoItem>(payload, feed.read);
    assetIds = collectAssetIds(items);
    bool full = false;
    next.dataList = joinInfoPage(current.dataList, std::move(items), refresh, &full);
    next.status = full ? ListLoadState::noMoreData : pageListState(payload, pageNo);
  } catch (const std::exception& e) {
    co_return failed(QString::fromUtf8(e.what()));
  }
  next.cursor = pageNo;
  next.lastUpdate = clock.nowUtc().toLocalTime();

  try {
    if (feed.quotesFirst && !assetIds.isEmpty()) {
      QCoro::Task<void> warming = warm(assetIds);
      co_await std::move(warming);
    }
  } catch (const std::exception& e) {
    co_return failed(QString::fromUtf8(e.what()));
  }
  const ListLoadState state = next.status;
  const bool shown = publish(std::move(next));
  if (shown && refresh && feed.storeKey) InfoCacheShared::setCacheByKey(payload, *feed.storeKey, clock.nowUtc());
  if (!feed.quotesFirst && !assetIds.isEmpty()) {
    try {
      QCoro::Task<void> warming = warm(assetIds);
      co_await std::move(warming);
    } catch (const std::exception&) {
      // The page is shown already; its quotes come with the next push.
    }
  }
  co_return state;
}

HomePageModel::LoadTask HomePageModel::requestAllDays(std::optional<qint64> cursor, AllDaysMeta current,
                                                      std::optional<Json> typeList, PublishAllDays publish) {
  clock::Clock& clock = *_options.clock;
  const async::Alive alive = async::guard(this);
  const auto failed = [&] {
    (void)publish(current.withStatus(ListLoadState::failed));
    return ListLoadState::failed;
  };
  (void)publish(current.withStatus(ListLoadState::loading));
  const bool refresh = !cursor;
  const bool allTypes = !typeList;
  core::BrokerPostOptions options;
  options.data = Json{{"count", kInfoPageSize},
                      {"cursor", cursor ? Json(*cursor) : Json()},
                      {"typeList", typeList ? std::move(*typeList) : Json()}};
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(QString::fromLatin1(kAllDaysPath), std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  QCoro::Task<void> pause = async::delay(kAnswerPause, clock);
  co_await std::move(pause);
  if (!alive) co_return ListLoadState::failed;

  if (result.isFailure()) co_return failed();
  const Json& payload = result.success();
  if (payload.is_null()) {
    (void)publish(current.withStatus(ListLoadState::noMoreData));
    co_return ListLoadState::noMoreData;
  }
  AllDaysMeta next;
  try {
    std::vector<AllDaysItem> items = readInfoList<AllDaysItem>(payload, allDaysItemFromJson);
    const bool empty = items.empty();
    bool full = false;
    next.dataList = joinAllDaysPage(current.dataList, std::move(items), refresh, &full);
    next.status = empty || full ? ListLoadState::noMoreData : ListLoadState::moreAvailable;
  } catch (const std::exception&) {
    co_return failed();
  }
  const Json cursorOut = payload.value("cursor", Json());
  if (cursorOut.is_number_integer()) {
    next.cursor = cursorOut.get<qint64>();
  } else if (!refresh) {
    // A last page without a cursor: the next request must not start over.
    next.cursor = current.cursor;
  }
  next.lastUpdate = clock.nowUtc().toLocalTime();
  const ListLoadState state = next.status;
  const bool shown = publish(std::move(next));
  if (shown && refresh && allTypes) InfoCacheShared::setCacheByKey(payload, core::cacheKey::allDays, clock.nowUtc());
  co_return state;
}

HomePageModel::LoadTask HomePageModel::refresh() {
  store().allDaysMeta = AllDaysMeta{};
  LoadTask fetched = fetchAllDayList(true);
  co_return co_await std::move(fetched);
}

QCoro::Task<bool> HomePageModel::initInfoCache() {
  HomePageStates& s = store();
  // A category that started loading already keeps what it shows.
  const auto untouched = [](const auto& meta) {
    return meta.dataList.empty() && !meta.lastUpdate && meta.status == ListLoadState::idle;
  };
  const auto show = [&](view_model::ValueState<InfoMeta>& value, core::cacheKey key) {
    InfoMeta cached = InfoCacheShared::getCacheByKey<InfoMeta>(key);
    if (untouched(value.value()) && !isDisposed()) value = std::move(cached);
  };
  show(s.recommendMeta, core::cacheKey::recommend);
  AllDaysMeta days = InfoCacheShared::getCacheByKey<AllDaysMeta>(core::cacheKey::allDays);
  if (untouched(s.allDaysMeta.value()) && !isDisposed()) s.allDaysMeta = std::move(days);
  show(s.zhuanLanMeta, core::cacheKey::zhuanLan);
  show(s.favoriteMeta, core::cacheKey::favorite);
  show(s.hkStocksMeta, core::cacheKey::hkStocks);
  show(s.usStocksMeta, core::cacheKey::usStocks);
  show(s.hsStocksMeta, core::cacheKey::hsStocks);
  show(s.ipoStocksMeta, core::cacheKey::ipoStocks);
  co_return true;
}

}  // namespace qorvi::module::news
