// The bridge command table: the 45 commands broker pages may call, in the
// order every browser registers them. Each command's owner registers its
// handler at engine start (the composition root); a name outside the table, a
// second registration or one after the table was first applied is reported to
// the error guard and ignored. An unregistered name answers "Not Implemented".
//
// Every registered handler runs inside the call frame: a call id, the
// calling controller's initial URL as source, one usage record per call
// ("Bridge 调用完成: " or "Bridge 调用异常：") and null for a handler that throws.
#pragma once

#include "json/json.h"
#include "webview/cef_web_view_controller.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace qorvi::webview {

class JsHandlers final {
public:
  // The table's names, in table order.
  [[nodiscard]] static const QStringList& names();
  // Registers the handler of one command; false (and reported) when refused.
  static bool registerHandler(const QString& name, JavaScriptHandler handler);
  [[nodiscard]] static bool isRegistered(const QString& name);
  // The handler as registered, outside the call frame; null when none.
  [[nodiscard]] static JavaScriptHandler handlerOf(const QString& name);
  // Whether applyJsHandlers ran in this engine: registration is closed.
  [[nodiscard]] static bool isApplied();
  // Tests only: an empty, open table.
  static void resetForTest();
};

// Registers every registered command, in table order, on `controller`
// (a null controller is ignored). Closes registration.
void applyJsHandlers(const std::shared_ptr<CefWebViewController>& controller);

// Wraps `handler` in the call frame and adds it to `controller` under `name`
// (a later registration of the name replaces it).
void registerJavaScriptHandler(const std::shared_ptr<CefWebViewController>& controller, JavaScriptHandler handler,
                               const QString& name);

// Helpers for handlers.

// {"status": status, "message": message} and, when given, "data".
[[nodiscard]] Json bridgeStatusReply(int status, const QString& message, const Json& data = Json());

// A parameter of the wrong kind or missing: thrown by the readers below so
// that the frame reports "-1" and the page receives null.
class BridgeParameterError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Item `index` of the parameter list; throws BridgeParameterError when the
// list is shorter or the item is not of the kind.
[[nodiscard]] QString bridgeStringParam(const Json& params, std::size_t index);
[[nodiscard]] qint64 bridgeIntParam(const Json& params, std::size_t index);
[[nodiscard]] bool bridgeBoolParam(const Json& params, std::size_t index);
[[nodiscard]] const Json& bridgeObjectParam(const Json& params, std::size_t index);
// Tolerant: the item converted by the house rules, none when missing or not
// convertible (see safe_convert/element_converters.h).
[[nodiscard]] std::optional<QString> bridgeOptionalString(const Json& params, std::size_t index);
[[nodiscard]] std::optional<qint64> bridgeOptionalInt(const Json& params, std::size_t index);
[[nodiscard]] std::optional<bool> bridgeOptionalBool(const Json& params, std::size_t index);

}  // namespace qorvi::webview
