#include "app/module/utils/watchlist/manager/watchlist_manager.h"

#include "app/core/events/events.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "error_guard/error_guard.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>

namespace qorvi::module::watchlist {

namespace {

std::shared_ptr<storage::Preferences>& testPreferences() {
  static std::shared_ptr<storage::Preferences> prefs;
  return prefs;
}

QString infoKey(int groupId, const QString& key) { return QString::number(groupId) + u'_' + key.toLower(); }

QSet<QString> upperSet(const QStringList& keys) {
  QSet<QString> out;
  out.reserve(keys.size());
  for (const QString& k : keys) out.insert(k.toUpper());
  return out;
}

// `ids` first, then the former keys not among them (case ignored).
QStringList withFront(const QStringList& ids, const QStringList& former) {
  const QSet<QString> front = upperSet(ids);
  QStringList out = ids;
  for (const QString& k : former) {
    if (!front.contains(k.toUpper())) out.append(k);
  }
  return out;
}

void reportDecodeFailure(const QString& what) {
  try {
    throw WatchlistDecodeError(what.toStdString());
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

}  // namespace

WatchlistManager& WatchlistManager::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<WatchlistManager> manager;
  if (!manager) {
    manager = new WatchlistManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

WatchlistManager::WatchlistManager() {
  _addWatch = WatchlistUtils::eventBus().on<AddWatchlistEvent>([this](const AddWatchlistEvent& e) { onAddWatchlist(e); });
  async::spawn(initChangeNotifier());
}

WatchlistManager::~WatchlistManager() {
  _userEvents.cancel();
  _addWatch.cancel();
  _profileSub.cancel();
  disconnect(_accountConnection);
  disconnect(_profileAttached);
  disconnect(_appState);
  disconnect(_userConnection);
  flushDisk();
}

void WatchlistManager::setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences) {
  testPreferences() = std::move(preferences);
}

void WatchlistManager::resetForTesting() {
  _diskWritePending = false;
  _diskKey.clear();
  _data.reset();
  rebuildIndex();
  _assetInfos.clear();
  _sortInfos.clear();
  for (auto& [id, edits] : _groupEdits) ++edits;
  ++_groupListEdits;
  _watchProfile = profile::WatchlistProfile::defaultValue();
  _marketTimer.stop();
  _transactionDepth = 0;
  _locked = false;
  _skipRecommends = false;
  _positionSessions.reset();
  _accountSignedIn = false;
}

std::shared_ptr<storage::Preferences> WatchlistManager::preferences() const {
  if (testPreferences()) return testPreferences();
  auto opened = core::AppStorage::instance().preferences();
  return opened.ok() ? opened.value() : nullptr;
}

QCoro::Task<void> WatchlistManager::init() {
  readSkipRecommend();
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    _appState = connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state != Qt::ApplicationActive) {
        syncToDisk();
        flushDisk();
      }
    });
  }
  _accountConnection = connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this,
                               [this] { onAccountChanged(); });
  _userEvents = AppUtils::instance().eventBus().on<events::UserEvent>(
      [this](const events::UserEvent& e) { onUserEvent(e); });
  listenWatchProfile();
  _userConnection = connect(&providers::UserManager::shared(), &state::ChangeNotifier::changed, this,
                            [this] { followSignedInUser(); });
  if (!_data) followSignedInUser();
  co_return;
}

// ---- queries

const WatchlistData& WatchlistManager::data() const {
  static const WatchlistData kDefaults = WatchlistData::defaults();
  return _data ? *_data : kDefaults;
}

std::vector<WatchlistGroup> WatchlistManager::stockGroups() const {
  std::vector<WatchlistGroup> out;
  for (const WatchlistGroup& g : data().groups) {
    if (g.isStockGroup()) out.push_back(g);
  }
  return out;
}

std::vector<WatchlistGroup> WatchlistManager::fundGroups() const {
  std::vector<WatchlistGroup> out;
  for (const WatchlistGroup& g : data().groups) {
    if (g.isFundGroup()) out.push_back(g);
  }
  return out;
}

std::optional<WatchlistGroup> WatchlistManager::lookupGroup(int groupId) const {
  for (const WatchlistGroup& g : data().groups) {
    if (g.groupId == groupId) return g;
  }
  return std::nullopt;
}

std::vector<WatchlistGroup> WatchlistManager::visibleGroups() const {
  const bool positions = WatchlistUtils::isTradeAccountLogin();
  std::vector<WatchlistGroup> out;
  for (const WatchlistGroup& g : data().groups) {
    if (g.groupId != kPositionGroupId || positions) out.push_back(g);
  }
  return out;
}

namespace {

// The upper-cased id for the index lookups. A painted row asks per frame, so
// ASCII ids (every symbol and fund id) go through a reused buffer without
// allocating; anything else takes the full case mapping.
QString upperKey(const QString& id) {
  thread_local QString buffer;
  const qsizetype n = id.size();
  const char16_t* in = reinterpret_cast<const char16_t*>(id.constData());
  for (qsizetype i = 0; i < n; ++i) {
    if (in[i] >= 0x80) return id.toUpper();
  }
  buffer.resize(n);
  char16_t* out = reinterpret_cast<char16_t*>(buffer.data());
  for (qsizetype i = 0; i < n; ++i) out[i] = in[i] >= u'a' && in[i] <= u'z' ? char16_t(in[i] - 32) : in[i];
  return buffer;
}

}  // namespace

bool WatchlistManager::containAsset(const QString& assetId) const {
  const QString key = upperKey(assetId);
  if (_fundIndex.contains(key)) return true;
  return _hasAllGroup && _allIndex.contains(key);
}

bool WatchlistManager::hasPosition(const QString& assetId) const {
  return _hasPositionGroup && _positionIndex.contains(upperKey(assetId));
}

std::optional<WatchlistAsset> WatchlistManager::getAssetInfo(int groupId, const QString& assetKey) const {
  const auto it = _assetInfos.constFind(infoKey(groupId, assetKey));
  if (it == _assetInfos.constEnd()) return std::nullopt;
  return *it;
}

std::optional<WatchStocksSortInfo> WatchlistManager::getGroupSortInfo(int groupId) const {
  const auto it = _sortInfos.find(groupId);
  return it == _sortInfos.end() ? std::nullopt : it->second;
}

void WatchlistManager::saveGroupSortInfo(int groupId, std::optional<WatchStocksSortInfo> sortInfo) {
  _sortInfos[groupId] = sortInfo;
}

void WatchlistManager::setSkipRecommends(bool skip) {
  _skipRecommends = skip;
  notifyListeners();
}

// ---- notification

void WatchlistManager::notifyListeners() {
  postUpdatedEvent();
  if (_transactionDepth == 0) ChangeNotifier::notifyListeners();
}

void WatchlistManager::endTransaction() {
  if (_transactionDepth > 0) --_transactionDepth;
  notifyListeners();
}

void WatchlistManager::didNotifyListeners() {
  // A sub-window's copy follows the main window's shares only.
  if (window::inMainWindow()) ShareableChangeNotifierMixin::didNotifyListeners();
}

void WatchlistManager::postUpdatedEvent() {
  if (!window::inMainWindow() || _eventPending) return;
  _eventPending = true;
  QTimer::singleShot(0, this, [this] {
    _eventPending = false;
    ++_updatedEventsPosted;
    async::spawn(window::WindowManager::instance().postEvent(
        window::WEvent{kUpdatedEvent, kHandle, Json(true)}, false));
  });
}

// ---- sharing

Json WatchlistManager::sharedData() const {
  return Json{{"data", data().toJson().dump()}, {"watchProfile", _watchProfile.toJson().dump()}};
}

void WatchlistManager::onDataShared(const Json& shared) {
  if (!shared.is_object()) return;
  if (const auto it = shared.find("data"); it != shared.end() && it->is_string()) {
    try {
      installData(WatchlistData::fromJson(Json::parse(it->get<std::string>())));
    } catch (const std::exception& e) {
      reportDecodeFailure(QStringLiteral("shared watchlist ignored: ") + QString::fromUtf8(e.what()));
    }
  }
  if (const auto it = shared.find("watchProfile"); it != shared.end() && it->is_string()) {
    try {
      _watchProfile = profile::WatchlistProfile::fromJson(Json::parse(it->get<std::string>()));
    } catch (const std::exception& e) {
      reportDecodeFailure(QStringLiteral("shared watchlist profile ignored: ") + QString::fromUtf8(e.what()));
    }
  }
}

// ---- disk copy

bool WatchlistManager::bindDiskForCurrentUser() {
  const auto& user = providers::UserManager::shared().user();
  // Signed out: the sign-out handler writes the defaults and unbinds.
  if (!providers::UserManager::shared().isLogin() || !user || !user->uid || user->uid->isEmpty()) return false;
  const QString key = kDiskKeyPrefix + u'_' + *user->uid;
  if (key == _diskKey) return false;
  flushDisk();  // what is pending belongs to the entry bound before
  _diskKey = key;
  WatchlistData stored = WatchlistData::defaults();
  if (const auto prefs = preferences()) {
    std::optional<Json> json;
    if (const std::optional<QString> text = prefs->getString(key)) {
      try {
        json = Json::parse(text->toStdString());
      } catch (const std::exception& e) {
        reportDecodeFailure(QStringLiteral("stored watchlist unreadable: ") + QString::fromUtf8(e.what()));
      }
    } else {
      json = prefs->getJson(key);
    }
    if (json) {
      try {
        stored = WatchlistData::fromJson(*json);
      } catch (const std::exception& e) {
        // The entry is replaced at the next write.
        reportDecodeFailure(QStringLiteral("stored watchlist unreadable: ") + QString::fromUtf8(e.what()));
      }
    }
  }
  installData(std::move(stored));
  notifyListeners();
  return true;
}

void WatchlistManager::followSignedInUser() {
  // The signed-in user's disk copy shows until the broker answers, whether or
  // not a sign-in prompt holds the lock (it loads the groups itself). A
  // session restored at start-up brings no sign-in event: the user state's
  // change binds it all the same.
  if (!bindDiskForCurrentUser()) return;
  readSkipRecommend();
  if (_locked) return;
  async::spawn(followSignInLoad(fetchGroups(true)));
  async::spawn(followSignInLoad(fetchProfiles()));
}

QCoro::Task<void> WatchlistManager::followSignInLoad(QCoro::Task<bool> load) {
  const async::Alive alive = async::guard(this);
  ++_signInLoads;
  co_await std::move(load);
  if (alive) --_signInLoads;
}

void WatchlistManager::unbindDisk() {
  flushDisk();
  _diskKey.clear();
}

void WatchlistManager::syncToDisk() {
  if (_diskKey.isEmpty()) return;
  if (_diskWritePending) return;
  _diskWritePending = true;
  // One write per loop turn, however many edits it held.
  QTimer::singleShot(0, this, [this] { flushDisk(); });
}

void WatchlistManager::flushDisk() {
  if (!_diskWritePending) return;
  _diskWritePending = false;
  if (_diskKey.isEmpty()) return;
  if (const auto prefs = preferences()) {
    prefs->setString(_diskKey, QString::fromStdString(data().toJson().dump()));
  }
}

void WatchlistManager::readSkipRecommend() {
  const auto& user = providers::UserManager::shared().user();
  const QString id = user && user->userId ? QString::number(*user->userId) : QStringLiteral("null");
  bool skip = false;
  if (const auto prefs = preferences()) skip = prefs->getBool(kRecommendKeyPrefix + u'_' + id).value_or(false);
  if (skip != _skipRecommends) setSkipRecommends(skip);
}

void WatchlistManager::setSkipRecommend() {
  const auto& user = providers::UserManager::shared().user();
  if (!user || !user->userId) return;
  if (const auto prefs = preferences()) prefs->setBool(kRecommendKeyPrefix + u'_' + QString::number(*user->userId), true);
  setSkipRecommends(true);
}

// ---- profile

void WatchlistManager::listenWatchProfile() {
  if (!_profileAttached) {
    // The preference may come (again) later: listen to each one attached.
    _profileAttached = connect(&profile::AppProfilePreference::attachments(), &profile::AppProfileAttachments::attached,
                               this, [this] { listenWatchProfile(); });
  }
  profile::AppProfilePreference* pref = profile::AppProfilePreference::shared();
  if (!pref) return;
  _profileSub = pref->stream().listen([this](const profile::AppProfile& p) { applyProfile(p.watchlist); });
}

void WatchlistManager::applyProfile(const profile::WatchlistProfile& profile) {
  const profile::WatchlistProfile next = profile.withDefaultValue();
  if (next.isAutomaticSort.value_or(false)) {
    if (!_marketTimer.active()) setMarketChangeTimer();
  } else {
    _marketTimer.stop();
  }
  if (next == _watchProfile) return;
  _watchProfile = next;
  notifyListeners();
}

void WatchlistManager::setMarketChangeTimer() {
  clock::Clock& clock = clock::defaultClock();
  const qint64 ms = WatchlistUtils::getNextTimerCount(WatchlistUtils::marketChangeTimes(), clock.nowUtc());
  _marketTimer = clock.singleShot(std::chrono::milliseconds(ms), [this] {
    notifyListeners();
    setMarketChangeTimer();
  });
}

void WatchlistManager::resetWatchlistProfiles() {
  _watchProfile = profile::WatchlistProfile::defaultValue();
  _marketTimer.stop();
  if (profile::AppProfilePreference* pref = profile::AppProfilePreference::shared()) {
    profile::AppProfile p = pref->value();
    p.watchlist = profile::WatchlistProfile::defaultValue();
    pref->setValue(p);
  }
}

void WatchlistManager::saveWatchSetting(std::optional<bool> isAutomaticSort, std::optional<bool> isChangeBackgroundHidden,
                                        std::optional<bool> isTagHidden, std::optional<bool> isTimeSharingHidden) {
  profile::WatchlistProfile next = _watchProfile;
  if (isAutomaticSort) next.isAutomaticSort = isAutomaticSort;
  if (isChangeBackgroundHidden) next.isChangeBackgroundHidden = isChangeBackgroundHidden;
  if (isTagHidden) next.isTagHidden = isTagHidden;
  if (isTimeSharingHidden) next.isTimeSharingHidden = isTimeSharingHidden;
  if (profile::AppProfilePreference* pref = profile::AppProfilePreference::shared()) {
    profile::AppProfile p = pref->value();
    p.watchlist = next;
    pref->setValue(p);
  }
  if (!window::inMainWindow()) {
    // Shown at once here; the main window takes it from the preference and shares it.
    _watchProfile = next;
    notifyLocalListeners();
  }
  profile::WatchlistProfile sent;
  sent.isAutomaticSort = isAutomaticSort;
  sent.isChangeBackgroundHidden = isChangeBackgroundHidden;
  sent.isTagHidden = isTagHidden;
  sent.isTimeSharingHidden = isTimeSharingHidden;
  async::spawn(WatchlistService::updateProfiles(sent));
}

void WatchlistManager::toggleTimeSharingHidden() {
  saveWatchSetting(std::nullopt, std::nullopt, std::nullopt, !_watchProfile.isTimeSharingHidden.value_or(false));
}
void WatchlistManager::toggleAutomaticSort() { saveWatchSetting(!_watchProfile.isAutomaticSort.value_or(false)); }
void WatchlistManager::toggleChangeBackgroundHidden() {
  saveWatchSetting(std::nullopt, !_watchProfile.isChangeBackgroundHidden.value_or(false));
}
void WatchlistManager::toggleTagHidden() {
  saveWatchSetting(std::nullopt, std::nullopt, !_watchProfile.isTagHidden.value_or(false));
}

// ---- user and accounts

void WatchlistManager::onUserEvent(const streams::BusEvent& event) {
  if (dynamic_cast<const events::UserLoginEvent*>(&event)) {
    followSignedInUser();
    return;
  }
  if (!dynamic_cast<const events::UserLogoutEvent*>(&event) && !dynamic_cast<const events::UserSessionInvalidEvent*>(&event) &&
      !dynamic_cast<const events::UserUnsubscribedEvent*>(&event)) {
    return;
  }
  if (_locked) return;
  installData(WatchlistData::defaults());
  _data.reset();
  _assetInfos.clear();
  for (auto& [id, edits] : _groupEdits) ++edits;  // answers in flight belong to the user who left
  ++_groupListEdits;
  syncToDisk();
  unbindDisk();
  _skipRecommends = false;
  resetWatchlistProfiles();
  notifyListeners();
}

void WatchlistManager::onAccountChanged() {
  if (_locked) return;
  providers::AccountManager& accounts = providers::AccountManager::shared();
  const QStringList sessions = accounts.sessions();
  if (!_positionSessions || *_positionSessions != sessions) {
    _positionSessions = sessions;
    async::spawn(fetchPositionAssets(sessions));
  }
  const bool signedIn = accounts.isAccountLogin();
  if (signedIn != _accountSignedIn) {
    _accountSignedIn = signedIn;
    notifyListeners();
  }
}

// ---- server loads

QCoro::Task<bool> WatchlistManager::fetchGroups(bool needLoadAssets) {
  if (!window::inMainWindow()) co_return false;
  const async::Alive alive = async::guard(this);
  // The list as it stood when asked, for the user it was asked for: a local
  // change of the list since, or another user, makes the answer stale.
  const quint64 sentAt = _groupListEdits;
  const QString sentFor = _diskKey;
  QCoro::Task<WatchlistResult<std::vector<WatchlistGroup>>> sent = WatchlistService::fetchGroups();
  WatchlistResult<std::vector<WatchlistGroup>> answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) co_return false;
  if (_groupListEdits != sentAt || _diskKey != sentFor) co_return false;
  installGroupList(answer.success());
  if (!needLoadAssets) co_return false;
  QCoro::Task<bool> batch = fetchAssetsBatch(data().groups);
  co_return co_await std::move(batch);
}

quint64 WatchlistManager::groupEdits(int groupId) const {
  const auto it = _groupEdits.find(groupId);
  return it == _groupEdits.end() ? 0 : it->second;
}

QCoro::Task<bool> WatchlistManager::fetchAssetsBatch(std::vector<WatchlistGroup> groups) {
  const async::Alive alive = async::guard(this);
  QList<int> ids;
  std::map<int, quint64> sentAt;
  for (const WatchlistGroup& g : groups) {
    if (g.groupId == kPositionGroupId) continue;
    ids.append(g.groupId);
    touchGroup(g.groupId);  // supersedes older loads of the group
    sentAt[g.groupId] = groupEdits(g.groupId);
  }
  QCoro::Task<WatchlistResult<std::map<int, std::vector<WatchlistAsset>>>> sent =
      WatchlistService::fetchAssetsWithGroupIds(ids);
  WatchlistResult<std::map<int, std::vector<WatchlistAsset>>> answer = co_await std::move(sent);
  if (!alive) co_return false;
  if (answer.isSuccess()) {
    startTransaction();
    for (const auto& [id, entries] : answer.success()) {
      const std::optional<WatchlistGroup> group = lookupGroup(id);
      if (!group) continue;
      const auto at = sentAt.find(id);
      if (at == sentAt.end() || groupEdits(id) != at->second) continue;  // changed since it was asked
      QStringList keys;
      for (const WatchlistAsset& a : entries) {
        setAssetInfo(a);
        keys.append(a.asset());
      }
      updateGroupAssets(*group, keys);
    }
    endTransaction();
  }
  if (answer.isSuccess() && WatchlistUtils::isTradeAccountLogin()) {
    QCoro::Task<bool> positions = fetchPositionAssets();
    co_return co_await std::move(positions);
  }
  co_return answer.isSuccess();
}

QCoro::Task<bool> WatchlistManager::fetchAssets(int groupId) {
  if (!lookupGroup(groupId)) co_return false;
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = window::WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("fetch_watchlist"), kHandle, Json(groupId)});
    const Json answer = co_await std::move(asked);
    co_return answer.is_boolean() && answer.get<bool>();
  }
  if (groupId == kPositionGroupId) {
    if (!WatchlistUtils::isTradeAccountLogin()) co_return true;
    QCoro::Task<bool> positions = fetchPositionAssets();
    co_return co_await std::move(positions);
  }
  const async::Alive alive = async::guard(this);
  touchGroup(groupId);
  const quint64 sentAt = groupEdits(groupId);
  QCoro::Task<WatchlistResult<std::vector<WatchlistAsset>>> sent = WatchlistService::fetchAssetsInGroup(groupId);
  WatchlistResult<std::vector<WatchlistAsset>> answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) co_return false;
  const std::optional<WatchlistGroup> group = lookupGroup(groupId);
  if (!group || groupEdits(groupId) != sentAt) co_return true;  // a newer load or edit holds
  QStringList keys;
  for (const WatchlistAsset& a : answer.success()) {
    setAssetInfo(a);
    keys.append(a.asset());
  }
  updateGroupAssets(*group, keys);
  co_return true;
}

QCoro::Task<bool> WatchlistManager::fetchPositionAssets(std::optional<QStringList> sessions) {
  const QStringList list = sessions ? *sessions : providers::AccountManager::shared().sessions();
  if (list.isEmpty()) co_return false;
  const async::Alive alive = async::guard(this);
  QCoro::Task<WatchlistResult<QStringList>> sent = WatchlistService::fetchPositionList(list);
  WatchlistResult<QStringList> answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) co_return false;
  if (const std::optional<WatchlistGroup> group = positionGroup()) updateGroupAssets(*group, answer.success());
  co_return true;
}

QCoro::Task<bool> WatchlistManager::fetchProfiles() {
  QCoro::Task<std::optional<profile::WatchlistProfile>> sent = WatchlistService::fetchProfiles();
  const std::optional<profile::WatchlistProfile> got = co_await std::move(sent);
  if (!got) co_return false;
  profile::AppProfilePreference* pref = profile::AppProfilePreference::shared();
  if (!pref) co_return false;
  profile::AppProfile p = pref->value();
  p.watchlist = *got;
  pref->setValue(p);
  co_return true;
}

// ---- local edits

void WatchlistManager::installData(WatchlistData data) {
  _data = std::move(data);
  rebuildIndex();
}

void WatchlistManager::rebuildIndex() {
  _allIndex.clear();
  _fundIndex.clear();
  _positionIndex.clear();
  _hasAllGroup = false;
  _hasPositionGroup = false;
  for (const WatchlistGroup& g : data().groups) {
    if (g.groupId == kAllGroupId && !_hasAllGroup) {
      _hasAllGroup = true;
      _allIndex = upperSet(g.assets);
    } else if (g.groupId == kFundGroupId && _fundIndex.isEmpty()) {
      _fundIndex = upperSet(g.assets);
    } else if (g.groupId == kPositionGroupId && !_hasPositionGroup) {
      _hasPositionGroup = true;
      _positionIndex = upperSet(g.assets);
    }
  }
}

void WatchlistManager::updateGroup(const WatchlistGroup& group) {
  std::vector<WatchlistGroup> groups = data().groups;
  const auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.groupId == group.groupId; });
  if (it == groups.end() || *it == group) return;
  *it = group;
  touchGroup(group.groupId);
  installData(data().copyWith(std::move(groups)));
  notifyListeners();
  syncToDisk();
}

void WatchlistManager::updateGroupAssets(const WatchlistGroup& group, const QStringList& assets,
                                         std::optional<GroupAssetInfoEnum> kind) {
  updateGroup(group.copyWith(assets, static_cast<int>(assets.size()), kind));
}

void WatchlistManager::updateGroups(std::vector<WatchlistGroup> groups) {
  ++_groupListEdits;
  installGroupList(std::move(groups));
}

void WatchlistManager::installGroupList(std::vector<WatchlistGroup> groups) {
  const std::vector<WatchlistGroup>& held = data().groups;
  const auto heldOf = [&held](int id) -> const WatchlistGroup* {
    for (const WatchlistGroup& g : held) {
      if (g.groupId == id) return &g;
    }
    return nullptr;
  };
  // The positions group stays where it was stored (after the same group) when
  // the given list leaves it out.
  const bool givenHasPositions =
      std::any_of(groups.begin(), groups.end(), [](const auto& g) { return g.groupId == kPositionGroupId; });
  if (!givenHasPositions) {
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i].groupId != kPositionGroupId) continue;
      auto at = groups.begin();
      if (i > 0) {
        const int before = held[i - 1].groupId;
        const auto prev = std::find_if(groups.begin(), groups.end(), [before](const auto& g) { return g.groupId == before; });
        at = prev == groups.end() ? groups.begin() + static_cast<std::ptrdiff_t>(std::min(i, groups.size())) : prev + 1;
      }
      groups.insert(at, held[i]);
      break;
    }
  }
  if (groups == held) return;
  for (WatchlistGroup& g : groups) {
    const WatchlistGroup* old = heldOf(g.groupId);
    if (!old || !g.assets.isEmpty() || *old == g) continue;
    g.assets = old->assets;
    if (g.groupId == kPositionGroupId) g.count = old->count;
  }
  if (groups == held) return;
  installData(data().copyWith(std::move(groups)));
  syncToDisk();
  notifyListeners();
}

void WatchlistManager::updateGroupName(const WatchlistGroup& group, const QString& name) {
  ++_groupListEdits;
  updateGroup(group.copyWith(std::nullopt, std::nullopt, std::nullopt, name));
}

void WatchlistManager::addGroup(WatchlistGroup group) {
  ++_groupListEdits;
  std::vector<WatchlistGroup> groups = data().groups;
  groups.push_back(std::move(group));
  installData(data().copyWith(std::move(groups)));
  notifyListeners();
  syncToDisk();
}

void WatchlistManager::removeGroups(const std::vector<WatchlistGroup>& removed) {
  std::vector<WatchlistGroup> groups;
  for (const WatchlistGroup& g : data().groups) {
    const bool gone = std::any_of(removed.begin(), removed.end(), [&](const auto& r) { return r.groupId == g.groupId; });
    if (!gone) groups.push_back(g);
  }
  if (groups.size() == data().groups.size()) return;
  ++_groupListEdits;
  // A removal drops groups only: taken as it is (updateGroups would put group 7 back).
  installData(data().copyWith(std::move(groups)));
  syncToDisk();
  notifyListeners();
}

std::optional<WatchlistGroup> WatchlistManager::systemGroupForAsset(const QString& assetId) const {
  if (!core::SymbolUtils::isStock(assetId)) return lookupGroup(kFundGroupId);
  // The market is the text after the last "."; "jp" and "sg" have no group of their own.
  const QString market = assetId.mid(assetId.lastIndexOf(u'.') + 1).toLower();
  if (market == u"hk") return lookupGroup(kHkGroupId);
  if (market == u"us") return lookupGroup(kUsGroupId);
  if (market == u"sh" || market == u"sz") return lookupGroup(kAShareGroupId);
  return std::nullopt;
}

void WatchlistManager::addAssetsToGroups(const std::optional<std::vector<WatchlistGroup>>& groups,
                                         const QStringList& assetIds, bool justCopy) {
  startTransaction();
  if (!justCopy) {
    for (qsizetype i = assetIds.size() - 1; i >= 0; --i) {
      const QString& id = assetIds[i];
      if (core::SymbolUtils::isStock(id)) {
        if (const auto all = lookupGroup(kAllGroupId)) addAssetsToGroup(*all, {id});
      }
      if (const auto system = systemGroupForAsset(id)) addAssetsToGroup(*system, {id});
    }
  }
  if (groups) {
    for (const WatchlistGroup& given : *groups) {
      if (given.groupType != GroupType::custom) continue;
      if (const auto held = lookupGroup(given.groupId)) addAssetsToGroup(*held, assetIds);
    }
  }
  endTransaction();
}

void WatchlistManager::addAssetsToGroup(const WatchlistGroup& group, const QStringList& assetIds) {
  startTransaction();
  for (const QString& id : assetIds) {
    const QString key = infoKey(group.groupId, id);
    if (!_assetInfos.contains(key)) _assetInfos.insert(key, WatchlistAsset{std::nullopt, id, group.groupId, QString()});
  }
  const QStringList assets = withFront(assetIds, group.assets);
  GroupAssetInfoEnum kind = group.groupAsset;
  if (group.assets.isEmpty()) {
    kind = core::SymbolUtils::isAllStock(assetIds) ? GroupAssetInfoEnum::stock : GroupAssetInfoEnum::fund;
  }
  updateGroupAssets(group, assets, kind);
  endTransaction();
}

void WatchlistManager::removeAssetsFromGroup(const QStringList& assetIds, const std::optional<WatchlistGroup>& group,
                                             bool isRemoveAll) {
  if (group && group->groupType == GroupType::custom && !isRemoveAll) {
    if (const auto held = lookupGroup(group->groupId)) removeAssetsFromOneGroup(*held, assetIds);
    return;
  }
  QList<int> ids;
  for (const WatchlistGroup& g : data().groups) ids.append(g.groupId);
  for (int id : ids) {
    if (const auto held = lookupGroup(id)) removeAssetsFromOneGroup(*held, assetIds);
  }
}

void WatchlistManager::removeAssetsFromOneGroup(const WatchlistGroup& group, const QStringList& assetIds) {
  for (const QString& id : assetIds) _assetInfos.remove(infoKey(group.groupId, id));
  if (group.groupId == kPositionGroupId) return;
  const QSet<QString> gone = upperSet(assetIds);
  QStringList remaining;
  for (const QString& k : group.assets) {
    if (!gone.contains(k.toUpper())) remaining.append(k);
  }
  if (remaining.size() == group.assets.size()) return;
  std::optional<GroupAssetInfoEnum> kind;
  if (remaining.isEmpty()) kind = GroupAssetInfoEnum::empty;
  updateGroupAssets(group, remaining, kind);
}

void WatchlistManager::moveAssetsFromGroup(const QStringList& assetIds, const WatchlistGroup& fromGroup,
                                           const std::vector<WatchlistGroup>& toGroups) {
  startTransaction();
  removeAssetsFromGroup(assetIds, fromGroup, false);
  addAssetsToGroups(toGroups, assetIds, false);
  endTransaction();
}

void WatchlistManager::setAssetInfo(const WatchlistAsset& asset) {
  _assetInfos.insert(infoKey(asset.groupId.value_or(0), asset.asset()), asset);
}

void WatchlistManager::onAddWatchlist(const AddWatchlistEvent& event) {
  if (event.assetIds.isEmpty()) return;
  QStringList stocks;
  QStringList others;
  for (const QString& id : event.assetIds) (core::SymbolUtils::isStock(id) ? stocks : others).append(id);
  const QPointer<WatchlistManager> self(this);
  async::spawn([](QPointer<WatchlistManager> self, QStringList stocks, QStringList others) -> QCoro::Task<void> {
    if (!stocks.isEmpty()) {
      QCoro::Task<quote::QuoteModels> quotes = quote::QuoteFetchHandler::getStockQuoteRts(stocks);
      co_await std::move(quotes);
    }
    if (!others.isEmpty()) {
      QCoro::Task<quote::FundModels> funds = quote::FundService::shared().fetchFundModel(others);
      co_await std::move(funds);
    }
    if (self) self->notifyListeners();
  }(self, stocks, others));
}

}  // namespace qorvi::module::watchlist
