#include "app/core/utils/request/relogin_handler.h"

#include "app/config/deployment_settings.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/utils/string_util.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <array>
#include <map>

namespace qorvi::core {

namespace {

using app_core::QORVLog;

ReloginHost& hostStore() {
  static ReloginHost host;
  return host;
}

const ReloginHost& host() { return hostStore(); }

bool& dialogShowing() {
  static bool showing = false;
  return showing;
}

const std::map<QString, QString>& fallbackTexts() {
  static const std::map<QString, QString> texts = {
      {QStringLiteral("disconnect_relogin_title"), QStringLiteral("系统连接中断")},
      {QStringLiteral("disconnect_relogin_titleDesc"), QStringLiteral("系统连接中断，请尝试重新登录")},
      {QStringLiteral("disconnect_relogin_desc1"), QStringLiteral("可能存在以下原因：")},
      {QStringLiteral("disconnect_relogin_desc2"), QStringLiteral("1. 网络线路中断")},
      {QStringLiteral("disconnect_relogin_desc3"), QStringLiteral("2. 账户在其他地方被重复登录")},
      {QStringLiteral("disconnect_relogin_desc4"), QStringLiteral("3. 网络IP地址已变更")},
      {QStringLiteral("disconnect_relogin_desc5"), QStringLiteral("如系统连接中断情况持续发生")},
      {QStringLiteral("disconnect_relogin_desc6"), QStringLiteral("请致电客服")},
      {QStringLiteral("disconnect_relogin_submit"), QStringLiteral("我知道了")},
      {QStringLiteral("internet_account_kickout_tip_1"),
       QStringLiteral("您的互联网账号已经在其他设备登录，如不是您本人操作，请确认短信验证码没有泄露。")},
      {QStringLiteral("internet_account_logout_tips"), QStringLiteral("您的互联网账号已退出。")},
      {QStringLiteral("trade_session_kickout_by_mobile"), QStringLiteral("您的交易账号已经在移动端登录。")},
      {QStringLiteral("trade_session_kickout_by_pc"), QStringLiteral("您的交易账号已经在桌面端登录。")},
      {QStringLiteral("trade_session_kickout_by_web"), QStringLiteral("您的交易账号已经在web端登录。")},
      {QStringLiteral("trade_session_kickout_unbind"),
       QStringLiteral("您的交易账号被解绑，如不是您本人操作，请重置密码。")},
      {QStringLiteral("tradeSessionKickOutTips"),
       QStringLiteral("您的交易账号已在其他端登录，当前登录已被强制退出。")},
      {QStringLiteral("hotKeyAlert_ensure"), QStringLiteral("确认")},
  };
  return texts;
}

bool gateOpen() {
  const ReloginHost& h = host();
  const bool context = h.hasNavigatorContext ? h.hasNavigatorContext()
                                             : controller::globalNavigatorKey().currentState() != nullptr;
  const bool loginPage = h.showLoginPage && h.showLoginPage();
  return context && !dialogShowing() && !loginPage;
}

bool isMain() { return host().inMainWindow ? host().inMainWindow() : window::inMainWindow(); }

QCoro::Task<void> closeAllSubWindows() {
  try {
    QCoro::Task<void> closing =
        host().closeAllSubWindow ? host().closeAllSubWindow() : window::WindowManager::closeAllSubWindow();
    co_await std::move(closing);
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("closing the sub-windows failed: ") + QString::fromUtf8(e.what()));
  }
}

// "Closing the window": a sub-window closes itself; the main window stays.
void closeWindow() {
  if (isMain()) {
    return;
  }
  async::spawn([]() -> QCoro::Task<void> {
    QCoro::Task<void> closing =
        host().closeCurrentWindow ? host().closeCurrentWindow() : window::WindowManager::closeCurrentWindow();
    co_await std::move(closing);
  });
}

// Shows a dialog the gate has let through; clears the flag however it ends.
QCoro::Task<ReloginDialogClose> present(ReloginDialogSpec spec) {
  ReloginDialogClose how = ReloginDialogClose::dismissed;
  try {
    if (host().showDialog) {
      QCoro::Task<ReloginDialogClose> shown = host().showDialog(std::move(spec));
      how = co_await std::move(shown);
    }
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("the re-login dialog failed: ") + QString::fromUtf8(e.what()));
  }
  dialogShowing() = false;
  co_return how;
}

void dismissOverlay() {
  if (host().dismissOverlay) host().dismissOverlay();
}

// Runs a step of a clean-up; a failure is logged and the next step still runs.
QCoro::Task<void> step(const char* name, std::function<QCoro::Task<void>()> fn) {
  if (!fn) co_return;
  try {
    QCoro::Task<void> running = fn();
    co_await std::move(running);
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("clean-up step %1 failed: %2").arg(QLatin1String(name), QString::fromUtf8(e.what())));
  }
}

void syncStep(const char* name, const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("clean-up step %1 failed: %2").arg(QLatin1String(name), QString::fromUtf8(e.what())));
  }
}

// Layout, biometric keys, accounts, user, event.
QCoro::Task<void> userCleanUp() {
  QCoro::Task<void> layout = step("layout", host().setWindowUnLogin);
  co_await std::move(layout);
  QCoro::Task<void> biometric = step("biometric", host().clearAllBiometric);
  co_await std::move(biometric);
  syncStep("accounts", host().clearAllAccountLoginInfo);
  syncStep("user", host().cleanSession);
  AppUtils::instance().eventBus().fire(events::UserSessionInvalidEvent{});
}

// Biometric keys, accounts, user, layout; no event.
QCoro::Task<void> kickedOutCleanUp() {
  QCoro::Task<void> biometric = step("biometric", host().clearAllBiometric);
  co_await std::move(biometric);
  syncStep("accounts", host().clearAllAccountLoginInfo);
  syncStep("user", host().cleanSession);
  QCoro::Task<void> layout = step("layout", host().setWindowUnLogin);
  co_await std::move(layout);
}

// A clean-up that runs once however many ways ask for it; a later ask waits
// for the first run to finish.
class Once final {
public:
  explicit Once(std::function<QCoro::Task<void>()> fn) : _fn(std::move(fn)) {}

  QCoro::Task<void> run() {
    if (_done.has_value()) {
      const async::SharedFuture<void> done = _done->future();
      co_await done;
      co_return;
    }
    _done.emplace();
    const async::Completer<void> done = *_done;
    QCoro::Task<void> running = _fn();
    co_await std::move(running);
    done.complete();
  }

  // For the dialogs' callbacks, which cannot wait.
  std::function<void()> callback(const std::shared_ptr<Once>& self) {
    return [self] { async::spawn(self->run()); };
  }

private:
  std::function<QCoro::Task<void>()> _fn;
  std::optional<async::Completer<void>> _done;
};

void handleSessionInvalid(const QString& accountNo) {
  syncStep("account", [accountNo] {
    if (host().handleSessionInvalid) host().handleSessionInvalid(accountNo);
  });
}

void startFetchAccounts() {
  if (host().fetchAccounts) {
    async::spawn(step("fetch accounts", host().fetchAccounts));
  }
}

constexpr std::array<const char*, 3> kUserCodes = {"20010", "20012", "20013"};

bool isUserCode(const QString& code) {
  for (const char* c : kUserCodes) {
    if (code == QLatin1String(c)) return true;
  }
  return false;
}

}  // namespace

// ---- TradeKickOutType -----------------------------------------------------

TradeKickOutType TradeKickOutTypeExt::fromValue(const QString& subCode) {
  if (subCode == u"1") return TradeKickOutType::mobile;
  if (subCode == u"2") return TradeKickOutType::pc;
  if (subCode == u"3") return TradeKickOutType::web;
  if (subCode == u"4") return TradeKickOutType::unbind;
  return TradeKickOutType::unknown;
}

QString TradeKickOutTypeExt::toString(TradeKickOutType type) {
  switch (type) {
    case TradeKickOutType::pc: return QStringLiteral("TradeKickOutType.pc");
    case TradeKickOutType::web: return QStringLiteral("TradeKickOutType.web");
    case TradeKickOutType::mobile: return QStringLiteral("TradeKickOutType.mobile");
    case TradeKickOutType::unbind: return QStringLiteral("TradeKickOutType.unbind");
    case TradeKickOutType::unknown: break;
  }
  return QStringLiteral("TradeKickOutType.unknown");
}

QString TradeKickOutTypeExt::textKey(TradeKickOutType type) {
  switch (type) {
    case TradeKickOutType::mobile: return QStringLiteral("trade_session_kickout_by_mobile");
    case TradeKickOutType::pc: return QStringLiteral("trade_session_kickout_by_pc");
    case TradeKickOutType::web: return QStringLiteral("trade_session_kickout_by_web");
    case TradeKickOutType::unbind: return QStringLiteral("trade_session_kickout_unbind");
    case TradeKickOutType::unknown: break;
  }
  return QStringLiteral("tradeSessionKickOutTips");
}

// ---- ReloginHost ----------------------------------------------------------

void ReloginHost::install(ReloginHost h) { hostStore() = std::move(h); }

const ReloginHost& ReloginHost::installed() { return hostStore(); }

// ---- ReloginHandler -------------------------------------------------------

bool ReloginHandler::reloginDialogShowing() { return dialogShowing(); }

void ReloginHandler::resetForTesting() { dialogShowing() = false; }

QString ReloginHandler::text(const QString& key) {
  if (host().text) {
    const QString t = host().text(key);
    if (!t.isEmpty()) return t;
  }
  const auto it = fallbackTexts().find(key);
  return it == fallbackTexts().end() ? key : it->second;
}

QCoro::Task<bool> ReloginHandler::showDisconnectRelogin() {
  if (!gateOpen()) {
    co_return false;
  }
  dialogShowing() = true;
  QCoro::Task<void> settle = async::delay(std::chrono::milliseconds(50));
  co_await std::move(settle);
  if (host().overlayShowing && host().overlayShowing()) {
    QCoro::Task<void> overlay = async::delay(std::chrono::seconds(2));
    co_await std::move(overlay);
  }
  dismissOverlay();
  ReloginDialogSpec spec;
  spec.kind = ReloginDialogKind::disconnect;
  spec.typeNone = true;
  spec.glyph = kDisconnectGlyph;
  spec.boldTitle = true;
  spec.title = text(QStringLiteral("disconnect_relogin_title"));
  const QString phone = config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::customerServicePhone);
  spec.content = {text(QStringLiteral("disconnect_relogin_titleDesc")), text(QStringLiteral("disconnect_relogin_desc1")),
                  text(QStringLiteral("disconnect_relogin_desc2")),     text(QStringLiteral("disconnect_relogin_desc3")),
                  text(QStringLiteral("disconnect_relogin_desc4")),     text(QStringLiteral("disconnect_relogin_desc5")),
                  text(QStringLiteral("disconnect_relogin_desc6")) + QLatin1Char(' ') + phone};
  spec.buttonText = text(QStringLiteral("disconnect_relogin_submit"));
  spec.darkBarrier = true;
  QCoro::Task<ReloginDialogClose> shown = present(std::move(spec));
  const ReloginDialogClose how = co_await std::move(shown);
  if (how == ReloginDialogClose::button) {
    closeWindow();
  }
  co_return true;
}

QCoro::Task<bool> ReloginHandler::showUserSessionKickOutReLogin(std::function<void()> callback,
                                                                std::optional<QString> message) {
  if (!gateOpen()) {
    if (host().showLoginPage && host().showLoginPage() && callback) {
      callback();
    }
    co_return false;
  }
  dialogShowing() = true;
  ReloginDialogSpec spec;
  spec.kind = ReloginDialogKind::userKickOut;
  spec.title = message && !message->isEmpty() ? *message : text(QStringLiteral("internet_account_kickout_tip_1"));
  spec.buttonText = text(QStringLiteral("hotKeyAlert_ensure"));
  spec.darkBarrier = true;
  dismissOverlay();
  QCoro::Task<ReloginDialogClose> shown = present(std::move(spec));
  const ReloginDialogClose how = co_await std::move(shown);
  if (how == ReloginDialogClose::button) {
    closeWindow();
  }
  if (callback) callback();
  co_return true;
}

QCoro::Task<bool> ReloginHandler::showUserLogoutDialog(std::optional<QString> message, std::function<void()> callback) {
  if (!gateOpen()) {
    co_return false;
  }
  dialogShowing() = true;
  ReloginDialogSpec spec;
  spec.kind = ReloginDialogKind::userLogout;
  spec.title = message ? *message : text(QStringLiteral("internet_account_logout_tips"));
  spec.buttonText = text(QStringLiteral("hotKeyAlert_ensure"));
  spec.darkBarrier = true;
  spec.onButtonBeforeClose = callback;
  dismissOverlay();
  QCoro::Task<ReloginDialogClose> shown = present(std::move(spec));
  const ReloginDialogClose how = co_await std::move(shown);
  if (how == ReloginDialogClose::button) {
    closeWindow();
  } else if (callback) {
    callback();
  }
  co_return true;
}

QCoro::Task<bool> ReloginHandler::showTradeSessionKickOutReLogin(TradeKickOutType type) {
  if (!gateOpen()) {
    co_return false;
  }
  dialogShowing() = true;
  ReloginDialogSpec spec;
  spec.kind = ReloginDialogKind::tradeKickOut;
  spec.title = text(TradeKickOutTypeExt::textKey(type));
  spec.buttonText = text(QStringLiteral("hotKeyAlert_ensure"));
  QCoro::Task<ReloginDialogClose> shown = present(std::move(spec));
  const ReloginDialogClose how = co_await std::move(shown);
  if (how == ReloginDialogClose::button) {
    closeWindow();
  }
  co_return true;
}

// ---- SessionCodeHandlers --------------------------------------------------

QString SessionCodeHandlers::subCodeOf(const RespData& envelope) {
  const std::optional<Json> message = StringUtil::safeConvertToJson(envelope.msg.value_or(QString()));
  if (!message || !message->is_object()) {
    return QString();
  }
  return asString(*message, "subCode");
}

QString SessionCodeHandlers::accountNoOf(const RespData& envelope) {
  if (!envelope.result || !envelope.result->is_object()) {
    return QString();
  }
  return asString(*envelope.result, "accountNo");
}

QCoro::Task<void> SessionCodeHandlers::_handleUserSessionInvalid() {
  async::spawn(closeAllSubWindows());
  auto cleanUp = std::make_shared<Once>(&userCleanUp);
  if (BrokerRequest::userSessionConfirmed()) {
    QCoro::Task<bool> shown = ReloginHandler::showDisconnectRelogin();
    co_await std::move(shown);
  }
  QCoro::Task<void> cleaned = cleanUp->run();
  co_await std::move(cleaned);
}

QCoro::Task<void> SessionCodeHandlers::_handleUserLogoutOnMobile(RespData envelope) {
  async::spawn(closeAllSubWindows());
  auto cleanUp = std::make_shared<Once>(&userCleanUp);
  QCoro::Task<bool> shown = ReloginHandler::showUserLogoutDialog(envelope.msg, cleanUp->callback(cleanUp));
  co_await std::move(shown);
  // Skipped or closed: the session is gone on the server either way.
  QCoro::Task<void> cleaned = cleanUp->run();
  co_await std::move(cleaned);
}

QCoro::Task<void> SessionCodeHandlers::_handleUserSessionKickedOut(RespData envelope) {
  async::spawn(closeAllSubWindows());
  auto cleanUp = std::make_shared<Once>(&kickedOutCleanUp);
  QCoro::Task<bool> shown = ReloginHandler::showUserSessionKickOutReLogin(cleanUp->callback(cleanUp), envelope.msg);
  co_await std::move(shown);
  QCoro::Task<void> cleaned = cleanUp->run();
  co_await std::move(cleaned);
}

QCoro::Task<void> SessionCodeHandlers::_handleTradeSessionTimeout(RespData envelope) {
  handleSessionInvalid(accountNoOf(envelope));
  co_return;
}

QCoro::Task<void> SessionCodeHandlers::_handleTradeSessionInvalid(RespData envelope) {
  startFetchAccounts();
  handleSessionInvalid(accountNoOf(envelope));
  const TradeKickOutType type = TradeKickOutTypeExt::fromValue(subCodeOf(envelope));
  QCoro::Task<bool> shown = type == TradeKickOutType::unbind ? ReloginHandler::showTradeSessionKickOutReLogin(type)
                                                              : ReloginHandler::showDisconnectRelogin();
  co_await std::move(shown);
}

QCoro::Task<void> SessionCodeHandlers::_handleTradeSessionKickedOut(std::optional<QString> accountNo,
                                                                    RespData envelope) {
  startFetchAccounts();
  if (accountNo && !accountNo->isEmpty() && host().clearBiometricInfo) {
    const QString account = *accountNo;
    QCoro::Task<void> cleared = step("biometric", [account] { return host().clearBiometricInfo(account); });
    co_await std::move(cleared);
  }
  QString target = accountNoOf(envelope);
  if (target.isEmpty()) target = accountNo.value_or(QString());
  handleSessionInvalid(target);
  const TradeKickOutType type = TradeKickOutTypeExt::fromValue(subCodeOf(envelope));
  QCoro::Task<bool> shown = ReloginHandler::showTradeSessionKickOutReLogin(type);
  co_await std::move(shown);
}

QCoro::Task<void> SessionCodeHandlers::handle(QString code, RespData envelope, std::optional<QString> accountNo,
                                              std::optional<QString> userSessionTag) {
  if (isUserCode(code) && !isMain()) {
    // The main window owns the user: it runs the handler, dialog included.
    Json data = Json::object();
    data["code"] = json::str(code);
    data["envelope"] = envelope.toJson();
    if (userSessionTag) data["userSessionTag"] = json::str(*userSessionTag);
    window::WMethod call{kRelayMethod, RequestInMain::kGroup,
                         json::str(QString::fromStdString(json::dump(data)))};
    try {
      QCoro::Task<Json> relayed = window::WindowManager::instance().invokeMethod(std::move(call));
      co_await std::move(relayed);
    } catch (const std::exception& e) {
      QORVLog::warning(QStringLiteral("handing session code %1 to the main window failed: %2")
                           .arg(code, QString::fromUtf8(e.what())));
    }
    co_return;
  }
  if (isUserCode(code) && userSessionTag) {
    const std::optional<QString> current = currentUserSessionTag();
    if (current && (userSessionTag->isEmpty() || *userSessionTag != *current)) {
      QORVLog::info(QStringLiteral("session code %1 for a session no longer current: ignored").arg(code));
      co_return;
    }
  }
  std::optional<QCoro::Task<void>> handled;
  if (code == u"20010") {
    handled.emplace(_handleUserSessionInvalid());
  } else if (code == u"20013") {
    handled.emplace(_handleUserLogoutOnMobile(std::move(envelope)));
  } else if (code == u"20012") {
    handled.emplace(_handleUserSessionKickedOut(std::move(envelope)));
  } else if (code == u"50021") {
    handled.emplace(_handleTradeSessionTimeout(std::move(envelope)));
  } else if (code == u"50000") {
    handled.emplace(_handleTradeSessionInvalid(std::move(envelope)));
  } else if (code == u"50001") {
    handled.emplace(_handleTradeSessionKickedOut(std::move(accountNo), std::move(envelope)));
  }
  if (handled) {
    co_await std::move(*handled);
  }
}

void SessionCodeHandlers::dispatch(const QString& code, const RespData& envelope,
                                   const std::optional<QString>& accountNo,
                                   const std::optional<QString>& userSessionTag) {
  async::spawn(handle(code, envelope, accountNo, userSessionTag));
}

void SessionCodeHandlers::registerRelay() {
  RequestInMain::_handlers()[kRelayMethod] = [](Json map) -> QCoro::Task<Json> {
    const QString code = asString(map, "code");
    // Only the user-session codes cross windows; anything else a sub-window
    // sends is ignored.
    if (!isUserCode(code)) {
      co_return Json(nullptr);
    }
    RespData envelope;
    if (const auto it = map.find("envelope"); it != map.end() && it->is_object()) {
      if (auto decoded = RespData::fromJson(*it); decoded.isSuccess()) {
        envelope = decoded.success();
      }
    }
    envelope.code = code;
    std::optional<QString> tag;
    if (const auto it = map.find("userSessionTag"); it != map.end() && it->is_string()) tag = json::qstr(*it);
    // Answered at once; the handler goes on with its dialog.
    dispatch(code, envelope, std::nullopt, tag);
    co_return Json::object();
  };
}

}  // namespace qorvi::core
