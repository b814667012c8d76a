#include "app/module/utils/biometric/biometric.h"

#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "native_bridge/device_info_api.h"
#include "security/app_signer.h"
#include "storage/preferences.h"

#include <array>

namespace qorvi::module {

namespace {

using app_core::QORVLog;
using biometric::AuthenticateResult;

std::shared_ptr<storage::Preferences>& preferencesOverride() {
  static std::shared_ptr<storage::Preferences> preferences;
  return preferences;
}

std::shared_ptr<storage::Preferences> preferences() {
  if (preferencesOverride()) {
    return preferencesOverride();
  }
  auto opened = core::AppStorage::instance().preferences();
  if (!opened.ok()) {
    QORVLog::warning(QStringLiteral("biometric: no preference store"));
    return nullptr;
  }
  return opened.value();
}

secure::SecureStore& secureStore() { return secure::SecureStoreHolder::instance().store(); }

std::optional<Biometric::Ui>& uiOverride() {
  static std::optional<Biometric::Ui> ui;
  return ui;
}

bool& inProgress() {
  static bool flag = false;
  return flag;
}

QString key(const char* prefix, const QString& account) { return QLatin1String(prefix) + account; }

const std::array<const char*, 3> kPrefixes = {Biometric::kFirstTimeLoginPrefix, Biometric::kNextTimeLoginPrefix,
                                              Biometric::kAccountPrefix};

QStringList tokenAccounts(const storage::Preferences& prefs) {
  return prefs.getStringList(QLatin1String(Biometric::kTokenAccountsKey)).value_or(QStringList());
}

void setTokenAccounts(storage::Preferences& prefs, const QStringList& accounts) {
  const QString listKey = QLatin1String(Biometric::kTokenAccountsKey);
  const storage::Status written = accounts.isEmpty() ? prefs.remove(listKey) : prefs.setStringList(listKey, accounts);
  if (!written.ok()) {
    QORVLog::warning(QStringLiteral("biometric: the list of stored tokens could not be written"));
  }
}

void noteTokenAccount(const QString& account) {
  auto prefs = preferences();
  if (!prefs) return;
  QStringList accounts = tokenAccounts(*prefs);
  if (!accounts.contains(account)) {
    accounts.append(account);
    setTokenAccounts(*prefs, accounts);
  }
}

void forgetTokenAccount(const QString& account) {
  auto prefs = preferences();
  if (!prefs) return;
  QStringList accounts = tokenAccounts(*prefs);
  if (accounts.removeAll(account) > 0) {
    setTokenAccounts(*prefs, accounts);
  }
}

// Removes the secure tokens of these accounts; an account leaves the list
// only when its entry is really gone.
QCoro::Task<void> removeTokens(QStringList accounts) {
  for (const QString& account : accounts) {
    QCoro::Task<secure::Status> removing = secureStore().remove(key(Biometric::kAccountPrefix, account));
    const secure::Status removed = co_await std::move(removing);
    if (removed.ok()) {
      forgetTokenAccount(account);
    } else {
      QORVLog::warning(QStringLiteral("biometric: a stored token could not be removed: ") + removed.error().message);
    }
  }
}

void removePreference(storage::Preferences& prefs, const QString& k) {
  if (!prefs.remove(k).ok()) {
    QORVLog::warning(QStringLiteral("biometric: removing a preference failed"));
  }
}

l10n::L10n texts() { return l10n::L10nHelper::l10n(); }

QCoro::Task<BiometricChangedActionType> defaultChangedDialog(QWidget* context) {
  const l10n::L10n t = texts();
  QCoro::Task<QVariant> shown = ui::showDialog(
      context,
      [t](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        ui::QORVDialogOptions options;
        options.type = ui::DialogActionType::ask;
        options.title = t.bioAuth_tipsModify();
        options.showCancel = false;
        options.actions.push_back(new ui::QORVDialogAction(ui::QORVDialogAction::Options{
            .type = ui::QORVDialogActionType::cancel,
            .text = t.bioAuth_cancelButton(),
            .onPressed = [dialog] { dialog.pop(QVariant(false)); }}));
        options.actions.push_back(new ui::QORVDialogAction(ui::QORVDialogAction::Options{
            .type = ui::QORVDialogActionType::primary,
            .text = t.selfTab_groupManageDialogSubmit(),
            .onPressed = [dialog] { dialog.pop(QVariant(true)); }}));
        return new ui::QORVDialog(std::move(options), parent);
      },
      ui::ShowDialogOptions{.barrierDismissible = false});
  const QVariant result = co_await std::move(shown);
  co_return result.toBool() ? BiometricChangedActionType::confirm : BiometricChangedActionType::cancel;
}

Biometric::Ui currentUi() {
  if (uiOverride()) return *uiOverride();
  return Biometric::Ui{
      .showChangedDialog = &defaultChangedDialog,
      .showInfo = [](const QString& text) {
        ui::QORVLoading::showInfo(text, ui::IconToastOptions{.duration = std::chrono::seconds(2)});
      }};
}

// Clears the in-progress flag on every way out.
struct ProgressGuard {
  ProgressGuard() { inProgress() = true; }
  ~ProgressGuard() { inProgress() = false; }
  ProgressGuard(const ProgressGuard&) = delete;
  ProgressGuard& operator=(const ProgressGuard&) = delete;
};

}  // namespace

bool Biometric::isNextTimeBiometricLogin(const QString& account) {
  auto prefs = preferences();
  return prefs && prefs->getBool(key(kNextTimeLoginPrefix, account)).value_or(false);
}

bool Biometric::setNextTimeBiometricLogin(const QString& account, bool value) {
  auto prefs = preferences();
  return prefs && prefs->setBool(key(kNextTimeLoginPrefix, account), value).ok();
}

QCoro::Task<std::optional<QString>> Biometric::getToken(QString account) {
  const QString tokenKey = key(kAccountPrefix, account);
  QCoro::Task<secure::ReadResult> reading = secureStore().read(tokenKey);
  const secure::ReadResult read = co_await std::move(reading);
  if (read.ok() && read.value()) {
    co_return read.value();
  }
  auto prefs = preferences();
  const std::optional<QString> plain = prefs ? prefs->getString(tokenKey) : std::nullopt;
  if (!plain) {
    co_return std::nullopt;
  }
  // A token an older version kept in clear: moved, and removed from the
  // preferences only once the secure copy exists.
  QCoro::Task<secure::Status> writing = secureStore().write(tokenKey, *plain);
  const secure::Status written = co_await std::move(writing);
  if (written.ok()) {
    noteTokenAccount(account);
    if (auto p = preferences()) removePreference(*p, tokenKey);
  } else {
    QORVLog::warning(QStringLiteral("biometric: moving a stored token to the secure store failed"));
  }
  co_return plain;
}

QCoro::Task<std::optional<QString>> Biometric::encryptToken(QString token) {
  QCoro::Task<native_bridge::PlatformResult<QString>> asking = native_bridge::DeviceInfoAPI::shared().getUUID();
  const native_bridge::PlatformResult<QString> id = co_await std::move(asking);
  if (!id) {
    co_return std::nullopt;
  }
  const auto encrypted = security::AppSigner::encrypt(token + *id);
  if (!encrypted.ok()) {
    co_return std::nullopt;
  }
  co_return encrypted.value();
}

QCoro::Task<bool> Biometric::saveToken(QString account, QString token) {
  QCoro::Task<std::optional<QString>> encrypting = encryptToken(std::move(token));
  const std::optional<QString> encrypted = co_await std::move(encrypting);
  if (!encrypted) {
    co_return false;
  }
  const QString tokenKey = key(kAccountPrefix, account);
  QCoro::Task<secure::Status> writing = secureStore().write(tokenKey, *encrypted);
  const secure::Status written = co_await std::move(writing);
  if (!written.ok()) {
    QORVLog::warning(QStringLiteral("biometric: the token could not be stored securely: ") + written.error().message);
    co_return false;
  }
  noteTokenAccount(account);
  // No clear copy may outlive the secure one.
  if (auto prefs = preferences(); prefs && prefs->containsKey(tokenKey)) removePreference(*prefs, tokenKey);
  co_return true;
}

QCoro::Task<void> Biometric::clearInfo(QString account) {
  if (auto prefs = preferences()) {
    for (const char* prefix : kPrefixes) {
      removePreference(*prefs, key(prefix, account));
    }
  }
  QCoro::Task<void> removing = removeTokens(QStringList{account});
  co_await std::move(removing);
}

QCoro::Task<void> Biometric::clearInfoExclude(QStringList accounts) {
  QStringList dropTokens;
  if (auto prefs = preferences()) {
    QSet<QString> kept;
    for (const QString& account : accounts) {
      for (const char* prefix : kPrefixes) kept.insert(key(prefix, account));
    }
    for (const QString& k : prefs->keys()) {
      for (const char* prefix : kPrefixes) {
        if (k.startsWith(QLatin1String(prefix)) && !kept.contains(k)) {
          removePreference(*prefs, k);
          break;
        }
      }
    }
    for (const QString& account : tokenAccounts(*prefs)) {
      if (!accounts.contains(account)) dropTokens.append(account);
    }
  }
  QCoro::Task<void> removing = removeTokens(dropTokens);
  co_await std::move(removing);
}

QCoro::Task<void> Biometric::clearAllInfo() {
  QStringList dropTokens;
  if (auto prefs = preferences()) {
    for (const char* prefix : kPrefixes) {
      if (!prefs->removeByPrefix(QLatin1String(prefix)).ok()) {
        QORVLog::warning(QStringLiteral("biometric: removing entries by prefix failed"));
      }
    }
    dropTokens = tokenAccounts(*prefs);
  }
  QCoro::Task<void> removing = removeTokens(dropTokens);
  co_await std::move(removing);
}

QCoro::Task<bool> Biometric::isBiometricChange() {
  QCoro::Task<bool> asking = biometric::BiometricAuth::isBiometricChange();
  const bool changed = co_await std::move(asking);
  if (changed) {
    async::spawn(clearAllInfo());
  }
  co_return changed;
}

QCoro::Task<biometric::BiometryType> Biometric::getBiometryType() {
  QCoro::Task<biometric::BiometryType> asking = biometric::BiometricAuth::getBiometryType();
  co_return co_await std::move(asking);
}

bool Biometric::authenticating() { return inProgress(); }

QCoro::Task<std::optional<AuthenticateResult>> Biometric::authenticate(
    QWidget* context, std::function<void(BiometricChangedActionType)> onBiometricChanged) {
  const l10n::L10n t = texts();
  if (inProgress()) {
    AuthenticateResult refused;
    refused.errorCode = 2;
    refused.errorMessage = t.bioAuth_errorUnfinished();
    co_return refused;
  }
  const ProgressGuard guard;
  int status = 0;
  try {
    QCoro::Task<biometric::BiometricStatus> asking = biometric::BiometricAuth::canCheckBiometrics();
    status = (co_await std::move(asking)).status;
  } catch (const std::exception& e) {
    // No plug-in, or one that answers nonsense: nothing to prompt with.
    QORVLog::warning(QStringLiteral("biometric: the status query failed: ") + QString::fromUtf8(e.what()));
    co_return std::nullopt;
  }
  const Ui ui = currentUi();
  if (status == 1 || status == 5) {
    QCoro::Task<AuthenticateResult> prompting =
        biometric::BiometricAuth::authenticate(t.bioAuth_authFailed(), t.bioAuth_cancelButton(), t.bioAuth_title());
    AuthenticateResult result = co_await std::move(prompting);
    if (!result.isSuccess && result.errorCode == 1) {
      async::spawn(clearAllInfo());
      BiometricChangedActionType action = BiometricChangedActionType::cancel;
      if (ui.showChangedDialog) {
        QCoro::Task<BiometricChangedActionType> asked = ui.showChangedDialog(context);
        action = co_await std::move(asked);
      }
      if (onBiometricChanged) onBiometricChanged(action);
    }
    co_return result;
  }
  if (status == 2) {
    if (ui.showInfo) ui.showInfo(t.bioAuth_tipsTypeInFirst());
  }
  co_return std::nullopt;
}

namespace {
std::optional<int>& statusOverride() {
  static std::optional<int> status;
  return status;
}
}  // namespace

biometric::BiometricStatus Biometric::canCheckBiometrics() { return {statusOverride().value_or(3)}; }

void Biometric::setStatusForTesting(std::optional<int> status) { statusOverride() = status; }

void Biometric::setUiForTesting(std::optional<Ui> ui) { uiOverride() = std::move(ui); }

void Biometric::setPreferencesForTesting(std::shared_ptr<storage::Preferences> preferences) {
  preferencesOverride() = std::move(preferences);
}

}  // namespace qorvi::module
