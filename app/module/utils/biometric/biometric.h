// Biometric sign-in of trading accounts: the per-account next-login flag and
// login token, their clean-ups, and the guarded biometric prompt.
//
// The token is a replayable credential, so it lives only in the secure
// store, under "biometric_account_" + account. The preferences keep the
// next-login flag and the list of accounts that have a stored token, so that
// clean-ups by account can reach the secure entries. A token still found in
// the plain preferences is moved once (and removed there only after the
// secure write succeeded). Without a secret service no token is kept at all.
#pragma once

#include "biometric_auth/biometric_auth.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::module {

enum class BiometricChangedActionType { confirm, cancel };

class Biometric final {
public:
  Biometric() = delete;

  static constexpr const char* kNextTimeLoginPrefix = "biometric_next_time_login_";
  static constexpr const char* kAccountPrefix = "biometric_account_";
  static constexpr const char* kFirstTimeLoginPrefix = "biometric_first_time_login_";
  // The accounts whose token is in the secure store (a preference).
  static constexpr const char* kTokenAccountsKey = "biometric_token_accounts";

  [[nodiscard]] static bool isNextTimeBiometricLogin(const QString& account);
  static bool setNextTimeBiometricLogin(const QString& account, bool value);

  // The stored token, or none (also when the secure store cannot be read).
  static QCoro::Task<std::optional<QString>> getToken(QString account);
  // Stores encryptToken(token) in the secure store; false when encrypting or
  // the secure write failed (nothing is then kept).
  static QCoro::Task<bool> saveToken(QString account, QString token);
  // The token followed by the device's identifier, encrypted with the
  // application's public key (Base64); none when that fails.
  static QCoro::Task<std::optional<QString>> encryptToken(QString token);

  static QCoro::Task<void> clearInfo(QString account);
  static QCoro::Task<void> clearInfoExclude(QStringList accounts);
  static QCoro::Task<void> clearAllInfo();

  static QCoro::Task<bool> isBiometricChange();
  // Status 3: the desktop offers no biometric sign-in by itself (a test may
  // set another to reach the screens of a device that has one).
  [[nodiscard]] static biometric::BiometricStatus canCheckBiometrics();
  static void setStatusForTesting(std::optional<int> status);
  static QCoro::Task<biometric::BiometryType> getBiometryType();

  // The guarded prompt. A second call while one runs answers at once with
  // error code 2; a failed status query answers none. `context` places the
  // dialog of changed biometrics.
  static QCoro::Task<std::optional<biometric::AuthenticateResult>> authenticate(
      QWidget* context, std::function<void(BiometricChangedActionType)> onBiometricChanged = {});
  [[nodiscard]] static bool authenticating();

  // What authenticate shows, replaceable in tests.
  struct Ui {
    // The ask dialog of changed biometrics; completes with the user's choice.
    std::function<QCoro::Task<BiometricChangedActionType>(QWidget* context)> showChangedDialog;
    std::function<void(const QString& text)> showInfo;
  };
  static void setUiForTesting(std::optional<Ui> ui);

  // The preference store (AppStorage's unless set).
  static void setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences);
};

}  // namespace qorvi::module
