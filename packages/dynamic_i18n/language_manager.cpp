#include "dynamic_i18n/language_manager.h"

#include "async/spawn.h"

namespace qorvi::dynamic_i18n {

BaseLanguageManager::BaseLanguageManager(std::shared_ptr<storage::Store> store, QObject* parent)
    : state::ChangeNotifier(parent), _persistence(std::move(store)) {}

BaseLanguageManager::~BaseLanguageManager() = default;

QCoro::Task<void> BaseLanguageManager::setup(const QString& versionKey) {
  _persistence.init(versionKey);
  co_await fetchAndHandleData();
}

QCoro::Task<void> BaseLanguageManager::fetchAndHandleData() {
  std::optional<qint64> t = _persistence.timestamp();
  if (!t) {
    t = PreLoadFileLayer::timeStamp();
  }
  _timestamp = t;
  QPointer<BaseLanguageManager> self(this);
  const std::optional<Json> response = co_await fetchAssetName(t);
  if (!self || isDisposed()) {
    co_return;
  }
  bool grey = false;
  if (response && response->is_object() && response->contains("grayUser")) {
    const Json& g = (*response)["grayUser"];
    if (!g.is_boolean()) {
      co_return;  // a grey flag we cannot read: apply nothing rather than guess
    }
    grey = g.get<bool>();
  }
  if (grey) {
    if (!_temp.updateTempDataFromMap(response)) {
      notifyListeners();
    }
  } else if (!_persistence.updateContentFromMap(response)) {
    _timestamp = _persistence.timestamp();
    notifyListeners();
  }
  statisticEvent();
}

void BaseLanguageManager::clearTempLayerData() {
  _temp.clear();
  notifyListeners();
}

void BaseLanguageManager::disposeManager() {
  _persistence.close();
  dispose();
}

void MultiLanguageManager::init(const QString& versionKey, Fetch fetch, std::function<void()> statisticHook) {
  _fetch = std::move(fetch);
  _hook = std::move(statisticHook);
  async::spawn(setup(versionKey));
}

QCoro::Task<std::optional<Json>> MultiLanguageManager::fetchAssetName(std::optional<qint64> timestamp) {
  if (!_fetch) {
    co_return std::nullopt;
  }
  co_return co_await _fetch(timestamp);
}

void MultiLanguageManager::statisticEvent() {
  if (_hook) {
    _hook();
  }
}

}  // namespace qorvi::dynamic_i18n
