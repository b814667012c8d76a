// A private credential store and preference file for the session state
// objects of one test, and the objects put back to their first state.
#pragma once

#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/providers/account_manager.h"
#include "app/providers/credential_store.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "secure_store/memory_store.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <memory>

namespace qorvi::providers::test {

class SessionStores {
public:
  SessionStores() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    secure::SecureStoreHolder::instance().setStoreForTesting(secrets);
    prefs = storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value();
    CredentialStore::shared().setPreferencesForTesting(prefs);
    reset();
  }
  ~SessionStores() {
    reset();
    settle();
    CredentialStore::shared().setPreferencesForTesting(nullptr);
    secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
  }

  static void reset() {
    UserManager::shared().resetForTesting();
    AccountManager::shared().resetForTesting();
  }
  // Every credential write asked for so far has reached the store.
  static void settle() {
    QCoreApplication::processEvents();
    async::blockingWait(CredentialStore::shared().settled());
  }

  qorvi::test::TempDir dir;
  std::shared_ptr<secure::MemoryStore> secrets = std::make_shared<secure::MemoryStore>();
  std::shared_ptr<storage::Preferences> prefs;
};

}  // namespace qorvi::providers::test
