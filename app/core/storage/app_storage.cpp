#include "app/core/storage/app_storage.h"

#include "app/core/window/window_flag.h"
#include "storage/preferences.h"
#include "storage/store.h"

#include <QDir>
#include <QStandardPaths>

namespace qorvi::core {

AppStorage& AppStorage::instance() {
  static AppStorage storage;
  return storage;
}

AppStorage::AppStorage() = default;
AppStorage::~AppStorage() = default;

QString AppStorage::folder() const {
  return _folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : _folder;
}

void AppStorage::setFolder(const QString& folder) {
  _folder = folder;
  _preferences.reset();
  _cache.reset();
  _user.reset();
}

QString AppStorage::pathOf(const char* file) const { return QDir(folder()).filePath(QString::fromLatin1(file)); }

storage::Result<std::shared_ptr<storage::Preferences>> AppStorage::preferences() {
  if (!_preferences) {
    auto opened = storage::Preferences::open(pathOf(kPreferencesFile));
    if (!opened.ok()) {
      return opened.error();
    }
    _preferences = std::move(opened).value();
  }
  return _preferences;
}

storage::Result<std::shared_ptr<storage::Store>> AppStorage::mainWindowStore(std::shared_ptr<storage::Store>& slot,
                                                                             const char* file, bool cache,
                                                                             int openLockWaitMs) {
  if (slot) {
    return slot;
  }
  if (!window::inMainWindow()) {
    // Two engines writing one box would undo each other's writes.
    return storage::Error{storage::Error::Code::InvalidArgument,
                          QStringLiteral("only the main window opens %1").arg(QLatin1String(file)), pathOf(file)};
  }
  storage::Store::Options options;
  options.cache = cache;
  options.openLockWaitMs = openLockWaitMs;
  auto opened = storage::Store::open(pathOf(file), options);
  if (!opened.ok()) {
    return opened.error();
  }
  slot = std::move(opened).value();
  return slot;
}

storage::Result<std::shared_ptr<storage::Store>> AppStorage::cacheStore() {
  return mainWindowStore(_cache, kCacheFile, true);
}

storage::Result<std::shared_ptr<storage::Store>> AppStorage::userStore(int openLockWaitMs) {
  return mainWindowStore(_user, kUserDataFile, false, openLockWaitMs);
}

}  // namespace qorvi::core
