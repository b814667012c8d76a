#include "app/providers/credential_store.h"

#include "app/config/settings.h"
#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "storage/preferences.h"

#include <vector>


namespace qorvi::providers {

namespace {

void logCredentialFailure(const char* what, const QString& key, const secure::Error& error) {
  // The key names the entry; the value never appears here.
  app_core::QORVLog::warning(QStringLiteral("credentials: %1 of %2 failed: %3")
                                 .arg(QString::fromLatin1(what), key, error.message));
}

}  // namespace

CredentialStore& CredentialStore::shared() {
  static CredentialStore* store = new CredentialStore();  // lives as long as the engine
  return *store;
}

QString CredentialStore::certificateKey() {
  return QStringLiteral("com.qorv.user.certificate.") + config::Settings::getEnvSuffix();
}

QString CredentialStore::openSessionKey() {
  return QStringLiteral("com.qorv.user.session.open.") + config::Settings::getEnvSuffix();
}

QStringList CredentialStore::keys() {
  return {QString::fromLatin1(kSessionKey), QString::fromLatin1(kInfoKey), certificateKey(), openSessionKey(),
          QString::fromLatin1(kAccountsKey)};
}

std::shared_ptr<storage::Preferences> CredentialStore::preferences() const {
  if (_preferencesOverride) return _preferencesOverride;
  auto opened = core::AppStorage::instance().preferences();
  return opened ? *opened : nullptr;
}

void CredentialStore::setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences) {
  _preferencesOverride = std::move(preferences);
}

QCoro::Task<std::optional<QString>> CredentialStore::read(QString key) {
  if (!window::inMainWindow()) co_return std::nullopt;
  // Earlier writes first, so a read sees what this window last stored.
  QCoro::Task<void> waiting = settled();
  co_await std::move(waiting);
  std::shared_ptr<secure::SecureStore> secureStore = secure::SecureStoreHolder::instance().shared();
  const std::shared_ptr<storage::Preferences> prefs = preferences();
  if (prefs && prefs->containsKey(key)) {
    // A value left in the clear by an earlier version: it moves now.
    const std::optional<QString> plain = prefs->getString(key);
    if (const storage::Status removed = prefs->remove(key); !removed.ok()) {
      app_core::QORVLog::warning(QStringLiteral("credentials: the plain entry %1 could not be removed").arg(key));
    }
    if (plain) {
      QCoro::Task<secure::Status> writing = secureStore->write(key, *plain);
      const secure::Status written = co_await std::move(writing);
      if (!written) logCredentialFailure("moving", key, written.error());
      co_return plain;
    }
  }
  QCoro::Task<secure::ReadResult> reading = secureStore->read(key);
  const secure::ReadResult value = co_await std::move(reading);
  if (!value) {
    logCredentialFailure("reading", key, value.error());
    co_return std::nullopt;
  }
  co_return *value;
}

QCoro::Task<QHash<QString, std::optional<QString>>> CredentialStore::readAll(QStringList keys) {
  // Issued together: the keychain answers them side by side.
  std::vector<QCoro::Task<std::optional<QString>>> reads;
  for (const QString& key : keys) reads.push_back(read(key));
  QList<async::SharedFuture<std::optional<QString>>> futures;
  std::vector<async::Completer<std::optional<QString>>> completers(reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    futures.append(completers[i].future());
    async::spawn([](QCoro::Task<std::optional<QString>> task,
                    async::Completer<std::optional<QString>> done) -> QCoro::Task<void> {
      std::optional<QString> value;
      try {
        value = co_await std::move(task);
      } catch (...) {
        value.reset();
      }
      done.complete(std::move(value));
    }(std::move(reads[i]), completers[i]));
  }
  QHash<QString, std::optional<QString>> out;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    out.insert(keys[i], co_await futures[i]);
  }
  co_return out;
}

void CredentialStore::write(const QString& key, const QString& value) {
  if (!window::inMainWindow()) return;
  enqueue([key, value]() -> QCoro::Task<void> {
    std::shared_ptr<secure::SecureStore> store = secure::SecureStoreHolder::instance().shared();
    QCoro::Task<secure::Status> writing = store->write(key, value);
    const secure::Status written = co_await std::move(writing);
    if (!written) logCredentialFailure("writing", key, written.error());
  });
}

void CredentialStore::remove(const QString& key) {
  if (!window::inMainWindow()) return;
  enqueue([key]() -> QCoro::Task<void> {
    std::shared_ptr<secure::SecureStore> store = secure::SecureStoreHolder::instance().shared();
    QCoro::Task<secure::Status> removing = store->remove(key);
    const secure::Status removed = co_await std::move(removing);
    if (!removed) logCredentialFailure("removing", key, removed.error());
  });
}

void CredentialStore::enqueue(std::function<QCoro::Task<void>()> op) {
  _queue.push_back(std::move(op));
  if (!_draining) {
    _draining = true;
    _idle.emplace();
    async::spawn(drain());
  }
}

QCoro::Task<void> CredentialStore::drain() {
  while (!_queue.empty()) {
    std::function<QCoro::Task<void>()> op = std::move(_queue.front());
    _queue.pop_front();
    try {
      QCoro::Task<void> running = op();
      co_await std::move(running);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("credentials: a store operation failed: ") +
                                 QString::fromUtf8(e.what()));
    }
  }
  _draining = false;
  std::optional<async::Completer<void>> idle = std::move(_idle);
  _idle.reset();
  if (idle) idle->complete();
}

QCoro::Task<void> CredentialStore::settled() {
  if (!_draining || !_idle) co_return;
  async::SharedFuture<void> idle = _idle->future();
  co_await idle;
}

}  // namespace qorvi::providers
