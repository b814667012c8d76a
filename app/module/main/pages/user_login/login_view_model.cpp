#include "app/module/main/pages/user_login/login_view_model.h"

#include "app/config/deployment_settings.h"
#include "app/config/env.h"
#include "app/config/settings.h"
#include "app/config/statistic/account_event.h"
#include "app/config/statistic/click_events.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/c_error.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/user_account/validator.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/api/api_service.h"
#include "app/providers/credential_store.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/login_window_style.h"
#include "async/delay.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "storage/preferences.h"

#include <QDesktopServices>
#include <algorithm>
#include <QUrl>

namespace qorvi::module::main {

namespace {

using providers::UserManager;
using Status = UserLoginStatus;
using std::chrono::milliseconds;

std::shared_ptr<storage::Preferences> preferences() { return providers::CredentialStore::shared().preferences(); }

void report(const config::statistic::ClickEventMessage& event) {
  // No caller waits: a report before the statistics manager starts is dropped.
  (void)event.report();
}

QString codeDigits(const providers::NationCodeListElement& region) {
  QString code = region.code.trimmed();
  if (code.startsWith(u'+')) code.remove(0, 1);
  return code.isEmpty() ? QStringLiteral("86") : code;
}

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

}  // namespace

LoginViewModel::LoginViewModel(clock::Clock* clock, QObject* parent)
    : view_model::ViewModelNotifier(parent), _clock(clock ? clock : &clock::defaultClock()) {
  _services.signedIn = [] {
    UserManager::shared().closeLoginPage();
    async::spawn([]() -> QCoro::Task<void> {
      QCoro::Task<WindowResult> sizing = WindowUtil::shared().setWindowLogin();
      (void)co_await std::move(sizing);
    });
  };
  _services.openUrl = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
  _services.errorToast = [](const QString& text) {
    ui::QORVLoading::showError(text);
  };
  _services.showCaptcha = [](QWidget* context, CaptchaVerify verify) -> QCoro::Task<void> {
    // The window is always light: no theme colours, the light grey close icon.
    CaptchaOptions options;
    options.themeEnable = false;
    options.closeIconColor = ui::ThemedColor::fixed(theme::loginWindowStyle().grey);
    QCoro::Task<std::optional<bool>> shown = CaptchaUtility::showCaptcha(context, std::move(verify), options);
    (void)co_await std::move(shown);
  };
  _services.sendSms = [](providers::EventID event, QString mobileNo,
                         CaptchaValues values) -> QCoro::Task<std::optional<qint64>> {
    QCoro::Task<std::optional<qint64>> sending = sendSMSCaptcha(event, std::move(mobileNo), std::move(values));
    co_return co_await std::move(sending);
  };
  onRegionListChanged = [this] { notifyListeners(); };
}

LoginViewModel::~LoginViewModel() { dispose(); }

void LoginViewModel::start() {
  if (const std::shared_ptr<storage::Preferences> prefs = preferences()) {
    isAutoLoginNextTime = prefs->getBool(kAutoLoginKey).value_or(true);
  }
  fetchRegionList();
  UserManager& users = UserManager::shared();
  if (users.userSession()) {
    loginStatus = Status::passwordLoginIng;
    const std::optional<QString> mobile = users.user() ? users.user()->mobileNo : std::nullopt;
    phoneNum = simplePhoneNo(mobile);
    // The form shows the number it would send to: with its region when the
    // list has it, else neither.
    if (mobile && mobile->contains(u'-')) {
      const QString code = regionFromPhone(mobile).code;
      const auto it = std::find_if(regionList.cbegin(), regionList.cend(),
                                   [&code](const providers::NationCodeListElement& r) { return r.code == code; });
      if (it != regionList.cend()) {
        region = *it;
      } else if (code != region.code) {
        phoneNum = QString();
      }
    }
    async::spawn(checkLogin());
  } else {
    loginStatus = Status::qrCodeUnLogin;
    fetchQrCode();
  }
}

void LoginViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  stopPolling();
  _countDownTimer.stop();
  dropLogin();
  ViewModelNotifier::dispose();
}

bool LoginViewModel::showsQrLogin() const {
  if (_disposed || !UserManager::shared().showLoginPage()) return false;
  const Status s = *loginStatus;
  return s == Status::qrCodeUnLogin || s == Status::qrCodeScanSuccess || s == Status::qrCodeLoginIng;
}

// ---- QR login ----

void LoginViewModel::fetchQrCode() {
  // A new fetch supersedes whatever ticket or poll is under way.
  stopPolling();
  const async::Generation::Ticket ticket = _qrGeneration.next();
  _qrToken = app_core::request::CancelToken::create();
  qrCodeStatus = QrCodeStatus::loading;
  async::spawn(fetchQrCodeTask(ticket));
}

QCoro::Task<void> LoginViewModel::fetchQrCodeTask(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<providers::ApiResult<QString>> sent = providers::APIService::getLoginQrCode(_qrToken);
  const providers::ApiResult<QString> answer = co_await std::move(sent);
  if (!alive || !ticket.isCurrent()) co_return;
  if (*loginStatus != Status::qrCodeUnLogin || _disposed) {
    qrCodeStatus = QrCodeStatus::none;
    co_return;
  }
  const QString base = config::Settings::qrCodeLoginUrl();
  if (answer.isFailure() || answer.success().isEmpty() || !base.startsWith(QLatin1String("https://"))) {
    if (answer.isSuccess()) {
      app_core::QORVLog::warning(QStringLiteral("login: no QR code without an https page address"));
    }
    qrCodeStatus = QrCodeStatus::loadFailed;
    loginStatus = Status::qrCodeUnLogin;
    co_return;
  }
  qrCodeContent = answer.success();
  qrCodeUrl = base + QStringLiteral("scan_login.html?confirm=") +
              QString::fromLatin1(QUrl::toPercentEncoding(answer.success()));
  qrCodeStatus = QrCodeStatus::loadSuccess;
  startPolling();
}

void LoginViewModel::startPolling() {
  stopPolling();
  const async::Generation::Ticket ticket = _qrGeneration.next();
  _qrToken = app_core::request::CancelToken::create();
  _pollTimer = _clock->repeating(milliseconds(kPollMs), [this, ticket] {
    if (_pollInFlight || !ticket.isCurrent()) return;
    async::spawn(fetchQrCodeLoginStatus(ticket));
  });
}

void LoginViewModel::stopPolling() {
  _pollTimer.stop();
  _qrGeneration.invalidate();
  if (_qrToken.isValid()) _qrToken.cancel(QStringLiteral("left the QR login"));
  _pollInFlight = false;
}

QCoro::Task<void> LoginViewModel::fetchQrCodeLoginStatus(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  _pollInFlight = true;
  QCoro::Task<QString> query = UserManager::shared().queryQrCodeLoginStatus(*qrCodeContent, _qrToken);
  const QString status = co_await std::move(query);
  const bool current = alive && ticket.isCurrent() && showsQrLogin();
  if (!current) {
    // Dropped: a sign-in it stored must not stay behind the login page.
    if (status == u"LOGIN_SUCCESS" && UserManager::shared().isLogin() && UserManager::shared().showLoginPage()) {
      async::spawn(UserManager::shared().logout());
    }
    co_return;
  }
  _pollInFlight = false;
  if (status == u"NON_SCAN") {
    loginStatus = Status::qrCodeUnLogin;
  } else if (status == u"SCANNED") {
    loginStatus = Status::qrCodeScanSuccess;
  } else if (status == u"LOGIN_IN") {
    loginStatus = Status::qrCodeLoginIng;
  } else if (status == u"LOGIN_SUCCESS") {
    stopPolling();
    if (UserManager::shared().isLogin()) {
      succeed();
    } else {
      // No session came with it: closing now would report a failure as success.
      loginStatus = Status::qrCodeUnLogin;
      fetchQrCode();
    }
  } else if (status == u"LOGIN_FAIL" || status == u"LOGIN_CANCEL") {
    stopPolling();
    loginStatus = Status::qrCodeUnLogin;
    fetchQrCode();
  } else if (status == u"EXPIRED") {
    stopPolling();
    qrCodeStatus = QrCodeStatus::invalid;
  } else if (status == u"NOT_IN_WHITELIST") {
    stopPolling();
    loginStatus = Status::loginFailedNotWhiteList;
  }
  notifyListeners();
}

void LoginViewModel::refreshQrCode() {
  loginStatus = Status::qrCodeUnLogin;
  fetchQrCode();
}

// ---- mode, cancel, success ----

void LoginViewModel::toggleLoginType() {
  stopPolling();
  if (*loginStatus == Status::passwordUnLogin) {
    loginStatus = Status::qrCodeUnLogin;
    fetchQrCode();
  } else {
    qrCodeUrl = QString();
    qrCodeStatus = QrCodeStatus::none;
    loginStatus = Status::passwordUnLogin;
  }
  report(config::statistic::AccountEvent::clickSwitchLoginType());
}

void LoginViewModel::cancelLogin() {
  if (!UserManager::shared().showLoginPage()) return;
  dropLogin();
  if (*loginStatus == Status::passwordLoginIng) {
    loginStatus = Status::passwordUnLogin;
  } else {
    loginStatus = Status::qrCodeUnLogin;
    fetchQrCode();
  }
  async::spawn(UserManager::shared().logout());
  report(config::statistic::AccountEvent::clickCancelLogin());
}

void LoginViewModel::dropLogin() {
  _loginGeneration.invalidate();
  if (_loginToken.isValid()) _loginToken.cancel(QStringLiteral("login cancelled"));
  _loginToken = {};
}

void LoginViewModel::toggleAutoLogin() {
  isAutoLoginNextTime = !*isAutoLoginNextTime;
  report(config::statistic::AccountEvent::clickAutoLogin());
}

void LoginViewModel::succeed() {
  if (const std::shared_ptr<storage::Preferences> prefs = preferences()) {
    (void)prefs->setBool(kAutoLoginKey, *isAutoLoginNextTime);
  }
  if (_services.signedIn) _services.signedIn();
}

QCoro::Task<void> LoginViewModel::checkLogin() {
  const async::Alive alive = async::guard(this);
  const async::Generation::Ticket ticket = _loginGeneration.next();
  _loginToken = app_core::request::CancelToken::create();
  // Both together: the panel shows at least the floor, however fast the answer.
  QCoro::Task<void> floor = async::delay(milliseconds(kCheckLoginFloorMs), *_clock);
  QCoro::Task<core::Result<bool, core::CError>> refreshing = UserManager::shared().refreshUserInfo(_loginToken);
  const core::Result<bool, core::CError> answer = co_await std::move(refreshing);
  co_await std::move(floor);
  if (!alive || !ticket.isCurrent()) co_return;
  _loginToken = {};
  UserManager& users = UserManager::shared();
  if (answer.isSuccess() && answer.success() && users.isLogin()) {
    _services.signedIn ? _services.signedIn() : void();
    if (users.user()) AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
    co_return;
  }
  if (answer.isFailure() && UserManager::isSessionRejection(answer.failure())) {
    // Refused by the broker: only the credentials go; every other setting stays.
    users.cleanSession();
  } else {
    // Not known whether the session is still good: the next start tries again.
    users.forgetSession();
  }
  loginStatus = Status::passwordUnLogin;
}

// ---- SMS form ----

QString LoginViewModel::fullPhoneNum() const { return combineRegionAndPhone(region, *phoneNum); }

bool LoginViewModel::isPhoneComplete() const {
  const QString code = codeDigits(region);
  const qsizetype n = phoneNum->size();
  if (code == u"86") return n >= 11;
  if (code == u"852") return n >= 8;
  return n >= 6;
}

bool LoginViewModel::isPhoneValid() const { return !phoneValidatorByRegion(region)(*phoneNum).has_value(); }

QString LoginViewModel::maskedPhoneNum() const { return maskPhoneNo(*phoneNum); }

void LoginViewModel::setPhoneNum(const QString& digits) {
  phoneNum = digits;
  if (isPhoneValid() || !isPhoneComplete()) {
    errorMsg = QString();
  } else {
    errorMsg = l10n::L10nHelper::l10n().login_userLoginInputHintErr();
  }
  updateLoginEnable();
}

void LoginViewModel::setVerifyCode(const QString& code) {
  verifyCode = code;
  updateLoginEnable();
}

void LoginViewModel::toggleAgreement() {
  isAgreementSelect = !*isAgreementSelect;
  updateLoginEnable();
}

void LoginViewModel::updateLoginEnable() {
  isLoginEnable = !phoneNum->isEmpty() && !verifyCode->isEmpty() && *isAgreementSelect;
}

void LoginViewModel::toggleRegion() { isShowRegion = !*isShowRegion; }

void LoginViewModel::hideRegion() { isShowRegion = false; }

void LoginViewModel::setRegion(const providers::NationCodeListElement& next) {
  if (next.code != region.code) {
    region = next;
    phoneNum = QString();
    verifyCode = QString();
    errorMsg = QString();
    // The registration answer belonged to the other region's number.
    isRegistered = std::nullopt;
    checkedPhoneNum = std::nullopt;
    updateLoginEnable();
  }
  isShowRegion = false;
  notifyListeners();
}

void LoginViewModel::createVerifyCode() {
  if (*countDown >= 1 || _captchaOpen) return;
  report(config::statistic::AccountEvent::clickSendVerifyCode());
  if (!isPhoneComplete() || !isPhoneValid()) {
    errorMsg = l10n::L10nHelper::l10n().login_userLoginInputHintErr();
    return;
  }
  errorMsg = QString();
  if (!_services.showCaptcha) return;
  _captchaOpen = true;
  async::spawn([this]() -> QCoro::Task<void> {
    const async::Alive alive = async::guard(this);
    QCoro::Task<void> shown = _services.showCaptcha(_context, [this, alive](CaptchaValues values) -> QCoro::Task<bool> {
      if (!alive) co_return false;
      QCoro::Task<bool> verifying = verifyCaptchaCode(std::move(values));
      co_return co_await std::move(verifying);
    });
    co_await std::move(shown);
    if (alive) _captchaOpen = false;
  });
}

QCoro::Task<bool> LoginViewModel::verifyCaptchaCode(CaptchaValues values) {
  const async::Alive alive = async::guard(this);
  const QString mobileNo = fullPhoneNum();
  if (!isRegistered->has_value() || checkedPhoneNum.value() != mobileNo) {
    QCoro::Task<providers::ApiResult<bool>> checking = providers::APIService::checkIsRegistered(mobileNo);
    const providers::ApiResult<bool> registered = co_await std::move(checking);
    ui::QORVLoading::dismiss();
    if (!alive) co_return false;
    if (registered.isSuccess()) {
      isRegistered = std::optional<bool>(registered.success());
      checkedPhoneNum = std::optional<QString>(mobileNo);
    } else {
      isRegistered = std::nullopt;
      checkedPhoneNum = std::nullopt;
      co_return false;
    }
  }
  if (!_services.sendSms) co_return false;
  const providers::EventID event = **isRegistered ? providers::EventID::signIn : providers::EventID::signUp;
  QCoro::Task<std::optional<qint64>> sending = _services.sendSms(event, mobileNo, std::move(values));
  const std::optional<qint64> id = co_await std::move(sending);
  if (!alive || !id) co_return false;
  report(config::statistic::ClickEvents::getSmsCode());
  smsCaptchaId = *id;
  isCodeInputEnabled = true;
  if (*id != 0) {
    hasSentCode = true;
    startCountDown(kResendSeconds);
    codeFocusRequests = *codeFocusRequests + 1;
  }
  co_return true;
}

void LoginViewModel::startCountDown(int seconds) {
  countDown = seconds;
  const qint64 end = _clock->monotonicMs() + qint64(seconds) * 1000;
  _countDownTimer = _clock->repeating(milliseconds(1000), [this, end] {
    const qint64 left = (end - _clock->monotonicMs() + 999) / 1000;
    if (left <= 0) {
      _countDownTimer.stop();
      countDown = 0;
      return;
    }
    countDown = int(left);
  });
}

QString LoginViewModel::getVerifyString() const {
  if (*countDown > 0) return QString::number(*countDown) + u's';
  const l10n::L10n l = l10n::L10nHelper::l10n();
  return *hasSentCode ? l.account_refetch_captcha() : l.login_get_sms_code();
}

void LoginViewModel::login() {
  // Guarded from the first press: Enter auto-repeat plus a click sign in once.
  if (!*isLoginEnable || *loginStatus != Status::passwordUnLogin || _loginToken.isValid()) return;
  report(config::statistic::AccountEvent::clickLoginButton());
  loginStatus = Status::passwordLoginIng;
  async::spawn(loginTask(fullPhoneNum(), *verifyCode, *smsCaptchaId));
}

QCoro::Task<void> LoginViewModel::loginTask(QString mobileNo, QString code, qint64 captchaId) {
  const async::Alive alive = async::guard(this);
  const async::Generation::Ticket ticket = _loginGeneration.next();
  _loginToken = app_core::request::CancelToken::create();
  QCoro::Task<void> floor = async::delay(milliseconds(kLoginFloorMs), *_clock);
  QCoro::Task<core::Result<providers::User, core::CError>> sent =
      UserManager::shared().login(std::move(mobileNo), std::move(code), captchaId, _loginToken);
  const core::Result<providers::User, core::CError> answer = co_await std::move(sent);
  co_await std::move(floor);
  if (!alive || !ticket.isCurrent()) {
    // Cancelled, yet signed in by the answer: sign that session out again.
    if (answer.isSuccess() && UserManager::shared().isLogin() && UserManager::shared().showLoginPage()) {
      async::spawn(UserManager::shared().logout());
    }
    co_return;
  }
  _loginToken = {};
  if (answer.isSuccess() && UserManager::shared().isLogin()) {
    // A number without an account was registered by this sign-in.
    if (*isRegistered == std::optional<bool>(false) && checkedPhoneNum.value() == std::optional<QString>(fullPhoneNum())) {
      report(config::statistic::ClickEvents::registerSuc());
    }
    succeed();
    co_return;
  }
  const l10n::L10n l = l10n::L10nHelper::l10n();
  loginStatus = Status::passwordUnLogin;
  if (answer.isSuccess()) {
    errorMsg = l.account_error_sms_code();
    co_return;
  }
  const core::CError& error = answer.failure();
  if (error.type == core::ErrorType::biz) {
    errorMsg = error.msg && !error.msg->isEmpty() ? *error.msg : l.account_error_sms_code();
  } else {
    errorMsg = l.mineTab_accountLoginFailed() + QStringLiteral(", ") + error.msg.value_or(error.toString());
  }
}

void LoginViewModel::openAgreement() {
  using DS = config::DeploymentSettings;
  const bool production = config::Settings::env() == config::Env::prod;
  const QString host = DS::shared().sharedHost(production ? DS::SharedHost::publicWebsite : DS::SharedHost::documentHost);
  const QString url = QStringLiteral("https://") + host +
                      (production ? QStringLiteral("/app-download/docs/user_agreement.html")
                                  : QStringLiteral("/static/docs/user_agreement.html"));
  report(config::statistic::AccountEvent::clickUserPolicy());
  if (!_services.openUrl || !_services.openUrl(url)) {
    if (_services.errorToast) _services.errorToast(QStringLiteral("无法加载链接"));
  }
}

}  // namespace qorvi::module::main
