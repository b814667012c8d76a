#include "app/providers/recently/recently_manager.h"

#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/asset_id_equal.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "storage/box.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace qorvi::providers {

namespace {

QStringList readList(const QString& key) {
  const auto read = cache::UserCache::current().getStringList(key);
  if (!read.ok() || !read.value()) return {};
  return *read.value();
}

QStringList textsOf(const Json& data, const char* key) {
  QStringList out;
  if (!data.is_object()) return out;
  const auto it = data.find(key);
  if (it == data.end() || !it->is_array()) return out;
  out.reserve(static_cast<qsizetype>(it->size()));
  for (const Json& element : *it) {
    out.append(element.is_string() ? json::qstr(element) : QString::fromStdString(element.dump()));
  }
  return out;
}

Json toJson(const QStringList& list) {
  Json out = Json::array();
  for (const QString& s : list) out.push_back(json::str(s));
  return out;
}

}  // namespace

RecentlyManager& RecentlyManager::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<RecentlyManager> manager;
  if (!manager) {
    manager = new RecentlyManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

RecentlyManager::RecentlyManager() {
  if (window::inMainWindow()) {
    // The user cache has switched boxes when these are fired.
    _userEvents = AppUtils::instance().eventBus().on<events::UserEvent>([this](const events::UserEvent& e) {
      if (!dynamic_cast<const events::UserLoginEvent*>(&e) && !dynamic_cast<const events::UserLogoutEvent*>(&e)) return;
      flush();  // into the previous user's box
      load();
      send(RecentlyMsgInitData{});
      async::spawn(shareData());
    });
  }
  async::spawn(initChangeNotifier());
}

RecentlyManager::~RecentlyManager() {
  _userEvents.cancel();
  flush();
}

QCoro::Task<void> RecentlyManager::init() {
  load();
  send(RecentlyMsgInitData{});
  async::spawn(shareData());
  co_return;
}

void RecentlyManager::load() {
  QStringList stocks = readList(kStocksKey);
  for (QString& s : stocks) s = s.toLower();
  _stocks = std::move(stocks);
  _funds = readList(kFundsKey);
  _loadedBox = cache::UserCache::current().boxName();
  _savePending = false;
}

Json RecentlyManager::sharedData() const { return Json{{"stocks", toJson(_stocks)}, {"funds", toJson(_funds)}}; }

void RecentlyManager::onDataShared(const Json& data) {
  const QStringList stocks = textsOf(data, "stocks");
  const QStringList funds = textsOf(data, "funds");
  bool changed = false;
  if (stocks != _stocks) {
    _stocks = stocks;
    changed = true;
  }
  if (funds != _funds) {
    _funds = funds;
    changed = true;
  }
  if (changed) scheduleSave();
  send(RecentlyMsgInitData{});
}

void RecentlyManager::add(QString symbol) {
  if (symbol.isEmpty()) return;
  // The box changed under us (a session restored without a sign-in event):
  // the lists of the user now bound are the ones to change.
  if (window::inMainWindow() && _loadedBox && *_loadedBox != cache::UserCache::current().boxName()) {
    flush();
    load();
    send(RecentlyMsgInitData{});
  }
  const bool isStock = core::SymbolUtils::isStock(symbol);
  QStringList& list = isStock ? _stocks : _funds;
  qsizetype found = -1;
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (isStock ? core::AssetIdEqual::isSameStock(list.at(i), symbol) : core::AssetIdEqual::isSameFund(list.at(i), symbol)) {
      found = i;
      break;
    }
  }
  if (found >= 0) list.removeAt(found);
  list.prepend(symbol);
  if (found < 0) {
    send(RecentlyMsgAddSymbol{symbol, !isStock});
  } else {
    send(RecentlyMsgMoveSymbol{static_cast<int>(found), !isStock});
  }
  async::spawn(shareData());
  scheduleSave();
}

RecentlyManager::ListenerId RecentlyManager::addRecentlyListener(Listener listener) {
  const ListenerId id = _nextListenerId++;
  _msgListeners.emplace(id, std::move(listener));
  return id;
}

void RecentlyManager::removeRecentlyListener(ListenerId id) { _msgListeners.erase(id); }

void RecentlyManager::send(const RecentlyMsg& message) {
  if (_msgListeners.empty()) return;
  // A listener may add or remove listeners.
  std::vector<Listener> listeners;
  listeners.reserve(_msgListeners.size());
  for (const auto& [id, l] : _msgListeners) listeners.push_back(l);
  for (const Listener& l : listeners) {
    if (l) l(message);
  }
}

void RecentlyManager::scheduleSave() {
  if (!window::inMainWindow() || _savePending) return;
  _savePending = true;
  QTimer::singleShot(kSaveDelayMs, this, [this] { flush(); });
}

void RecentlyManager::flush() {
  if (!_savePending) return;
  _savePending = false;
  save();
}

void RecentlyManager::save() {
  if (!window::inMainWindow() || !_loadedBox || _loadedBox->isEmpty()) return;
  // Into the box the lists were read from, whichever user is bound now.
  const auto store = core::AppStorage::instance().userStore();
  if (!store.ok()) {
    app_core::QORVLog::warning(QStringLiteral("recently: the user store did not open: ") + store.error().toString());
    return;
  }
  auto box = (*store)->box(*_loadedBox);
  if (!box.ok()) {
    app_core::QORVLog::warning(QStringLiteral("recently: the user's box did not open: ") + box.error().toString());
    return;
  }
  const std::vector<storage::Box::Entry> entries{{kStocksKey, storage::Value::fromStringList(_stocks)},
                                                 {kFundsKey, storage::Value::fromStringList(_funds)}};
  const storage::Status written = box->putAll(entries);
  if (!written.ok()) {
    app_core::QORVLog::warning(QStringLiteral("recently: the lists could not be written: ") + written.error().toString());
  }
}

}  // namespace qorvi::providers
