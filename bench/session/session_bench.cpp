// Costs of the session state: reading the sorted account list, which every
// account tile does when it paints (20 accounts already in order: no sort,
// no allocation), the credential store's five reads issued together, and
// start-up restore against a real keyring (target: signed in within 150 ms).
#include "app/core/storage/secure_store_holder.h"
#include "app/providers/account_manager.h"
#include "app/providers/credential_store.h"
#include "app/providers/user_manager.h"
#include "secure_store/keychain_store.h"
#include "support/private_keyring.h"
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

// Start-up restore to the signed-in state, the credentials in gnome-keyring on
// a private bus (the five reads go out together).
void BM_RestoreWithRealKeyring(benchmark::State& state) {
  static qorvi::test::PrivateKeyring keyring;
  static const bool ready = keyring.start();
  if (!ready) {
    state.SkipWithError("could not start dbus-daemon and gnome-keyring-daemon");
    return;
  }
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  using namespace std::chrono_literals;
  auto store = std::make_shared<secure::KeychainStore>(QString::fromLatin1(secure::SecureStoreHolder::kServiceName), 15s);
  secure::SecureStoreHolder::instance().setStoreForTesting(store);
  QTemporaryDir dir;
  auto prefs = storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db"))).value();
  (void)prefs->setBool(providers::CredentialStore::kAutoLoginKey, true);
  providers::CredentialStore::shared().setPreferencesForTesting(prefs);
  using providers::CredentialStore;
  (void)async::blockingWait(store->write(QString::fromLatin1(CredentialStore::kSessionKey), QStringLiteral("session")));
  (void)async::blockingWait(store->write(QString::fromLatin1(CredentialStore::kInfoKey), QStringLiteral(R"({"uid":"u1"})")));
  (void)async::blockingWait(store->write(CredentialStore::certificateKey(), QStringLiteral("key")));
  (void)async::blockingWait(store->write(CredentialStore::openSessionKey(), QStringLiteral("open")));
  providers::UserManager& users = providers::UserManager::shared();
  double worstMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    users.resetForTesting();
    providers::AccountManager::shared().resetForTesting();
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    async::blockingWait(users.initialize());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    worstMs = std::max(worstMs, ms);
    if (!users.isLogin()) {
      state.SkipWithError("restore did not sign in");
      break;
    }
  }
  state.counters["worst_ms"] = worstMs;
  if (worstMs > 150) state.SetLabel("over the 150 ms target");
  users.resetForTesting();
  providers::CredentialStore::shared().setPreferencesForTesting(nullptr);
  secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
}
BENCHMARK(BM_RestoreWithRealKeyring)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
