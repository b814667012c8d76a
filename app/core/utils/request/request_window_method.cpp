#include "app/core/utils/request/request_window_method.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/multi_window_channel.h"
#include "app/core/window/window_manager.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace qorvi::core {

using app_core::request::Delivery;
using app_core::request::HttpErrorKind;
using app_core::request::Response;

namespace {

// A failure of the main window's side names what it knows of delivery in its
// text, so the sub-window can tell "never sent" from "maybe acted on".
constexpr char kDeliveryTag[] = "[delivery:";

QString deliveryName(Delivery d) {
  switch (d) {
    case Delivery::notSent: return QStringLiteral("notSent");
    case Delivery::answered: return QStringLiteral("answered");
    case Delivery::unknown: break;
  }
  return QStringLiteral("unknown");
}

class RelayError final : public std::runtime_error {
public:
  RelayError(Delivery delivery, const QString& message)
      : std::runtime_error((QString::fromLatin1(kDeliveryTag) + deliveryName(delivery) + QStringLiteral("] ") + message)
                               .toStdString()) {}
};

Delivery deliveryFromText(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("\\[delivery:(notSent|answered|unknown)\\]"));
  const auto match = tag.match(text);
  if (!match.hasMatch()) {
    return Delivery::unknown;
  }
  const QString name = match.captured(1);
  return name == u"notSent" ? Delivery::notSent : name == u"answered" ? Delivery::answered : Delivery::unknown;
}

// What a sub-window is never handed, at any depth of any answer: sessions,
// keys and tokens are issued to the main window alone. A null or the shared
// placeholder of a present session stays: neither is a credential.
void stripCredentials(Json& value) {
  static const std::array<std::string_view, 6> kNames = {"userSession", "openSession",    "tradeSession",
                                                          "secretKey",   "tradePrivateKey", "token"};
  static const std::string kPlaceholder = QString(QChar(0x2022)).toStdString();
  if (value.is_array()) {
    for (Json& item : value) stripCredentials(item);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end();) {
    const bool credential = std::find(kNames.begin(), kNames.end(), it.key()) != kNames.end();
    if (credential && !it.value().is_null() && !(it.value().is_string() && it.value().get_ref<const std::string&>() == kPlaceholder)) {
      it = value.erase(it);
      continue;
    }
    stripCredentials(it.value());
    ++it;
  }
}

// Requests that issue or change trading credentials: the main window runs
// them from its own dialog; a sub-window never sends them.
bool issuesCredentials(const QString& path) {
  static const std::array<QLatin1StringView, 3> kPaths = {QLatin1StringView("/account/signIn/v2"),
                                                          QLatin1StringView("/account/bind/v2"),
                                                          QLatin1StringView("/account/changePwdFirstLogin")};
  QString bare = path.section(u'?', 0, 0).section(u'#', 0, 0).trimmed();
  while (bare.size() > 1 && bare.endsWith(u'/')) bare.chop(1);
  while (bare.startsWith(QStringLiteral("//"))) bare.remove(0, 1);
  return std::any_of(kPaths.begin(), kPaths.end(),
                     [&bare](QLatin1StringView p) { return bare.compare(p, Qt::CaseInsensitive) == 0; });
}

std::optional<Json> mapOrNone(const JsonSafeConvert& read, std::string_view key) {
  const Json* v = read.getMapOrNull(key);
  return v && v->is_object() ? std::optional<Json>(*v) : std::nullopt;
}

}  // namespace

Json RequestInMain::message(const QString& path, const std::optional<QString>& baseUrl,
                            const std::optional<Json>& customHeader, const std::optional<Json>& data,
                            const std::optional<Json>& extra, bool isTradeRequest, const QString& method,
                            const std::optional<Json>& queryParameters) {
  Json m = Json::object();
  m["path"] = json::str(path);
  if (baseUrl) {
    m["baseUrl"] = json::str(*baseUrl);
  }
  m["method"] = json::str(method);
  if (queryParameters) {
    m["params"] = *queryParameters;
  }
  if (extra) {
    m["extra"] = *extra;
  }
  m["data"] = data.value_or(Json(nullptr));
  m["isTradeRequest"] = isTradeRequest;
  if (customHeader) {
    m["customHeader"] = *customHeader;
  }
  return m;
}

QCoro::Task<RelayResult> RequestInMain::request(QString path, std::optional<QString> baseUrl,
                                                std::optional<Json> customHeader, std::optional<Json> data,
                                                std::optional<Json> extra, bool isTradeRequest, QString method,
                                                std::optional<Json> queryParameters) {
  const Json body = message(path, baseUrl, customHeader, data,
                            extra ? std::optional<Json>(BrokerRequest::withoutInternalKeys(*extra)) : std::nullopt,
                            isTradeRequest, method, queryParameters);
  window::WMethod call{kMethod, kGroup, json::str(QString::fromStdString(json::dump(body)))};
  Json answer;
  try {
    // No channel time-out: the main window's own deadlines end the request,
    // and giving up earlier would report a failure for a request that may
    // still succeed there.
    QCoro::Task<Json> asked = window::WindowManager::instance().invokeMethodUntilAnswered(std::move(call));
    answer = co_await std::move(asked);
  } catch (const window::WindowCallError& e) {
    const QString code = e.code();
    const QString text = QString::fromUtf8(e.what());
    Delivery delivery = Delivery::unknown;
    if (code == window::WindowCallError::kHandlerError) {
      delivery = deliveryFromText(text);
    } else if (code == window::WindowCallError::kNoSuchWindow || code == window::WindowCallError::kTooLarge) {
      delivery = Delivery::notSent;  // never handed to the main window
    }
    co_return RelayResult(RelayFailure{text, delivery});
  } catch (const std::exception& e) {
    co_return RelayResult(RelayFailure{QString::fromUtf8(e.what()), Delivery::unknown});
  }
  try {
    // A plain copy of the answer, which must be a map.
    const std::optional<Json> copy = json::parse(json::toBytes(answer));
    if (!copy || !copy->is_object()) {
      throw std::runtime_error("the relayed answer is not a map");
    }
    co_return RelayResult(map2Response(*copy));
  } catch (const std::exception& e) {
    // The main window did send it: what the broker did is not known here.
    co_return RelayResult(RelayFailure{QString::fromUtf8(e.what()), Delivery::unknown});
  }
}

QCoro::Task<Json> RequestInMain::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  if (!data.is_string()) {
    throw RelayError(Delivery::notSent, QStringLiteral("the request is not a text"));
  }
  const std::optional<Json> decoded = json::parse(data.get<std::string>());
  if (!decoded || !decoded->is_object()) {
    throw RelayError(Delivery::notSent, QStringLiteral("the request is not a JSON map"));
  }
  const Json& map = *decoded;
  if (name != kMethod) {
    auto& handlers = _handlers();
    const auto it = handlers.find(name);
    if (it == handlers.end()) {
      co_return Json(nullptr);
    }
    QCoro::Task<Json> handled = it->second(map);
    Json answer = co_await std::move(handled);
    stripCredentials(answer);
    co_return answer;
  }
  const JsonSafeConvert read(map);
  const std::optional<QString> path = read.getStringOrNull("path");
  if (!path) {
    throw RelayError(Delivery::notSent, QStringLiteral("path is NULL"));
  }
  if (issuesCredentials(*path)) {
    throw RelayError(Delivery::notSent, QStringLiteral("refused: ") + *path + QStringLiteral(" runs in the main window only"));
  }
  const QString method = read.getString("method", QStringLiteral("post"));
  (void)read.getStringOrNull("baseUrl");  // the client follows isTradeRequest, never a caller's address
  std::optional<Json> params = mapOrNone(read, "params");
  std::optional<Json> extra = mapOrNone(read, "extra");
  std::optional<Json> customHeader = mapOrNone(read, "customHeader");
  std::optional<Json> body;
  if (const auto it = map.find("data"); it != map.end() && !it->is_null()) {
    body = *it;
  }
  const bool isTrade = read.getBool("isTradeRequest", false);
  QCoro::Task<app_core::request::HttpResult> sent =
      BrokerRequest::originRequest(*path, std::move(customHeader), std::move(body), std::move(extra), isTrade, method,
                                   std::move(params), {});
  app_core::request::HttpResult result = co_await std::move(sent);
  if (!result) {
    const auto& error = result.error();
    throw RelayError(brokerDelivery(error), error.toString());
  }
  Json answer = response2Map(result.value());
  stripCredentials(answer);
  // Whose user session it went out with, so a session code in the answer
  // acts only while that session is the current one.
  answer[kRelayedUserSessionTagKey] =
      json::str(userSessionTag(result.value().requestOptions.headers.value("User-Session").value_or(QByteArray())));
  co_return answer;
}

std::map<QString, RequestInMain::Handler>& RequestInMain::_handlers() {
  static std::map<QString, Handler> handlers;
  return handlers;
}

void RequestInMain::registerGroup() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<RequestInMain>(); });
}

Json response2Map(const Response& response) {
  Json headers = Json::object();
  for (const auto& [name, value] : response.headers.entries()) {
    headers[name.toStdString()] = Json::array({value.toStdString()});
  }
  Json m = Json::object();
  m["statusCode"] = response.statusCode;
  m["statusMessage"] = response.statusMessage.isNull() ? Json(nullptr) : json::str(response.statusMessage);
  m["data"] = response.data ? *response.data : Json(nullptr);
  m["headers"] = std::move(headers);
  m["requestOptionsPath"] = json::str(response.requestOptions.path);
  return m;
}

Response map2Response(const Json& map) {
  if (!map.is_object()) {
    throw std::runtime_error("the answer is not a map");
  }
  const auto path = map.find("requestOptionsPath");
  if (path == map.end() || !path->is_string()) {
    throw std::runtime_error("requestOptionsPath is not a text");
  }
  Response response;
  response.requestOptions.path = json::qstr(*path);
  response.requestOptions.extra = Json::object();
  if (const auto tag = map.find(kRelayedUserSessionTagKey); tag != map.end() && tag->is_string()) {
    response.requestOptions.extra[kRelayedUserSessionTagKey] = *tag;
  }
  if (const auto status = map.find("statusCode"); status != map.end() && !status->is_null()) {
    if (!status->is_number_integer()) {
      throw std::runtime_error("statusCode is not a whole number");
    }
    response.statusCode = status->get<int>();
  }
  if (const auto message = map.find("statusMessage"); message != map.end() && !message->is_null()) {
    if (!message->is_string()) {
      throw std::runtime_error("statusMessage is not a text");
    }
    response.statusMessage = json::qstr(*message);
  }
  const auto data = map.find("data");
  response.data = std::make_shared<const Json>(data == map.end() ? Json(nullptr) : *data);
  return response;
}

}  // namespace qorvi::core
