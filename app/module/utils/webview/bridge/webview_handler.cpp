#include "app/module/utils/webview/bridge/webview_handler.h"

#include "app/config/statistic/event_description.h"
#include "app/module/utils/webview/bridge/bridge_call.h"
#include "app/module/utils/webview/bridge/bridge_report.h"
#include "error_guard/error_guard.h"
#include "safe_convert/element_converters.h"

#include <map>

namespace qorvi::webview {

namespace {

struct Table {
  std::map<QString, JavaScriptHandler> handlers;
  bool applied = false;
};

Table& table() {
  static Table t;
  return t;
}

void refuse(const QString& message) {
  ErrorGuard::instance().reportMessage(QStringLiteral("BridgeRegistrationError"), message);
}

// One call inside the frame. A free coroutine with everything by value: the
// wrapper that starts it may go with its controller while the call waits.
QCoro::Task<Json> framedCall(JavaScriptHandler handler, QString name, QWidget* context,
                             std::shared_ptr<CefWebViewController> controller, Json params) {
  const QString callId = newBridgeCallId();
  const QString source = controller && controller->initialUrl() ? *controller->initialUrl() : QString();
  const QString payload = config::statistic::desc::plainText(params);
  QString failure;
  try {
    QCoro::Task<Json> running = handler(context, controller, params);
    Json reply = co_await std::move(running);
    const BridgeOutcome outcome = bridgeOutcomeOf(reply);
    bridgeReport(callId, name, payload, QString::fromUtf8(kCallDone) + outcome.message, source, outcome.status);
    co_return reply;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failure = QStringLiteral("unknown error");
  }
  bridgeReport(callId, name, payload, QString::fromUtf8(kCallFailed) + failure, source, QStringLiteral("-1"));
  co_return Json();
}

const Json& item(const Json& params, std::size_t index) {
  if (!params.is_array() || index >= params.size()) {
    throw BridgeParameterError("parameter " + std::to_string(index) + " is missing");
  }
  return params.at(index);
}

[[noreturn]] void wrongKind(std::size_t index, const char* kind) {
  throw BridgeParameterError("parameter " + std::to_string(index) + " is not " + kind);
}

}  // namespace

const QStringList& JsHandlers::names() {
  static const QStringList kNames{
      QStringLiteral("request_permission"),   QStringLiteral("userSession"),
      QStringLiteral("userInfo"),             QStringLiteral("tradeSession"),
      QStringLiteral("tradeInfo"),            QStringLiteral("deviceCode"),
      QStringLiteral("deviceInfo"),           QStringLiteral("popToRoot"),
      QStringLiteral("push"),                 QStringLiteral("login"),
      QStringLiteral("log"),                  QStringLiteral("toast_message"),
      QStringLiteral("open_webview"),         QStringLiteral("open_url"),
      QStringLiteral("theme_mode"),           QStringLiteral("lang_mode"),
      QStringLiteral("raise_color_reverse"),  QStringLiteral("close_web_view"),
      QStringLiteral("is_favorite"),          QStringLiteral("toggle_favorite"),
      QStringLiteral("preview_excel"),        QStringLiteral("preview_pdf"),
      QStringLiteral("stock_detail"),         QStringLiteral("quote_permission_update"),
      QStringLiteral("open_independent_webview"), QStringLiteral("closeWebviewByTag"),
      QStringLiteral("trade_login"),          QStringLiteral("openDeskOrders"),
      QStringLiteral("openDeskPositions"),    QStringLiteral("openFundDrawerWebview"),
      QStringLiteral("redirect2Crpq"),        QStringLiteral("updateAccountCurrency"),
      QStringLiteral("toFundQuotePage"),      QStringLiteral("updateSelectAsset"),
      QStringLiteral("request"),              QStringLiteral("fundPurchase"),
      QStringLiteral("fundRedeem"),           QStringLiteral("postWebViewMessageEvent"),
      QStringLiteral("openContextMenu"),      QStringLiteral("focus_transform"),
      QStringLiteral("exportFileFromServer"), QStringLiteral("downloadFileFromServer"),
      QStringLiteral("open_token"),           QStringLiteral("check_openToken"),
      QStringLiteral("file_save"),
  };
  return kNames;
}

bool JsHandlers::registerHandler(const QString& name, JavaScriptHandler handler) {
  Table& t = table();
  if (t.applied) {
    refuse(QStringLiteral("bridge command \"%1\" registered after the table was applied").arg(name));
    return false;
  }
  if (!names().contains(name)) {
    refuse(QStringLiteral("\"%1\" is no bridge command").arg(name));
    return false;
  }
  if (!handler || t.handlers.contains(name)) {
    refuse(QStringLiteral("bridge command \"%1\" registered twice or without a handler").arg(name));
    return false;
  }
  t.handlers.emplace(name, std::move(handler));
  return true;
}

bool JsHandlers::isRegistered(const QString& name) { return table().handlers.contains(name); }

JavaScriptHandler JsHandlers::handlerOf(const QString& name) {
  const auto it = table().handlers.find(name);
  return it == table().handlers.end() ? JavaScriptHandler() : it->second;
}

bool JsHandlers::isApplied() { return table().applied; }

void JsHandlers::resetForTest() { table() = Table{}; }

void applyJsHandlers(const std::shared_ptr<CefWebViewController>& controller) {
  if (!controller) return;
  Table& t = table();
  t.applied = true;
  for (const QString& name : JsHandlers::names()) {
    const auto it = t.handlers.find(name);
    if (it != t.handlers.end()) registerJavaScriptHandler(controller, it->second, name);
  }
}

void registerJavaScriptHandler(const std::shared_ptr<CefWebViewController>& controller, JavaScriptHandler handler,
                               const QString& name) {
  if (!controller || !handler) return;
  controller->addJavaScripHandler(
      name, [handler = std::move(handler), name](QWidget* context, std::shared_ptr<CefWebViewController> c,
                                                 Json params) -> QCoro::Task<Json> {
        return framedCall(handler, name, context, std::move(c), std::move(params));
      });
}

Json bridgeStatusReply(int status, const QString& message, const Json& data) {
  Json reply = Json::object();
  reply["status"] = status;
  reply["message"] = message.toStdString();
  if (!data.is_null()) reply["data"] = data;
  return reply;
}

QString bridgeStringParam(const Json& params, std::size_t index) {
  const Json& v = item(params, index);
  if (!v.is_string()) wrongKind(index, "a text");
  return QString::fromStdString(v.get<std::string>());
}

qint64 bridgeIntParam(const Json& params, std::size_t index) {
  const Json& v = item(params, index);
  const auto n = safe_convert::jsonInteger(v);
  if (!n) wrongKind(index, "a whole number");
  return *n;
}

bool bridgeBoolParam(const Json& params, std::size_t index) {
  const Json& v = item(params, index);
  if (!v.is_boolean()) wrongKind(index, "a truth value");
  return v.get<bool>();
}

const Json& bridgeObjectParam(const Json& params, std::size_t index) {
  const Json& v = item(params, index);
  if (!v.is_object()) wrongKind(index, "a map");
  return v;
}

std::optional<QString> bridgeOptionalString(const Json& params, std::size_t index) {
  if (!params.is_array() || index >= params.size()) return std::nullopt;
  return safe_convert::stringNullableConvert(params.at(index));
}

std::optional<qint64> bridgeOptionalInt(const Json& params, std::size_t index) {
  if (!params.is_array() || index >= params.size()) return std::nullopt;
  return safe_convert::intNullableConvert(params.at(index));
}

std::optional<bool> bridgeOptionalBool(const Json& params, std::size_t index) {
  if (!params.is_array() || index >= params.size()) return std::nullopt;
  return safe_convert::boolNullableConvert(params.at(index));
}

}  // namespace qorvi::webview
