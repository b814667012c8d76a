// Costs of the session state: reading the sorted account list, which every
// account tile does when it paints (20 accounts already in order: no sort,
// no allocation), and the credential store's five reads issued together.
#include "app/core/storage/secure_store_holder.h"
#include "app/providers/account_manager.h"
#include "app/providers/credential_store.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "secure_store/memory_store.h"
#include "storage/preferences.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

void BM_AccountListOfTwentyInOrder(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QList<providers::AccountPtr> accounts;
  for (int i = 0; i < 20; ++i) {
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("A%1").arg(i);
    a->lastLoginTime = QDateTime::fromMSecsSinceEpoch(100000 - i * 1000, Qt::UTC);
    accounts.append(a);
  }
  providers::AccountManager& manager = providers::AccountManager::shared();
  manager.updateAccountList(accounts);
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.accountList().constData());
  }
  manager.resetForTesting();
}
BENCHMARK(BM_AccountListOfTwentyInOrder);

void BM_CredentialRestoreReads(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  auto secrets = std::make_shared<secure::MemoryStore>();
  secure::SecureStoreHolder::instance().setStoreForTesting(secrets);
  QTemporaryDir dir;
  providers::CredentialStore::shared().setPreferencesForTesting(
      storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db"))).value());
  for (const QString& key : providers::CredentialStore::keys()) {
    (void)async::blockingWait(secrets->write(key, QStringLiteral("value")));
  }
  for (auto _ : state) {
    auto values = async::blockingWait(providers::CredentialStore::shared().readAll(providers::CredentialStore::keys()));
    benchmark::DoNotOptimize(values.size());
  }
  providers::CredentialStore::shared().setPreferencesForTesting(nullptr);
  secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
}
BENCHMARK(BM_CredentialRestoreReads);

}  // namespace
