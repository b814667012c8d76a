// The relay of broker requests from sub-windows: a sub-window packs its
// request into the window method "request" of group "request"; the main
// window sends it through its own clients (sessions, signatures, cache) and
// answers with the essentials of the response. No answer of the group hands
// a sub-window a credential: "userSession", "openSession", "tradeSession",
// "secretKey", "tradePrivateKey" and "token" are taken out at any depth, and
// the requests that issue trading credentials ("/account/signIn/v2",
// "/account/bind/v2", "/account/changePwdFirstLogin") are refused: the main
// window runs them from its own trade sign-in dialog.
#pragma once

#include "app/core/window/w_method_group.h"
#include "app_core/request/http_types.h"
#include "expected/expected.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace qorvi::core {

// Where a relayed answer carries the tag of the user session the main window
// sent it with (userSessionTag): in the answer map, then in the sub-window's
// request options' extra map.
inline constexpr char kRelayedUserSessionTagKey[] = "relayedUserSessionTag";


// Why a relayed request failed, and whether the broker may have acted on it.
struct RelayFailure {
  QString message;
  app_core::request::Delivery delivery = app_core::request::Delivery::unknown;
};

using RelayResult = Expected<app_core::request::Response, RelayFailure>;

class RequestInMain final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("request");
  inline static const QString kMethod = QStringLiteral("request");

  // Sub-window side. Waits as long as the main window lives: the main
  // window's own time-outs bound the request.
  static QCoro::Task<RelayResult> request(QString path, std::optional<QString> baseUrl,
                                          std::optional<Json> customHeader, std::optional<Json> data,
                                          std::optional<Json> extra, bool isTradeRequest, QString method,
                                          std::optional<Json> queryParameters);

  // The message a sub-window sends: keys "path", "baseUrl", "method",
  // "params", "extra", "data", "isTradeRequest", "customHeader", in that
  // order.
  [[nodiscard]] static Json message(const QString& path, const std::optional<QString>& baseUrl,
                                    const std::optional<Json>& customHeader, const std::optional<Json>& data,
                                    const std::optional<Json>& extra, bool isTradeRequest, const QString& method,
                                    const std::optional<Json>& queryParameters);

  // Main-window side.
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // Further method names of the group and their handlers.
  using Handler = std::function<QCoro::Task<Json>(Json map)>;
  [[nodiscard]] static std::map<QString, Handler>& _handlers();

  // Registers the group with the main window's method table.
  static void registerGroup();
};

// An answer map: "statusCode", "statusMessage", "data", "headers", "requestOptionsPath".
[[nodiscard]] Json response2Map(const app_core::request::Response& response);
// Back to a response; fails (std::runtime_error) when the map is malformed.
[[nodiscard]] app_core::request::Response map2Response(const Json& map);

}  // namespace qorvi::core
