// The user's watchlist as one state object per window engine (handle
// "watchlist"): groups and their entries, the display profile, the entry
// details and the per-group sort states.
//
// Only the main window's manager changes the watchlist and shares it: it
// loads from the broker, keeps the signed-in user's disk copy (bound at each
// sign-in, reset at sign-out) and follows the user and trading accounts. A
// sub-window's copy changes only by the main window's shares; its own
// notifications stay local, and its loads go to the main window.
//
// Every notification posts "watchlist_manager_updated" to the sub-windows,
// coalesced to one per loop turn.
#pragma once

#include "app/core/profile/app_profile.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "clock/timer.h"
#include "state/change_notifier.h"
#include "streams/event_bus.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::module::watchlist {

class WatchlistManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("watchlist");
  inline static const QString kUpdatedEvent = QStringLiteral("watchlist_manager_updated");
  inline static const QString kDiskKeyPrefix = QStringLiteral("com.qorv.watchlist");
  inline static const QString kRecommendKeyPrefix = QStringLiteral("com.qorv.watchlist_recommend");

  // The engine's instance, made on first use.
  [[nodiscard]] static WatchlistManager& shared();

  WatchlistManager();
  ~WatchlistManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"data": JSON text of the data, "watchProfile": JSON text of the profile}.
  [[nodiscard]] Json sharedData() const override;
  // A part that does not decode is ignored and reported.
  void onDataShared(const Json& shared) override;
  QCoro::Task<void> init() override;

  // Queries; the defaults while nothing is loaded.
  [[nodiscard]] const WatchlistData& data() const;
  [[nodiscard]] bool hasLoadedData() const { return _data.has_value(); }
  // The broker's list and profile a sign-in asked for are still on the way.
  [[nodiscard]] bool isFollowingSignIn() const { return _signInLoads > 0; }
  [[nodiscard]] std::vector<WatchlistGroup> stockGroups() const;
  [[nodiscard]] std::vector<WatchlistGroup> fundGroups() const;
  [[nodiscard]] std::optional<WatchlistGroup> lookupGroup(int groupId) const;
  [[nodiscard]] std::optional<WatchlistGroup> fundGroup() const { return lookupGroup(kFundGroupId); }
  [[nodiscard]] std::optional<WatchlistGroup> positionGroup() const { return lookupGroup(kPositionGroupId); }
  // The shown groups: without group 7 unless a trading account is signed in.
  [[nodiscard]] std::vector<WatchlistGroup> visibleGroups() const;
  // In group 5, else in group 1 (case ignored). Hash lookups: asked per painted row.
  [[nodiscard]] bool containAsset(const QString& assetId) const;
  [[nodiscard]] bool hasPosition(const QString& assetId) const;
  [[nodiscard]] std::optional<WatchlistAsset> getAssetInfo(int groupId, const QString& assetKey) const;
  [[nodiscard]] std::optional<WatchStocksSortInfo> getGroupSortInfo(int groupId) const;
  void saveGroupSortInfo(int groupId, std::optional<WatchStocksSortInfo> sortInfo);
  [[nodiscard]] bool skipRecommends() const { return _skipRecommends; }
  void setSkipRecommends(bool skip);
  [[nodiscard]] const profile::WatchlistProfile& watchProfile() const { return _watchProfile; }
  // "watchlist_manager_updated" events posted so far (at most one per loop turn).
  [[nodiscard]] quint64 updatedEventsPosted() const { return _updatedEventsPosted; }

  // Inside a transaction only the window event goes out; its end notifies once.
  void notifyListeners();
  void startTransaction() { ++_transactionDepth; }
  void endTransaction();
  void lock() { _locked = true; }
  void unlock() { _locked = false; }
  [[nodiscard]] bool isLocked() const { return _locked; }

  // Server loads. In a sub-window they are asked of the main window.
  QCoro::Task<bool> fetchGroups(bool needLoadAssets = false);
  QCoro::Task<bool> fetchAssetsBatch(std::vector<WatchlistGroup> groups);
  QCoro::Task<bool> fetchAssets(int groupId);
  // None: the signed-in accounts' sessions. An empty list: false, no request.
  QCoro::Task<bool> fetchPositionAssets(std::optional<QStringList> sessions = std::nullopt);
  QCoro::Task<bool> fetchProfiles();
  QCoro::Task<void> followSignInLoad(QCoro::Task<bool> load);

  // Local edits.
  void updateGroup(const WatchlistGroup& group);
  void updateGroupAssets(const WatchlistGroup& group, const QStringList& assets,
                         std::optional<GroupAssetInfoEnum> kind = std::nullopt);
  // Group 7 keeps its stored place when the list leaves it out.
  void updateGroups(std::vector<WatchlistGroup> groups);
  void updateGroupName(const WatchlistGroup& group, const QString& name);
  void addGroup(WatchlistGroup group);
  void removeGroups(const std::vector<WatchlistGroup>& groups);
  void addAssetsToGroups(const std::optional<std::vector<WatchlistGroup>>& groups, const QStringList& assetIds,
                         bool justCopy = false);
  [[nodiscard]] std::optional<WatchlistGroup> systemGroupForAsset(const QString& assetId) const;
  void removeAssetsFromGroup(const QStringList& assetIds, const std::optional<WatchlistGroup>& group,
                             bool isRemoveAll);
  void moveAssetsFromGroup(const QStringList& assetIds, const WatchlistGroup& fromGroup,
                           const std::vector<WatchlistGroup>& toGroups);

  // Display profile: writes the preference (applied through its stream) and
  // tells the server, not awaited. Absent values are kept.
  void saveWatchSetting(std::optional<bool> isAutomaticSort = std::nullopt,
                        std::optional<bool> isChangeBackgroundHidden = std::nullopt,
                        std::optional<bool> isTagHidden = std::nullopt,
                        std::optional<bool> isTimeSharingHidden = std::nullopt);
  void toggleTimeSharingHidden();
  void toggleAutomaticSort();
  void toggleChangeBackgroundHidden();
  void toggleTagHidden();
  void setSkipRecommend();

  // The disk entry bound now (main window, signed in); empty when none.
  [[nodiscard]] QString boundDiskKey() const { return _diskKey; }
  [[nodiscard]] bool marketTimerActive() const { return _marketTimer.active(); }
  // Runs the deferred disk write now.
  void flushDisk();
  // Back to the first state: nothing loaded, no disk entry, default profile.
  void resetForTesting();
  // The preferences of the disk copy and the flag; the app storage's by default.
  static void setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences);

private:
  // True when the entry bound changed (a user signed in, or another one).
  bool bindDiskForCurrentUser();
  void followSignedInUser();
  void unbindDisk();
  void syncToDisk();
  void readSkipRecommend();
  void listenWatchProfile();
  void applyProfile(const profile::WatchlistProfile& profile);
  void setMarketChangeTimer();
  void onUserEvent(const streams::BusEvent& event);
  void onAccountChanged();
  void resetWatchlistProfiles();
  void installData(WatchlistData data);
  // A group list as given, without counting it as a local change.
  void installGroupList(std::vector<WatchlistGroup> groups);
  void rebuildIndex();
  void touchGroup(int groupId) { ++_groupEdits[groupId]; }
  [[nodiscard]] quint64 groupEdits(int groupId) const;
  void addAssetsToGroup(const WatchlistGroup& group, const QStringList& assetIds);
  void removeAssetsFromOneGroup(const WatchlistGroup& group, const QStringList& assetIds);
  void setAssetInfo(const WatchlistAsset& asset);
  void postUpdatedEvent();
  void onAddWatchlist(const AddWatchlistEvent& event);
  void didNotifyListeners() override;
  [[nodiscard]] std::shared_ptr<storage::Preferences> preferences() const;

  std::optional<WatchlistData> _data;
  QHash<QString, WatchlistAsset> _assetInfos;
  std::map<int, std::optional<WatchStocksSortInfo>> _sortInfos;
  profile::WatchlistProfile _watchProfile = profile::WatchlistProfile::defaultValue();
  int _transactionDepth = 0;
  bool _locked = false;
  bool _skipRecommends = false;
  std::optional<QStringList> _positionSessions;
  bool _accountSignedIn = false;
  QString _diskKey;
  bool _diskWritePending = false;
  // Local edits and loads per group: an answer applies only when none came after it was sent.
  std::map<int, quint64> _groupEdits;
  // Local changes of the group list (create, rename, delete, reorder) and
  // sign-outs: a group list asked before one of them is stale.
  quint64 _groupListEdits = 0;
  QSet<QString> _allIndex;
  QSet<QString> _fundIndex;
  QSet<QString> _positionIndex;
  bool _hasAllGroup = false;
  bool _hasPositionGroup = false;
  bool _eventPending = false;
  int _signInLoads = 0;
  quint64 _updatedEventsPosted = 0;
  clock::Timer _marketTimer;
  streams::Subscription _userEvents;
  streams::Subscription _addWatch;
  streams::Subscription _profileSub;
  QMetaObject::Connection _accountConnection;
  QMetaObject::Connection _profileAttached;
  QMetaObject::Connection _appState;
  QMetaObject::Connection _userConnection;
};

}  // namespace qorvi::module::watchlist
