#include "app/providers/user_manager.h"

#include "app/core/cache/user_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/credential_store.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/session_relay.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "security/security_tools.h"
#include "storage/preferences.h"

#include <QTimer>

namespace qorvi::providers {

namespace {

UserManager::Hooks& userHooks() {
  static UserManager::Hooks h;
  return h;
}

void showUserToast(const QString& text) {
  if (userHooks().showToast) userHooks().showToast(text);
}

QCoro::Task<QVariant> invokeUserAction(QString path, QVariantMap arguments) {
  if (userHooks().invokeAction) {
    QCoro::Task<QVariant> invoked = userHooks().invokeAction(std::move(path), std::move(arguments));
    co_return co_await std::move(invoked);
  }
  QCoro::Task<QVariant> result = controller::AppController::invokePath(std::move(path), std::move(arguments));
  co_return co_await std::move(result);
}

// Asked to close, a sub-window stays listed (and receives shares) until its
// process has ended: waits for that, so none of them reads signed out.
QCoro::Task<void> closeAndAwaitSubWindows() {
  QCoro::Task<void> closing = window::WindowManager::closeAllSubWindow();
  co_await std::move(closing);
  constexpr auto kStep = std::chrono::milliseconds(20);
  constexpr int kMaxSteps = 250;  // 5 s, then signing out goes on
  for (int step = 0; step < kMaxSteps; ++step) {
    QCoro::Task<QList<qint64>> listed = window::WindowManager::instance().channel().subWindowIds();
    if ((co_await std::move(listed)).isEmpty()) {
      co_return;
    }
    QCoro::Task<void> waiting = async::delay(kStep);
    co_await std::move(waiting);
  }
  app_core::QORVLog::warning(QStringLiteral("user_manager: sub-windows still open after closing them"));
}

// A window that cannot be closed is logged; signing out goes on.
QCoro::Task<void> closeSubWindows() {
  try {
    QCoro::Task<void> closing =
        userHooks().closeAllSubWindow ? userHooks().closeAllSubWindow() : closeAndAwaitSubWindows();
    co_await std::move(closing);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("user_manager: sub-windows could not be closed: ") +
                               QString::fromUtf8(e.what()));
  }
}

std::optional<QString> nonEmptyText(const std::optional<QString>& value) {
  return value && !value->isEmpty() ? value : std::nullopt;
}

}  // namespace

void UserManager::setHooks(Hooks hooks) { userHooks() = std::move(hooks); }
const UserManager::Hooks& UserManager::hooks() { return userHooks(); }

UserManager::UserManager() { async::spawn(initChangeNotifier()); }

UserManager& UserManager::shared() {
  static UserManager* manager = new UserManager();  // lives as long as the engine
  return *manager;
}

Json UserManager::sharedData() const {
  Json out = Json::object();
  if (_user) {
    out["user"] = json::dump(_user->withoutCredentials().toJson());
  }
  out["userSession"] = _userSession ? json::str(kCredentialPlaceholder) : Json(nullptr);
  out["openSession"] = _openSession ? json::str(kCredentialPlaceholder) : Json(nullptr);
  out["userPrivateKey"] = nullptr;
  return out;
}

void UserManager::onDataShared(const Json& data) {
  if (!data.is_object()) {
    return;
  }
  const auto textOf = [&data](const char* key) -> std::optional<QString> {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? std::optional<QString>(json::qstr(*it)) : std::nullopt;
  };
  const bool sessionShared = textOf("userSession").has_value();
  if (window::inMainWindow()) {
    // Another window can only sign the user out here: nothing else of its
    // share is taken, no credential ever.
    if (!sessionShared && _userSession) {
      QTimer::singleShot(0, this, [this] {
        if (_userSession) cleanSession();
      });
    }
    return;
  }
  if (const std::optional<QString> text = textOf("user")) {
    const std::optional<Json> decoded = json::parse(text->toStdString());
    try {
      if (!decoded) throw std::runtime_error("not JSON");
      _user = User::fromJson(*decoded).withoutCredentials();
    } catch (const std::exception&) {
      app_core::QORVLog::warning(QStringLiteral("user_manager: a shared user record could not be read"));
    }
  }
  _userSession = sessionShared ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  _openSession = textOf("openSession") ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  _userPrivateKey.reset();
}

void UserManager::setWhiteListSwitchOn(bool on) {
  _whiteListSwitchOn = on;
  notifyListeners();
}

QCoro::Task<void> UserManager::initialize() {
  if (!window::inMainWindow()) co_return;
  CredentialStore& store = CredentialStore::shared();
  const std::shared_ptr<storage::Preferences> prefs = store.preferences();
  const bool autoLogin = prefs && prefs->getBool(QString::fromLatin1(CredentialStore::kAutoLoginKey)).value_or(false);
  const QStringList keys = CredentialStore::keys();
  if (!autoLogin) {
    for (const QString& key : keys) {
      if (key != QLatin1String(CredentialStore::kAccountsKey)) store.write(key, QString());
    }
    co_return;
  }
  // The five entries are asked for together; the accounts' one goes to the
  // account manager's restore.
  QCoro::Task<QHash<QString, std::optional<QString>>> reading = store.readAll(keys);
  const QHash<QString, std::optional<QString>> stored = co_await std::move(reading);
  try {
    const std::optional<QString> session = nonEmptyText(stored.value(QString::fromLatin1(CredentialStore::kSessionKey)));
    const std::optional<QString> info = stored.value(QString::fromLatin1(CredentialStore::kInfoKey));
    const std::optional<QString> key = nonEmptyText(stored.value(CredentialStore::certificateKey()));
    if (info) {
      const std::optional<Json> decoded = json::parse(info->toStdString());
      if (!decoded) throw std::runtime_error("the stored user record is not JSON");
      setUser(User::fromJson(*decoded));
    }
    const std::optional<QString> open = nonEmptyText(stored.value(CredentialStore::openSessionKey()));
    _openSession = open;
    updateSession(session, open, key);
    if (_userSession) {
      async::spawn(bindMoreAccountsAllowed());
    }
    AccountManager::shared().setStoredAccounts(stored.value(QString::fromLatin1(CredentialStore::kAccountsKey)));
    syncUserChanged(true);
    QCoro::Task<cache::CacheStatus> binding =
        cache::UserCache::current().setupWithUserID(_user ? _user->uidText() : QString());
    (void)co_await std::move(binding);
    async::spawn(updateUserInfo());
  } catch (const std::exception& e) {
    // What was restored so far stays.
    app_core::QORVLog::warning(QStringLiteral("user_manager: the remembered login could not be restored: ") +
                               QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> UserManager::adoptLogin(User user, bool bindUserCacheFirst) {
  const async::Alive alive = async::guard(this);
  const QString uid = user.uidText();
  if (bindUserCacheFirst) {
    QCoro::Task<cache::CacheStatus> binding = cache::UserCache::current().setupWithUserID(uid);
    (void)co_await std::move(binding);
    if (!alive) co_return;
    setUser(user);
  } else {
    setUser(user);
    QCoro::Task<cache::CacheStatus> binding = cache::UserCache::current().setupWithUserID(uid);
    (void)co_await std::move(binding);
    if (!alive) co_return;
  }
  updateSession(user.userSession, user.openSession, user.secretKey);
  syncUserChanged();
  AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
}

QCoro::Task<core::Result<User, core::CError>> UserManager::login(QString mobileNo, QString smsCaptcha,
                                                                 qint64 smsCaptchaId,
                                                                 app_core::request::CancelToken cancelToken) {
  if (!window::inMainWindow()) {
    // The session is issued to the main window; this one reads the share.
    QCoro::Task<Json> asked = session_relay::ask(
        QString::fromLatin1(session_relay::kUserLogin),
        Json{{"mobileNo", mobileNo.toStdString()}, {"smsCaptcha", smsCaptcha.toStdString()}, {"smsCaptchaId", smsCaptchaId}});
    const Json answer = co_await std::move(asked);
    if (!session_relay::isSuccess(answer)) co_return core::Failure<core::CError>{session_relay::errorOf(answer)};
    co_return core::Success<User>{User::fromJson(session_relay::valueOf(answer))};
  }
  QCoro::Task<ApiResult<User>> sent =
      APIService::userLogin(std::move(mobileNo), std::move(smsCaptcha), smsCaptchaId, std::move(cancelToken));
  ApiResult<User> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return answer;
  QCoro::Task<void> adopting = adoptLogin(answer.success(), false);
  co_await std::move(adopting);
  async::spawn(bindMoreAccountsAllowed());
  co_return answer;
}

QCoro::Task<QString> UserManager::queryQrCodeLoginStatus(QString device, app_core::request::CancelToken cancelToken) {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked =
        session_relay::ask(QString::fromLatin1(session_relay::kQrLoginStatus), Json{{"device", device.toStdString()}});
    const Json answer = co_await std::move(asked);
    const Json& status = session_relay::valueOf(answer);
    co_return session_relay::isSuccess(answer) && status.is_string() ? json::qstr(status) : QString();
  }
  QCoro::Task<ApiResult<std::pair<QString, std::optional<User>>>> sent =
      APIService::queryQrCodeLoginStatus(std::move(device), std::move(cancelToken));
  const ApiResult<std::pair<QString, std::optional<User>>> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return QString();
  const auto& [status, user] = answer.success();
  if (user && user->userSession && !user->userSession->isEmpty()) {
    QCoro::Task<void> adopting = adoptLogin(*user, true);
    co_await std::move(adopting);
  }
  co_return status;
}

QCoro::Task<bool> UserManager::userLogin() {
  UserManager& users = shared();
  if (users._userSession) co_return true;
  if (users._pending) co_return false;
  users._pending = true;
  bool signedIn = false;
  try {
    QCoro::Task<QVariant> dialog = invokeUserAction(kUserLoginAction, QVariantMap());
    const QVariant result = co_await std::move(dialog);
    signedIn = result.typeId() == QMetaType::Bool && result.toBool();
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("user login dialog failed: ") + QString::fromUtf8(e.what()));
  }
  // Reset on every way out: a flag left set would refuse every later sign-in.
  users._pending = false;
  co_return signedIn;
}

QCoro::Task<bool> UserManager::updateUserInfo() {
  QCoro::Task<core::Result<bool, core::CError>> refreshing = refreshUserInfo();
  const core::Result<bool, core::CError> answer = co_await std::move(refreshing);
  co_return answer.isSuccess() && answer.success();
}

QCoro::Task<core::Result<bool, core::CError>> UserManager::refreshUserInfo(app_core::request::CancelToken cancelToken) {
  if (!_userSession) co_return core::Success<bool>{false};
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<User>> sent = APIService::getUserInfo(std::move(cancelToken));
  const ApiResult<User> answer = co_await std::move(sent);
  if (!alive) co_return core::Success<bool>{false};
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  setUser(_user ? std::optional<User>(_user->copyWith(answer.success())) : std::nullopt);
  co_return core::Success<bool>{true};
}

bool UserManager::isSessionRejection(const core::CError& error) {
  if (error.type != core::ErrorType::biz || !error.code) return false;
  return *error.code == u"20010" || *error.code == u"20012" || *error.code == u"20013";
}

QCoro::Task<void> UserManager::bindMoreAccountsAllowed() {
  if (_bindAllowanceAsked) co_return;
  _bindAllowanceAsked = true;
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<int>> sent = APIService::bindAmount();
  const ApiResult<int> answer = co_await std::move(sent);
  if (!alive) co_return;
  _bindAllowanceAsked = false;
  setWhiteListSwitchOn(answer.isSuccess() && answer.success() > 0);
}

void UserManager::setUser(std::optional<User> user) {
  _user = std::move(user);
  notifyListeners();
  CredentialStore& store = CredentialStore::shared();
  if (_user) {
    store.write(QString::fromLatin1(CredentialStore::kInfoKey), QString::fromStdString(json::dump(_user->toJson())));
  } else {
    store.remove(QString::fromLatin1(CredentialStore::kInfoKey));
  }
}

void UserManager::updateSession(std::optional<QString> session, std::optional<QString> openSession,
                                std::optional<QString> privateKey) {
  if (session == _userSession) {
    return;
  }
  _userSession = std::move(session);
  _openSession = std::move(openSession);
  _userPrivateKey = std::move(privateKey);
  notifyListeners();
  CredentialStore& store = CredentialStore::shared();
  if (!_userSession) {
    store.remove(QString::fromLatin1(CredentialStore::kSessionKey));
    store.remove(CredentialStore::certificateKey());
    store.remove(CredentialStore::openSessionKey());
    return;
  }
  store.write(QString::fromLatin1(CredentialStore::kSessionKey), *_userSession);
  if (_userPrivateKey) store.write(CredentialStore::certificateKey(), *_userPrivateKey);
  if (_openSession) store.write(CredentialStore::openSessionKey(), *_openSession);
}

void UserManager::syncUserChanged(bool fromCache) {
  AccountManager& accounts = AccountManager::shared();
  if (!_userSession) {
    accounts.userLogout();
    return;
  }
  if (fromCache) {
    accounts.initialize();
  }
  async::spawn(accounts.fetchAccounts());
}

void UserManager::cleanSession() {
  // Keys of the user and the accounts are no longer held parsed.
  security::SecurityTools::instance().clearKeyCache();
  // The session goes before the flag is raised: a login page built on the
  // flag's change must not take the old session for one to restore.
  updateSession(std::nullopt, std::nullopt, std::nullopt);
  _showLoginPage = true;
  setUser(std::nullopt);
  notifyListeners();
  syncUserChanged();
}

void UserManager::forgetSession() {
  security::SecurityTools::instance().clearKeyCache();
  _showLoginPage = true;
  _user.reset();
  if (_userSession) {
    _userSession.reset();
    _openSession.reset();
    _userPrivateKey.reset();
  }
  // The account list is left as it is: clearing it would store the empty list.
  notifyListeners();
}

QCoro::Task<bool> UserManager::logout() {
  QCoro::Task<ApiResult<bool>> sent = APIService::userLogout();
  const ApiResult<bool> answer = co_await std::move(sent);
  QCoro::Task<void> local = localLogout();
  co_await std::move(local);
  co_return answer.isSuccess();
}

QCoro::Task<void> UserManager::unRegisterClean() {
  QCoro::Task<void> local = localLogout();
  co_await std::move(local);
}

QCoro::Task<void> UserManager::localLogout() {
  // The sub-windows go first: none of them ever shows a signed-out state.
  if (window::inMainWindow()) {
    QCoro::Task<void> closing = closeSubWindows();
    co_await std::move(closing);
  }
  _showLoginPage = true;
  cleanSession();
  QCoro::Task<cache::CacheStatus> anonymous = cache::UserCache::current().logout();
  (void)co_await std::move(anonymous);
  AppUtils::instance().eventBus().fire(events::UserLogoutEvent{});
}

void UserManager::closeLoginPage() {
  if (window::inMainWindow()) {
    async::spawn(closeSubWindows());
  }
  _showLoginPage = false;
  notifyListeners();
}

QCoro::Task<bool> UserManager::modifyNickname(QString nickname) {
  QCoro::Task<ApiResult<User>> sent = APIService::modifyUserInfo(std::nullopt, std::move(nickname));
  const ApiResult<User> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return false;
  setUser(answer.success());
  co_return true;
}

QCoro::Task<void> UserManager::modifyUserInfo(std::optional<QString> avatar, std::optional<QString> userName) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<User>> sent = APIService::modifyUserInfo(avatar, std::move(userName));
  const ApiResult<User> answer = co_await std::move(sent);
  if (!alive) co_return;
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  if (answer.isFailure()) {
    if (avatar) {
      showUploadAvatarFailed(QStringLiteral(":") + texts.mineInfo_toastEditAvatarFailed());
    } else {
      showUserToast(texts.mineInfo_toastEditNickFailed());
    }
    co_return;
  }
  const User updated = answer.success();
  if (avatar) {
    // The old picture under this address must not show again.
    if (userHooks().evictNetworkImage) {
      QCoro::Task<void> evicting = userHooks().evictNetworkImage(updated.avatar.value_or(QString()));
      co_await std::move(evicting);
      if (!alive) co_return;
    }
    showUserToast(texts.mineInfo_toastEditAvatarSuccess());
  } else {
    showUserToast(texts.mineInfo_toastEditNickSuccess());
  }
  setUser(updated);
}

QCoro::Task<void> UserManager::getUpdateAvatarUrl(QByteArray bytes) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<std::optional<QString>>> sent = APIService::getUpdateAvatarUrl();
  const ApiResult<std::optional<QString>> answer = co_await std::move(sent);
  if (!alive) co_return;
  if (answer.isSuccess() && answer.success()) {
    QCoro::Task<void> uploading = uploadAvatar(*answer.success(), std::move(bytes));
    co_await std::move(uploading);
    co_return;
  }
  showUploadAvatarFailed(QStringLiteral(":") + l10n::L10nHelper::l10n().mineInfo_toastServiceUnCaught());
}

QCoro::Task<void> UserManager::uploadAvatar(QString url, QByteArray bytes) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> uploading = APIService::uploadAvatar(url, std::move(bytes));
  const bool uploaded = co_await std::move(uploading);
  if (!alive) co_return;
  if (!uploaded) {
    showUploadAvatarFailed();
    co_return;
  }
  QCoro::Task<void> updating = modifyUserInfo(url, std::nullopt);
  co_await std::move(updating);
}

void UserManager::showUploadAvatarFailed(const QString& msg) {
  showUserToast(l10n::L10nHelper::l10n().mineInfo_toastEditAvatarFailed() + msg);
}

QCoro::Task<core::Result<User, core::CError>> UserManager::changeMobilePhone(QString captchaToken, QString mobileNo,
                                                                             QString smsCaptcha, qint64 smsCaptchaId,
                                                                             QString oldMobileNo) {
  try {
    QCoro::Task<ApiResult<User>> sent = APIService::changeMobileNo(std::move(captchaToken), std::move(mobileNo),
                                                                   std::move(smsCaptcha), smsCaptchaId,
                                                                   std::move(oldMobileNo));
    ApiResult<User> answer = co_await std::move(sent);
    if (answer.isSuccess() && _user) {
      User updated = *_user;
      updated.mobileNo = answer.success().mobileNo;
      setUser(std::move(updated));
    }
    co_return answer;
  } catch (const std::exception& e) {
    co_return core::Failure<core::CError>{
        core::CError{.type = core::ErrorType::unknown, .msg = QString::fromUtf8(e.what())}};
  }
}

QCoro::Task<void> UserManager::userUnregister(QWidget* context) {
  UserManager& users = shared();
  if (!users._userSession) co_return;
  const Hooks& h = userHooks();
  if (h.showLoading) h.showLoading();
  // The pre-check and a 1-s wait run together: the overlay stays at least 1 s.
  async::Completer<ApiResult<UnsusbcribePrecheck>> prechecked;
  async::spawn([](async::Completer<ApiResult<UnsusbcribePrecheck>> done) -> QCoro::Task<void> {
    QCoro::Task<ApiResult<UnsusbcribePrecheck>> sent = APIService::unsubscribePrecheck();
    done.complete(co_await std::move(sent));
  }(prechecked));
  if (h.closingDelay) {
    QCoro::Task<void> waiting = h.closingDelay();
    co_await std::move(waiting);
  } else {
    QCoro::Task<void> waiting = async::delay(std::chrono::seconds(1));
    co_await std::move(waiting);
  }
  const async::SharedFuture<ApiResult<UnsusbcribePrecheck>> future = prechecked.future();
  const ApiResult<UnsusbcribePrecheck> precheck = co_await future;
  if (h.dismissLoading) h.dismissLoading();
  const std::optional<QString> mobileNo = users._user ? users._user->mobileNo : std::nullopt;
  if (!mobileNo || mobileNo->isEmpty()) co_return;
  if (precheck.isSuccess() && precheck.success().accountCount.value_or(0) > 0) {
    bool confirmed = false;
    if (h.askUnbindBeforeLogout) {
      QCoro::Task<bool> asking = h.askUnbindBeforeLogout(context);
      confirmed = co_await std::move(asking);
    }
    if (confirmed) {
      QCoro::Task<std::optional<bool>> checked = AccountManager::shared().interceptForCheckAccountStatus(
          context,
          [](QWidget* ctx) -> QCoro::Task<bool> {
            if (!userHooks().showAccountSettingWindow) co_return true;
            QCoro::Task<bool> showing = userHooks().showAccountSettingWindow(ctx);
            (void)co_await std::move(showing);
            co_return true;
          },
          {});
      (void)co_await std::move(checked);
    }
    co_return;
  }
  if (h.showLogoutInternetUserWindow) h.showLogoutInternetUserWindow(context, *mobileNo);
}

void UserManager::resetForTesting() {
  _user.reset();
  _userSession.reset();
  _openSession.reset();
  _userPrivateKey.reset();
  _showLoginPage = true;
  _whiteListSwitchOn = false;
  _bindAllowanceAsked = false;
  _pending = false;
}

}  // namespace qorvi::providers
