// The watchlist's broker requests, one function each, and the two quote
// fetches of a BMP user's watchlist. Stateless; every function may run in
// any window (the request layer relays a sub-window's call).
#pragma once

#include "app/core/profile/app_profile.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <map>
#include <optional>
#include <vector>

namespace qorvi::module::watchlist {

template <class T>
using WatchlistResult = core::Result<T, core::CError>;

class WatchlistService final {
public:
  WatchlistService() = delete;

  inline static const QString kGetAllGroupPath = QStringLiteral("/favorite/getAllGroup/v1");
  inline static const QString kBatchAssetListPath = QStringLiteral("/favorite/batch/favoriteAssetList");
  inline static const QString kAssetListPath = QStringLiteral("/favorite/favoriteAssetList");
  inline static const QString kCreateAssetPath = QStringLiteral("/favorite/createAsset");
  inline static const QString kDelAssetPath = QStringLiteral("/favorite/delAsset/v2");
  inline static const QString kEditAssetPath = QStringLiteral("/favorite/editAsset");
  inline static const QString kAssetMovePath = QStringLiteral("/favorite/assetMove");
  inline static const QString kCreateGroupPath = QStringLiteral("/favorite/createGroup");
  inline static const QString kEditGroupPath = QStringLiteral("/favorite/editGroup");
  inline static const QString kDelGroupPath = QStringLiteral("/favorite/delGroup");
  inline static const QString kEditGroupOrderPath = QStringLiteral("/favorite/editGroupOrder");
  inline static const QString kAssetStatusPath = QStringLiteral("/favorite/assetStatus");
  inline static const QString kRecommendPath = QStringLiteral("/favorite/popularRecommendAsset");
  inline static const QString kPositionListPath = QStringLiteral("/account/positionList/v1");
  // The server code of a removal that needs no toast.
  inline static const QString kSilentRemovalCode = QStringLiteral("20034");

  static QCoro::Task<WatchlistResult<std::vector<WatchlistGroup>>> fetchGroups();
  // Group id → entries; a key that is not an integer is a malformed answer.
  static QCoro::Task<WatchlistResult<std::map<int, std::vector<WatchlistAsset>>>> fetchAssetsWithGroupIds(
      QList<int> groupIds);
  static QCoro::Task<WatchlistResult<std::vector<WatchlistAsset>>> fetchAssetsInGroup(int groupId);
  // No group ids: "groupId": null.
  static QCoro::Task<bool> addAssetsToGroup(QStringList assetIds, std::optional<QList<int>> groupIds);
  // Ids go lower-cased with their delisting dates; group 0 means every group.
  // Shows its own failure toast (none for the code "20034").
  static QCoro::Task<bool> removeAssetsFromGroup(std::vector<WatchlistAsset> assets, int groupId);
  static QCoro::Task<bool> updateAssetsInGroup(int groupId, QStringList assetIds);
  static QCoro::Task<bool> moveAssets(int sourceGroupId, QStringList assetIds, QList<int> targetGroupIds);
  static QCoro::Task<WatchlistResult<WatchlistGroup>> createGroup(QString name);
  static QCoro::Task<bool> updateGroupName(int groupId, QString name);
  static QCoro::Task<bool> removeGroup(QList<int> groupIds);
  static QCoro::Task<bool> updateGroupOrder(QList<int> groupIds);
  static QCoro::Task<WatchlistResult<std::vector<AssetStatus>>> fetchAssetsWatchlistStatus(QStringList assetIds);
  static QCoro::Task<WatchlistResult<std::vector<Recommend>>> fetchRecommends();
  static QCoro::Task<WatchlistResult<QStringList>> fetchPositionList(QStringList tradeSessions);

  // One flag per status, true where it is 1; throws the request's CError.
  static QCoro::Task<std::vector<bool>> fetchAssetsWatchlisted(QStringList assetIds);
  // False for a failure or an empty answer.
  static QCoro::Task<bool> fetchAssetWatchlisted(QString assetId);
  static QCoro::Task<std::optional<profile::WatchlistProfile>> fetchProfiles();
  static QCoro::Task<bool> updateProfiles(profile::WatchlistProfile profile);

  static QCoro::Task<std::vector<quote::QuoteModelPtr>> getStockWatchListForBmp(QStringList symbols,
                                                                               BMPSeparateStocks split);
  static QCoro::Task<std::vector<quote::MiniTimeSharingModel>> getMiniTimeSharingInfoForBMP(QStringList symbols,
                                                                                            BMPSeparateStocks split);

  // The request bodies, as sent.
  [[nodiscard]] static Json removeBody(const std::vector<WatchlistAsset>& assets, int groupId);
};

}  // namespace qorvi::module::watchlist
