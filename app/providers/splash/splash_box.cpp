#include "app/providers/splash/splash_box.h"

#include "app/core/storage/app_storage.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app_core/log/qorv_log.h"
#include "storage/store.h"

namespace qorvi::splash {

using app_core::QORVLog;

SplashBox& SplashBox::instance() {
  static SplashBox box;
  return box;
}

QCoro::Task<void> SplashBox::init() {
  storage::Result<std::shared_ptr<storage::Store>> store = core::AppStorage::instance().cacheStore();
  if (!store.ok()) {
    QORVLog::error(QStringLiteral("Splash: cache database unavailable: ") + store.error().message);
  } else if (!open(store.value())) {
    QORVLog::error(QStringLiteral("Splash: box could not be opened"));
  }
  co_await SplashScreenManagerImp::precacheSplashImage();
}

bool SplashBox::open(const std::shared_ptr<storage::Store>& store) {
  if (!store) return false;
  storage::Result<storage::Box> box = store->box(QString::fromLatin1(kBoxName));
  if (!box.ok()) {
    QORVLog::error(QStringLiteral("Splash: ") + box.error().message);
    return false;
  }
  _box = std::move(box).value();
  return true;
}

void SplashBox::close() { _box = storage::Box(); }

std::optional<SplashModel> SplashBox::splashModel() const {
  if (!_box.isOpen()) return std::nullopt;
  storage::Result<std::optional<Json>> stored = _box.get<Json>(storage::Key(QString::fromLatin1(kConfigKey)));
  if (!stored.ok()) {
    QORVLog::warning(QStringLiteral("Splash: stored record unreadable: ") + stored.error().message);
    return std::nullopt;
  }
  if (!stored->has_value() || !(*stored)->is_object()) return std::nullopt;
  return SplashModel::fromJson(**stored);
}

bool SplashBox::setSplashModel(const std::optional<SplashModel>& model) {
  const storage::Key key(QString::fromLatin1(kConfigKey));
  const storage::Status status = model ? _box.put(key, model->toJson()) : _box.remove(key);
  if (!status.ok()) {
    QORVLog::error(QStringLiteral("Splash: box write failed: ") + status.error().message);
    return false;
  }
  return true;
}

}  // namespace qorvi::splash
