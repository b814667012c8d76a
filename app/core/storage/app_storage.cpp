#include "app/core/storage/app_storage.h"

#include "app/core/window/window_flag.h"
#include "storage/preferences.h"
#include "storage/store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool AppStorage::appendStartupLog(const QString& line) const {
  QFile log(pathOf(kStartupLogFile));
  if (!QDir().mkpath(folder()) || !log.open(QIODevice::Append | QIODevice::Text)) return false;
  const QString stamped = QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + line + u'\n';
  return log.write(stamped.toUtf8()) > 0;
}

namespace {

// Copies what still reads of the damaged file kept at `aside` into a fresh
// file at `path`, and logs what was lost.
void salvage(const QString& path, const QString& aside, const AppStorage& storage) {
  const QString name = QFileInfo(path).fileName();
  storage::Store::Options options;
  options.cache = false;
  auto fresh = storage::Store::open(path, options);
  if (!fresh.ok()) {
    (void)storage.appendStartupLog(QStringLiteral("%1: nothing salvaged, the new file did not open: %2")
                                       .arg(name, fresh.error().toString()));
    return;
  }
  const auto copied = (*fresh)->copyReadableFrom(aside);
  (*fresh)->close();
  if (!copied.ok()) {
    (void)storage.appendStartupLog(QStringLiteral("%1: nothing could be read from the damaged file (%2)")
                                       .arg(name, copied.error().message));
    return;
  }
  const storage::Store::Salvage& s = copied.value();
  QString line = QStringLiteral("%1: %2 entries of %3 boxes copied from the damaged file")
                     .arg(name)
                     .arg(s.entries)
                     .arg(s.boxes);
  if (!s.damagedBoxes.isEmpty()) {
    line += QStringLiteral("; entries lost in the boxes ") + s.damagedBoxes.join(QStringLiteral(", "));
  }
  if (s.boxListCut) line += QStringLiteral("; boxes past the damage lost");
  (void)storage.appendStartupLog(line);
}

// Keeps a damaged database (and its journal files) beside under a stamped
// name, so a fresh one can be made where it was, with what still reads of
// the old one. False when it cannot be moved.
bool moveAside(const QString& path, const AppStorage& storage) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
  QString target = path + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(target); ++n) {
    target = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
  }
  if (!QFile::rename(path, target)) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const QString side = path + QLatin1String(suffix);
    if (QFileInfo::exists(side)) QFile::rename(side, target + QLatin1String(suffix));
  }
  (void)storage.appendStartupLog(QStringLiteral("%1 did not open as a database; kept as %2, a new one made")
                                     .arg(QFileInfo(path).fileName(), QFileInfo(target).fileName()));
  salvage(path, target, storage);
  return true;
}

// Opens a file that must never be wiped: a damaged one is moved aside and
// made afresh, in the main window only (a sub-window leaves it to the main one).
template <class Open>
auto openKeepingDamaged(const QString& path, const AppStorage& storage, Open open) {
  auto opened = open();
  if (!opened.ok() && opened.error().code == storage::Error::Code::Corrupt && window::inMainWindow() &&
      moveAside(path, storage)) {
    opened = open();
  }
  return opened;
}

}  // namespace

storage::Result<std::shared_ptr<storage::Preferences>> AppStorage::preferences() {
  if (!_preferences) {
    const QString path = pathOf(kPreferencesFile);
    if (const QFileInfo info(path); info.exists() && info.size() == 0 && window::inMainWindow()) {
      (void)appendStartupLog(QStringLiteral("%1 was empty; it is taken as a new store").arg(info.fileName()));
    }
    auto opened = openKeepingDamaged(path, *this, [&path] { return storage::Preferences::open(path); });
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
  const QString path = pathOf(file);
  auto opened = cache ? storage::Store::open(path, options)
                      : openKeepingDamaged(path, *this, [&] { return storage::Store::open(path, options); });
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
