// The user's and the trading accounts' credentials at rest: the user
// session, record, private key and open session, and the account list with
// its trade sessions, tokens and keys. They live only in the engine's secure
// store (the desktop's keychain) under their key names; only the main window
// reads or writes them.
//
// A value still found under one of these keys in the plain preferences is
// moved: written to the secure store and removed from the preferences. When
// the secure store cannot take it, it is removed all the same and serves this
// run only. Writes go out in the order they were asked for; a failed one is
// logged without its value.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::providers {

class CredentialStore final {
public:
  [[nodiscard]] static CredentialStore& shared();

  // The user's choice to stay signed in; a plain preference.
  static constexpr const char* kAutoLoginKey = "com.qorv.user.autologin";
  static constexpr const char* kSessionKey = "com.qorv.user.session";
  static constexpr const char* kInfoKey = "com.qorv.user.info";
  static constexpr const char* kAccountsKey = "com.qorv.user.accounts";
  // Both end in "." and the environment's suffix.
  [[nodiscard]] static QString certificateKey();
  [[nodiscard]] static QString openSessionKey();
  // The five keys this store keeps.
  [[nodiscard]] static QStringList keys();

  // The stored value, none when absent or when the secure store cannot be
  // read (never anything from the plain file but a value being moved).
  QCoro::Task<std::optional<QString>> read(QString key);
  // Several keys read together; the answer maps each key to its value.
  QCoro::Task<QHash<QString, std::optional<QString>>> readAll(QStringList keys);
  void write(const QString& key, const QString& value);
  void remove(const QString& key);
  // Completes once every write and removal asked for so far is done.
  QCoro::Task<void> settled();

  [[nodiscard]] std::shared_ptr<storage::Preferences> preferences() const;
  // Tests: another preference store (null: the application's).
  void setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences);

  CredentialStore(const CredentialStore&) = delete;
  CredentialStore& operator=(const CredentialStore&) = delete;

private:
  CredentialStore() = default;
  void enqueue(std::function<QCoro::Task<void>()> op);
  QCoro::Task<void> drain();

  std::shared_ptr<storage::Preferences> _preferencesOverride;
  std::deque<std::function<QCoro::Task<void>()>> _queue;
  bool _draining = false;
  std::optional<async::Completer<void>> _idle;
};

}  // namespace qorvi::providers
