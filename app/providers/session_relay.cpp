#include "app/providers/session_relay.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/window/multi_window_channel.h"
#include "app/core/window/window_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "utils/enum_support.h"

namespace qorvi::providers::session_relay {

namespace {

using core::CError;
using app_core::request::Delivery;

QString textAt(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it != map.end() && it->is_string() ? json::qstr(*it) : QString();
}

qint64 integerAt(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it != map.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

std::string_view deliveryName(Delivery d) {
  switch (d) {
    case Delivery::notSent: return "notSent";
    case Delivery::answered: return "answered";
    case Delivery::unknown: break;
  }
  return "unknown";
}

Delivery deliveryFrom(const Json& value) {
  if (!value.is_string()) return Delivery::unknown;
  const std::string& name = value.get_ref<const std::string&>();
  return name == "notSent" ? Delivery::notSent : name == "answered" ? Delivery::answered : Delivery::unknown;
}

std::optional<QString> optionalText(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return json::qstr(*it);
}

template <class T, class F>
Json answerOf(const core::Result<T, CError>& result, F value) {
  return result.isSuccess() ? success(value(result.success())) : failure(result.failure());
}

// The new state reaches the asking window before the answer does.
QCoro::Task<void> shareState() {
  QCoro::Task<void> users = UserManager::shared().shareData();
  co_await std::move(users);
  QCoro::Task<void> accounts = AccountManager::shared().shareData();
  co_await std::move(accounts);
}

}  // namespace

Json success(Json value) { return Json{{"ok", true}, {"value", std::move(value)}}; }

Json failure(const CError& error) {
  Json e = error.toJson();
  e["errType"] = error.errType ? json::str(*error.errType) : Json(nullptr);
  e["delivery"] = std::string(deliveryName(error.delivery));
  return Json{{"ok", false}, {"error", std::move(e)}};
}

bool isSuccess(const Json& answer) {
  return answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean() && answer["ok"].get<bool>();
}

const Json& valueOf(const Json& answer) {
  static const Json none;
  const auto it = answer.is_object() ? answer.find("value") : answer.end();
  return answer.is_object() && it != answer.end() ? *it : none;
}

CError errorOf(const Json& answer) {
  CError error{.type = core::ErrorType::unknown, .msg = core::brokerText(QStringLiteral("marketTab_unknown_abnormal"))};
  if (!answer.is_object() || !answer.contains("error") || !answer["error"].is_object()) return error;
  const Json& e = answer["error"];
  const QString type = textAt(e, "type").section(u'.', -1);
  if (const auto kind = utils::enumByName<core::ErrorType>(type.toStdString())) error.type = *kind;
  error.code = optionalText(e, "code");
  error.msg = optionalText(e, "msg");
  error.errType = optionalText(e, "errType");
  error.delivery = deliveryFrom(e.value("delivery", Json()));
  return error;
}

QCoro::Task<Json> ask(QString method, Json arguments) {
  window::WMethod call{std::move(method), core::RequestInMain::kGroup,
                       json::str(QString::fromStdString(json::dump(arguments)))};
  try {
    // Bounded by the main window's own request time-outs.
    QCoro::Task<Json> asked = window::WindowManager::instance().invokeMethodUntilAnswered(std::move(call));
    Json answer = co_await std::move(asked);
    co_return answer;
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("handing a sign-in to the main window failed: ") +
                               QString::fromUtf8(e.what()));
  }
  co_return failure(CError{.type = core::ErrorType::unknown,
                           .msg = core::brokerText(QStringLiteral("marketTab_unknown_abnormal")),
                           .delivery = Delivery::unknown});
}

void registerInMainWindow() {
  auto& handlers = core::RequestInMain::_handlers();
  handlers[QString::fromLatin1(kUserLogin)] = [](Json a) -> QCoro::Task<Json> {
    QCoro::Task<core::Result<User, CError>> signing =
        UserManager::shared().login(textAt(a, "mobileNo"), textAt(a, "smsCaptcha"), integerAt(a, "smsCaptchaId"));
    const core::Result<User, CError> result = co_await std::move(signing);
    QCoro::Task<void> shared = shareState();
    co_await std::move(shared);
    co_return answerOf(result, [](const User& u) { return u.withoutCredentials().toJson(); });
  };
  handlers[QString::fromLatin1(kQrLoginStatus)] = [](Json a) -> QCoro::Task<Json> {
    QCoro::Task<QString> querying = UserManager::shared().queryQrCodeLoginStatus(textAt(a, "device"));
    const QString status = co_await std::move(querying);
    QCoro::Task<void> shared = shareState();
    co_await std::move(shared);
    co_return success(json::str(status));
  };
  handlers[QString::fromLatin1(kBindAccount)] = [](Json a) -> QCoro::Task<Json> {
    QCoro::Task<core::Result<Account, CError>> binding = AccountManager::shared().bindInMainWindow(
        textAt(a, "accountNo"), textAt(a, "signInCacheId"), textAt(a, "smsCaptcha"), integerAt(a, "smsCaptchaId"));
    const core::Result<Account, CError> result = co_await std::move(binding);
    QCoro::Task<void> shared = shareState();
    co_await std::move(shared);
    co_return answerOf(result, [](const Account& account) { return account.withoutCredentials().toJson(); });
  };
}

}  // namespace qorvi::providers::session_relay
