// The view model behind every news feed: one paging state per category,
// loaded page by page from the broker's information API and published as a
// new value on each change, so the lists rebuild; the first pages of some
// categories are kept in the preferences store (InfoCacheShared) for the
// home page to show before its first load completes.
//
// Fetches of one category are ordered: a refresh supersedes every fetch in
// flight (an older answer then publishes nothing), and a next-page request
// while any fetch of the category is in flight is dropped. The watchlist
// news follow the signed-in user: a change of user empties them and drops
// the answers asked for the previous one. Nothing is published once the
// model is disposed or gone.
#pragma once

#include "app/core/enums/home_enums.h"
#include "app/core/enums/list_load_state.h"
#include "app/module/utils/news/info_meta.h"
#include "app/module/utils/news/news_category.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::news {

inline constexpr char kInfoPageListPath[] = "/info/pageList";
inline constexpr char kFavoriteInfoPath[] = "/info/favoriteAssetRelative/pageList";
inline constexpr char kFavoriteNoticePath[] = "/info/favoriteAssetRelative/noticeList";
inline constexpr char kZhuanLanPath[] = "/info/special/page";
inline constexpr char kAllDaysPath[] = "/info/twentyFourHour/list/v1";

// The ten values of the feed model, in this order.
class HomePageStates final : public view_model::Store {
public:
  view_model::ValueState<int> allDaysTypeIndex = state(2);
  // 0: the watchlist feed shows news; any other value: announcements.
  view_model::ValueState<int> favoriteTabIndex = state(0);
  view_model::ValueState<InfoMeta> recommendMeta = state(InfoMeta{});
  view_model::ValueState<InfoMeta> favoriteMeta = state(InfoMeta{});
  view_model::ValueState<AllDaysMeta> allDaysMeta = state(AllDaysMeta{});
  view_model::ValueState<InfoMeta> zhuanLanMeta = state(InfoMeta{});
  view_model::ValueState<InfoMeta> hkStocksMeta = state(InfoMeta{});
  view_model::ValueState<InfoMeta> usStocksMeta = state(InfoMeta{});
  view_model::ValueState<InfoMeta> hsStocksMeta = state(InfoMeta{});
  view_model::ValueState<InfoMeta> ipoStocksMeta = state(InfoMeta{});
};

class HomePageModel final : public view_model::ViewModel<HomePageStates> {
public:
  using LoadTask = QCoro::Task<core::ListLoadState>;
  // Stores a new state of the category; false when it was dropped (a newer
  // fetch, another user, a disposed model).
  using Publish = std::function<bool(InfoMeta)>;
  using PublishAllDays = std::function<bool(AllDaysMeta)>;
  using FetchOperation = std::function<LoadTask(bool refresh)>;

  struct Options {
    // The 125-ms pause after each answer; null: the process clock.
    clock::Clock* clock = nullptr;
    // Loads the quotes of the securities a page names before (market news,
    // columns) or after (watchlist) it is shown; unset: the market-data
    // service's snapshot fetch.
    std::function<QCoro::Task<void>(QStringList assetIds)> warmQuotes;
  };

  HomePageModel();
  explicit HomePageModel(Options options);
  ~HomePageModel() override;

  // Each loads the first page (refresh) or the page after the category's
  // cursor, and completes with the category's resulting state.
  LoadTask fetchHkStocks(bool refresh);
  LoadTask fetchUsStocks(bool refresh);
  LoadTask fetchHsStocks(bool refresh);
  LoadTask fetchIpoStocks(bool refresh);
  LoadTask fetchAllDayList(bool refresh);
  LoadTask fetchFavoriteList(bool refresh);
  LoadTask fetchZhuanLan(bool refresh);

  // The fetch operation of a feed, for the lists; unset for research.
  [[nodiscard]] FetchOperation fetchOperation(NewsCategory category);
  // The page feed's state value; nullptr for 7×24 and research.
  [[nodiscard]] view_model::ValueState<InfoMeta>* infoMetaOf(NewsCategory category) const;

  // One page of a feed from `cursor` (none: the first page, replacing the
  // list); each completes with the state it published last.
  LoadTask requestInfo(core::cacheKey key, std::optional<qint64> cursor, InfoMeta current, Json typeList,
                       Publish publish, std::optional<QStringList> marketList = std::nullopt);
  LoadTask requestFavoriteInfo(std::optional<qint64> cursor, InfoMeta current, Json typeList, Publish publish);
  LoadTask requestAnnouncementInfo(std::optional<qint64> cursor, InfoMeta current, Publish publish);
  LoadTask requestZhuanLanList(std::optional<qint64> cursor, InfoMeta current, Publish publish);
  LoadTask requestAllDays(std::optional<qint64> cursor, AllDaysMeta current, std::optional<Json> typeList,
                          PublishAllDays publish);

  // Empties the 7×24 list at once, then loads its first page.
  LoadTask refresh();
  // Shows the stored first page of every category not loaded yet, in the
  // cache's order; completes with true.
  QCoro::Task<bool> initInfoCache();

  // The 7×24 type filter: 0 all types (null), 1 [0], 2 [6], 3 [1], 4 [3];
  // an index out of range filters as the initial one.
  [[nodiscard]] static std::optional<Json> allDaysTypeList(int index);
  // Types 0 to 13 (the market feeds); without type 1 (watchlist news).
  [[nodiscard]] static Json allInfoTypes();
  [[nodiscard]] static Json favoriteInfoTypes();

private:
  struct Flight {
    async::Generation generation;
    int inFlight = 0;
    std::uint64_t epoch = 0;  // a change of user starts a new one
  };
  struct PagedFeed;

  // Orders the fetches of one category (see the top of this file); `run`
  // sends the request with the publish callback of this fetch.
  template <class Meta>
  using Run = std::function<LoadTask(std::optional<qint64> cursor, Meta current, std::function<bool(Meta)> publish)>;
  template <class Meta>
  LoadTask serialised(NewsCategory category, view_model::ValueState<Meta>& value, bool refresh, Run<Meta> run);
  LoadTask fetchPaged(NewsCategory category, bool refresh);
  LoadTask requestPaged(const PagedFeed& feed, std::optional<qint64> cursor, InfoMeta current, Json body,
                        Publish publish);
  [[nodiscard]] Flight& flight(NewsCategory category) { return _flights[static_cast<std::size_t>(category)]; }
  void followUser();

  Options _options;
  std::array<Flight, 8> _flights;
  QString _user;
};

}  // namespace qorvi::module::news
