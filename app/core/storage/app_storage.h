// The engine's local files: the shared preferences (every window), and the
// cache and user-data databases (the main window only; a sub-window reaches
// what they hold through window methods). Files live in the application's
// data folder.
#pragma once

#include "storage/result.h"

#include <QString>
#include <memory>

namespace qorvi::storage {
class Preferences;
class Store;
}  // namespace qorvi::storage

namespace qorvi::core {

class AppStorage final {
public:
  static constexpr const char* kPreferencesFile = "preferences.db";
  static constexpr const char* kCacheFile = "cache.db";
  static constexpr const char* kUserDataFile = "user_data.db";

  [[nodiscard]] static AppStorage& instance();

  // The application's data folder unless set.
  [[nodiscard]] QString folder() const;
  // Another folder (tests); what was opened from the old one is let go.
  void setFolder(const QString& folder);

  // Each opens its file on first success and keeps it; a failed open is
  // tried again on the next call. In the main window, a preferences or
  // user-data file that does not open as a database is kept beside under
  // "<name>.damaged-<yyyyMMddTHHmmss>" and made afresh (and the start-up log
  // says so): a damaged file never stops the terminal from starting.
  [[nodiscard]] storage::Result<std::shared_ptr<storage::Preferences>> preferences();
  // Recreated when found damaged. Main window only.
  [[nodiscard]] storage::Result<std::shared_ptr<storage::Store>> cacheStore();
  // Never wiped (a damaged file is moved aside, see above). Main window only.
  // `openLockWaitMs` (negative: the store's busy timeout) bounds how long
  // opening waits for another process's lock.
  [[nodiscard]] storage::Result<std::shared_ptr<storage::Store>> userStore(int openLockWaitMs = -1);

  // The start-up log in the data folder, written in every build: the step
  // that stopped start-up and why, and the files moved aside.
  static constexpr const char* kStartupLogFile = "startup.log";
  // Appends one time-stamped line; false when the folder cannot take it.
  bool appendStartupLog(const QString& line) const;

  AppStorage(const AppStorage&) = delete;
  AppStorage& operator=(const AppStorage&) = delete;

private:
  AppStorage();
  ~AppStorage();
  [[nodiscard]] QString pathOf(const char* file) const;
  [[nodiscard]] storage::Result<std::shared_ptr<storage::Store>> mainWindowStore(std::shared_ptr<storage::Store>& slot,
                                                                                const char* file, bool cache,
                                                                                int openLockWaitMs = -1);

  QString _folder;
  std::shared_ptr<storage::Preferences> _preferences;
  std::shared_ptr<storage::Store> _cache;
  std::shared_ptr<storage::Store> _user;
};

}  // namespace qorvi::core
