#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/trade_post_guard.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/utils/request/stack_trace_interceptor.h"
#include "app/core/window/window_flag.h"
#include "async/completer.h"
#include "response_cache/dio_cache_manager.h"

#include <QCryptographicHash>
#include <QHostInfo>
#include <algorithm>
#include <QObject>
#include <array>
#include <map>

namespace qorvi::core {

using request::Delivery;
using request::HttpError;
using request::HttpErrorKind;
using request::HttpResult;
using request::Response;

namespace {

BrokerRequestHooks& hooksStore() {
  static BrokerRequestHooks hooks;
  return hooks;
}

// While the UI test runner's variable is set, no loading overlay or toast is shown.
bool inTest() {
  static const bool value = qEnvironmentVariableIsSet("QORVI_UI_TEST");
  return value;
}

bool& userSessionConfirmedFlag() {
  static bool confirmed = false;
  return confirmed;
}

struct ClientSlot {
  std::shared_ptr<request::Request> client;
  config::Env env = config::Env::prod;
};

ClientSlot& slot(bool trade) {
  static std::array<ClientSlot, 2> slots;
  return slots[trade ? 1 : 0];
}

std::shared_ptr<request::Request> clientFor(bool trade) {
  ClientSlot& s = slot(trade);
  const config::Env env = config::Settings::env();
  if (!s.client || s.env != env) {
    s.env = env;
    request::RequestConfig c;
    c.baseUrl = QUrl(trade ? config::Settings::tradeBaseUrl() : config::Settings::baseUrl());
    c.connectTimeoutMs = RequestManager::timeoutMs();
    c.receiveTimeoutMs = RequestManager::timeoutMs();
    c.sendTimeoutMs = RequestManager::timeoutMs();
    c.maxBodyBytes = RequestManager::kMaxBodyBytes;
    s.client = std::make_shared<request::Request>(
        c, [trade](request::Request&) { return RequestManager::_getInterceptors(trade); });
  }
  return s.client;
}

QString text(const QString& key) {
  const auto& hooks = hooksStore();
  if (hooks.text) {
    const QString t = hooks.text(key);
    if (!t.isEmpty()) {
      return t;
    }
  }
  return brokerText(key);
}

QString httpStatusText(int status) {
  static const std::map<int, QString> keys = {
      {400, QStringLiteral("network_request_syntax_error")},
      {401, QStringLiteral("network_failed_without_login")},
      {403, QStringLiteral("network_access_denied")},
      {404, QStringLiteral("network_request_error")},
      {408, QStringLiteral("network_request_timeout")},
      {500, QStringLiteral("network_server_exception")},
      {501, QStringLiteral("network_server_not_implemented")},
      {502, QStringLiteral("network_gateway_error")},
      {503, QStringLiteral("network_server_disable")},
      {504, QStringLiteral("network_gateway_timeout")},
      {505, QStringLiteral("network_unsupported_http_version")},
  };
  if (auto it = keys.find(status); it != keys.end()) {
    return text(it->second);
  }
  return text(QStringLiteral("network_request_failed_with_code")) + u'：' + QString::number(status);
}

void showToast(const QString& message, bool autoErrorToast, const QString& path,
               std::optional<int> status = std::nullopt) {
  const auto& hooks = hooksStore();
  if (inTest() || !autoErrorToast || !hooks.showNetworkToast) {
    return;
  }
  hooks.showNetworkToast(message, status ? std::optional<QString>(QString::number(*status)) : std::nullopt, path);
}

bool isTimeout(HttpErrorKind kind) {
  return kind == HttpErrorKind::connectionTimeout || kind == HttpErrorKind::sendTimeout ||
         kind == HttpErrorKind::receiveTimeout;
}

// Step 8: the HTTP client's failure.
CError transportFailure(const HttpError& error, bool autoErrorToast, const QString& path) {
  std::optional<QString> message;
  std::optional<int> status;
  if (error.response && error.response->statusCode > 0) {
    status = error.response->statusCode;
  }
  switch (error.kind) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout: break;
    case HttpErrorKind::badCertificate: message = text(QStringLiteral("network_exception_try_later")); break;
    case HttpErrorKind::badResponse:
      message = status ? httpStatusText(*status) : text(QStringLiteral("network_server_exception_try_later"));
      break;
    case HttpErrorKind::cancel: message = text(QStringLiteral("network_request_cancel_try_again")); break;
    case HttpErrorKind::connectionError:
    case HttpErrorKind::unknown: message = text(QStringLiteral("network_exception_try_later")); break;
  }
  if (message && error.kind != HttpErrorKind::cancel) {
    showToast(*message, autoErrorToast, path, status);
  }
  CError out;
  out.type = ErrorType::network;
  out.msg = message;
  if (isTimeout(error.kind)) {
    out.code = QStringLiteral("49999");
  }
  out.delivery = brokerDelivery(error);
  return out;
}

const std::array<QString, 3> kUserSessionCodes = {QStringLiteral("20010"), QStringLiteral("20012"),
                                                 QStringLiteral("20013")};
const std::array<QString, 3> kTradeSessionCodes = {QStringLiteral("50000"), QStringLiteral("50001"),
                                                  QStringLiteral("50021")};

template <std::size_t N>
bool among(const QString& code, const std::array<QString, N>& codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// No readable envelope came back, so what the broker did is not known.
Result<BrokerAnswer, CError> parserFailure(bool autoErrorToast, const QString& path) {
  const QString message = QStringLiteral("响应数据解析异常");
  showToast(message, autoErrorToast, path);
  return Failure<CError>{CError{.type = ErrorType::parser, .msg = message, .delivery = Delivery::unknown}};
}

std::optional<QString> accountNoOf(const std::optional<Json>& body) {
  if (!body || !body->is_object()) {
    return std::nullopt;
  }
  const auto it = body->find("accountNo");
  if (it == body->end() || it->is_null()) {
    return std::nullopt;
  }
  return it->is_string() ? json::qstr(*it) : QString::fromStdString(json::dump(*it));
}

// A user-session code speaks of the session its request carried. A request
// that carried none, or one the user has left since (a sign-in happened while
// it was under way), invalidates nothing: handling it would sign out whoever
// is signed in now, close their windows and drop their biometric keys. Known
// only where the header step reads the user (in the main window: an answer
// relayed to a sub-window has no headers).
// The user session a request carried: from the main window's tag on a
// relayed answer, else from the request's own header.
std::optional<QString> sentUserSessionTag(const Response& response) {
  const Json& extra = response.requestOptions.extra;
  if (extra.is_object()) {
    if (const auto it = extra.find(kRelayedUserSessionTagKey); it != extra.end() && it->is_string()) {
      return json::qstr(*it);
    }
  }
  const std::optional<QByteArray> sent = response.requestOptions.headers.value("User-Session");
  if (!sent) return std::nullopt;
  return userSessionTag(*sent);
}

bool answersAnotherUserSession(const Response& response) {
  const HeaderStepHost& host = HeaderStepHost::installed();
  if (!window::inMainWindow() || !host.user) {
    return false;
  }
  const QByteArray sent = response.requestOptions.headers.value("User-Session").value_or(QByteArray());
  const std::optional<QString> current = host.user().userSession;
  return sent.isEmpty() || sent != current.value_or(QString()).toUtf8();
}

// Steps 6 and 7: an answer with a status.
Result<BrokerAnswer, CError> handleAnswer(const Response& response, const BrokerPostOptions& options,
                                          const QString& path) {
  const int status = response.statusCode;
  const bool autoToast = options.autoErrorToast;
  if (status != 200 && status != 201) {
    const QString message = httpStatusText(status);
    showToast(message, autoToast, path, status);
    // A status in place of the broker's envelope (often a gateway's) says
    // nothing about whether the broker acted.
    return Failure<CError>{CError{.type = ErrorType::network,
                                  .code = QString::number(status),
                                  .msg = message,
                                  .delivery = Delivery::unknown}};
  }
  const Json data = response.data ? *response.data : Json(nullptr);
  if (options.originalData) {
    return Success<BrokerAnswer>{BrokerAnswer{data, true}};
  }
  if (data.is_null()) {
    const QString message = QStringLiteral("返回数据异常");
    showToast(message, autoToast, path, status);
    return Failure<CError>{CError{.type = ErrorType::unknown, .msg = message, .delivery = Delivery::unknown}};
  }
  Result<RespData, CError> decoded = data.is_object()
                                         ? RespData::fromJson(data)
                                         : responseFromJson(data.is_string() ? QByteArray::fromStdString(data.get<std::string>())
                                                                             : json::toBytes(data));
  if (decoded.isFailure()) {
    return parserFailure(autoToast, path);
  }
  const RespData envelope = decoded.success();
  const QString& code = envelope.code;
  const Json& extra = response.requestOptions.extra;
  if (extra.is_object() && extra.contains("needUserSession") && !among(code, kUserSessionCodes)) {
    userSessionConfirmedFlag() = true;
  }
  const auto& hooks = hooksStore();
  if (among(code, kUserSessionCodes) || among(code, kTradeSessionCodes)) {
    if (hooks.sessionCode && !(among(code, kUserSessionCodes) && answersAnotherUserSession(response))) {
      hooks.sessionCode(code, envelope,
                        code == u"50001" ? accountNoOf(options.data) : std::optional<QString>(std::nullopt),
                        among(code, kUserSessionCodes) ? sentUserSessionTag(response) : std::nullopt);
    }
  } else if (code == u"50110") {
    // Silent by agreement with the server.
  } else if (code == u"0") {
    return Success<BrokerAnswer>{BrokerAnswer{envelope.result.value_or(Json(nullptr)), false}};
  } else {
    const QString message =
        envelope.msg && !envelope.msg->isEmpty() ? *envelope.msg : QStringLiteral("服务器错误，状态码：") + code;
    showToast(message, autoToast, path);
  }
  // A failed envelope's payload is absent or a map; anything else is unreadable.
  if (envelope.result && !envelope.result->is_null() && !envelope.result->is_object()) {
    return parserFailure(autoToast, path);
  }
  return Failure<CError>{CError{.type = ErrorType::biz,
                                .code = code,
                                .msg = envelope.msg,
                                .errType = envelope.errType,
                                .delivery = Delivery::answered}};
}

QCoro::Task<Result<BrokerAnswer, CError>> otherFailure(Delivery delivery, bool autoErrorToast, QString path) {
  QCoro::Task<bool> check = BrokerRequest::isConnectedToInternet();
  const bool connected = co_await std::move(check);
  const QString message =
      connected ? text(QStringLiteral("marketTab_unknown_abnormal")) : text(QStringLiteral("webView_error_tip1"));
  showToast(message, autoErrorToast, path);
  co_return Failure<CError>{CError{.type = ErrorType::unknown, .msg = message, .delivery = delivery}};
}

const std::array<const char*, 5> kInternalExtraKeys = {
    "dio_cache_request_value_key", "dio_cache_request_cache_strategy", "dio_cache_data_from_flag",
    "qorv_dio_data_from_flag", "ControllableInterceptorHandleResponse"};

}  // namespace

QString userSessionTag(const QByteArray& session) {
  if (session.isEmpty()) return {};
  return QString::fromLatin1(QCryptographicHash::hash(session, QCryptographicHash::Sha256).left(16).toHex());
}

std::optional<QString> currentUserSessionTag() {
  const HeaderStepHost& host = HeaderStepHost::installed();
  if (!window::inMainWindow() || !host.user) return std::nullopt;
  return userSessionTag(host.user().userSession.value_or(QString()).toUtf8());
}

Delivery brokerDelivery(const HttpError& error) {
  // The request was sent and a status came back in place of the broker's
  // envelope: whatever the status, what the broker did is not known.
  if (error.kind == HttpErrorKind::badResponse && error.response && error.response->statusCode > 0 &&
      error.delivery == Delivery::answered) {
    return Delivery::unknown;
  }
  return error.delivery;
}

void BrokerRequestHooks::install(BrokerRequestHooks hooks) { hooksStore() = std::move(hooks); }

const BrokerRequestHooks& BrokerRequestHooks::installed() { return hooksStore(); }

QString brokerText(const QString& key) {
  static const std::map<QString, QString> texts = {
      {QStringLiteral("network_request_syntax_error"), QStringLiteral("请求语法错误")},
      {QStringLiteral("network_failed_without_login"), QStringLiteral("未授权，请登录")},
      {QStringLiteral("network_access_denied"), QStringLiteral("拒绝访问")},
      {QStringLiteral("network_request_error"), QStringLiteral("请求出错")},
      {QStringLiteral("network_request_timeout"), QStringLiteral("请求超时")},
      {QStringLiteral("network_server_exception"), QStringLiteral("服务器异常")},
      {QStringLiteral("network_server_not_implemented"), QStringLiteral("服务未实现")},
      {QStringLiteral("network_gateway_error"), QStringLiteral("网关错误")},
      {QStringLiteral("network_server_disable"), QStringLiteral("服务不可用")},
      {QStringLiteral("network_gateway_timeout"), QStringLiteral("网关超时")},
      {QStringLiteral("network_unsupported_http_version"), QStringLiteral("HTTP版本不受支持")},
      {QStringLiteral("network_request_failed_with_code"), QStringLiteral("请求失败，错误码")},
      {QStringLiteral("network_exception_try_later"), QStringLiteral("网络异常，请稍后重试！")},
      {QStringLiteral("network_server_exception_try_later"), QStringLiteral("服务器异常，请稍后重试！")},
      {QStringLiteral("network_request_cancel_try_again"), QStringLiteral("请求已被取消，请重新请求")},
      {QStringLiteral("marketTab_unknown_abnormal"), QStringLiteral("未知异常")},
      {QStringLiteral("webView_error_tip1"), QStringLiteral("网络链接异常，请检查网络")},
  };
  const auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

std::shared_ptr<request::Request> RequestManager::brokerRequest() { return clientFor(false); }

std::shared_ptr<request::Request> RequestManager::tradeRequest() { return clientFor(true); }

std::vector<request::InterceptorPtr> RequestManager::_getInterceptors(bool trade) {
  const auto& hooks = hooksStore();
  std::vector<request::InterceptorPtr> list;
  list.push_back(hooks.headerInterceptor ? hooks.headerInterceptor(trade) : getHeaderInterceptor(trade));
  // The usage-statistics step reads the answer's "qorv_dio_data_from_flag".
  if (hooks.statisticsInterceptor) {
    list.push_back(hooks.statisticsInterceptor(trade));
  }
  list.push_back(std::make_shared<StackTraceInterceptor>());
  list.push_back(std::make_shared<TradePostGuard>(trade));
  list.push_back(hooks.cacheInterceptor ? hooks.cacheInterceptor()
                                        : response_cache::DioCacheManager::shared().interceptor());
  std::erase(list, nullptr);
  return list;
}

static int& timeoutSlot() {
  static int ms = RequestManager::kTimeoutMs;
  return ms;
}

int RequestManager::timeoutMs() { return timeoutSlot(); }

void RequestManager::setTimeoutMsForTesting(int ms) {
  timeoutSlot() = ms > 0 ? ms : kTimeoutMs;
  reset();
}

void RequestManager::reset() {
  slot(false) = {};
  slot(true) = {};
}

bool BrokerRequest::userSessionConfirmed() { return userSessionConfirmedFlag(); }

void BrokerRequest::setUserSessionConfirmed(bool confirmed) { userSessionConfirmedFlag() = confirmed; }

Json BrokerRequest::withoutInternalKeys(Json extra) {
  if (!extra.is_object()) {
    return Json::object();
  }
  for (const char* key : kInternalExtraKeys) {
    extra.erase(key);
  }
  return extra;
}

bool BrokerRequest::isReservedHeader(QByteArrayView name) {
  const QByteArray lower = name.toByteArray().toLower();
  return lower == "host" || lower == "content-length" || lower.contains("user-session") ||
         lower.contains("signature") || lower == "x-sign" || lower == "x-sign-version" ||
         lower == "x-secure-version" || lower.contains("timestamp") || lower == "x-request-id";
}

QCoro::Task<HttpResult> BrokerRequest::originRequest(QString path, std::optional<Json> customHeader,
                                                     std::optional<Json> data, std::optional<Json> extra,
                                                     bool isTradeRequest, QString method,
                                                     std::optional<Json> queryParameters,
                                                     request::CancelToken cancelToken) {
  // Held for the whole call: an environment switch meanwhile drops only the manager's reference.
  std::shared_ptr<request::Request> client = isTradeRequest ? RequestManager::tradeRequest()
                                                            : RequestManager::brokerRequest();
  request::CallOptions call;
  call.method = method.isEmpty() ? QStringLiteral("POST") : method;
  call.body = std::move(data);
  call.extra = withoutInternalKeys(extra.value_or(Json::object()));
  if (queryParameters && queryParameters->is_object()) {
    call.queryParameters = std::move(*queryParameters);
  }
  if (customHeader && customHeader->is_object()) {
    for (auto it = customHeader->begin(); it != customHeader->end(); ++it) {
      const QByteArray name = QByteArray::fromStdString(it.key());
      if (isReservedHeader(name) || it.value().is_null()) {
        continue;
      }
      const QByteArray value = it.value().is_string() ? QByteArray::fromStdString(it.value().get<std::string>())
                                                      : json::toBytes(it.value());
      call.headers.set(name, value);
    }
  }
  call.cancelToken = std::move(cancelToken);
  QCoro::Task<HttpResult> sent = client->request(std::move(path), std::move(call));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> BrokerRequest::isConnectedToInternet() {
  QString host = config::DeploymentSettings::shared().sharedHost(config::DeploymentSettings::SharedHost::connectivityProbe);
  if (auto authority = config::DeploymentSettings::parseAuthority(host)) {
    host = authority->host;
  }
  if (host.isEmpty()) {
    co_return false;
  }
  async::Completer<bool> found;
  auto context = std::make_unique<QObject>();
  QHostInfo::lookupHost(host, context.get(), [found](const QHostInfo& info) {
    bool any = false;
    if (info.error() == QHostInfo::NoError) {
      for (const auto& address : info.addresses()) {
        any = any || !address.isNull();
      }
    }
    found.complete(any);
  });
  auto future = found.future();
  co_return co_await future;
}

QCoro::Task<Result<BrokerAnswer, CError>> BrokerRequest::_get(QString path, Json queryParameters,
                                                              BrokerGetOptions options, bool hasFormatter) {
  BrokerPostOptions post;
  post.autoErrorToast = options.autoErrorToast;
  post.cancelToken = std::move(options.cancelToken);
  post.extra = std::move(options.extra);
  post.cacheStrategy = options.cacheStrategy ? std::move(options.cacheStrategy)
                                             : response_cache::CacheStrategy::expires(response_cache::kDefaultExpiresSeconds);
  post.originalData = options.originalData;
  QCoro::Task<Result<BrokerAnswer, CError>> sent =
      _request(std::move(path), QStringLiteral("get"), std::move(post), std::move(queryParameters), hasFormatter);
  co_return co_await std::move(sent);
}

QCoro::Task<Result<BrokerAnswer, CError>> BrokerRequest::_request(QString path, QString method,
                                                                  BrokerPostOptions options, Json queryParameters,
                                                                  bool /*hasFormatter*/) {
  const auto& hooks = hooksStore();
  bool loading = false;
  if (!options.loadingMsg.isEmpty() && !inTest() && hooks.showLoading) {
    hooks.showLoading(options.loadingMsg);
    loading = true;
  }
  auto dismiss = [&loading, &hooks] {
    if (loading) {
      loading = false;
      if (hooks.dismissLoading) {
        hooks.dismissLoading();
      }
    }
  };

  std::optional<Json> extra = response_cache::CacheStrategy::intoExtra(
      options.extra ? std::optional<Json>(withoutInternalKeys(*options.extra)) : std::nullopt, options.cacheStrategy);
  std::optional<Json> query;
  if (queryParameters.is_object() && !queryParameters.empty()) {
    query = std::move(queryParameters);
  }

  Response response;
  if (window::inMainWindow()) {
    QCoro::Task<HttpResult> sent = originRequest(path, options.customHeader, options.data, extra,
                                                 options.isTradeRequest, method, query, options.cancelToken);
    HttpResult result = co_await std::move(sent);
    if (!result) {
      dismiss();
      co_return Failure<CError>{transportFailure(result.error(), options.autoErrorToast, path)};
    }
    response = std::move(result).value();
  } else {
    QCoro::Task<RelayResult> relayed = RequestInMain::request(path, options.baseUrl, options.customHeader, options.data,
                                                              extra, options.isTradeRequest, method, query);
    RelayResult result = co_await std::move(relayed);
    if (!result) {
      dismiss();
      QCoro::Task<Result<BrokerAnswer, CError>> failed =
          otherFailure(result.error().delivery, options.autoErrorToast, path);
      co_return co_await std::move(failed);
    }
    response = std::move(result).value();
  }
  AppUtils::instance().eventBus().fire(events::OnResponseEvent{});
  dismiss();
  co_return handleAnswer(response, options, path);
}

QString TradeRequest::tradeBaseUrl() { return config::Settings::tradeBaseUrl(); }

namespace {

request::Headers fixedHeaders() {
  request::Headers headers;
  headers.set("Accept", "application/json;charset=UTF-8");
  headers.set("Accept-Encoding", "gzip, deflate");
  headers.set("Content-Type", "application/json;charset=UTF-8");
  return headers;
}

}  // namespace

QCoro::Task<HttpResult> BrokerHttpClient::post(Json body) {
  std::shared_ptr<request::Request> client = RequestManager::brokerRequest();
  request::CallOptions call;
  call.body = std::move(body);
  call.headers = fixedHeaders();
  QCoro::Task<HttpResult> sent = client->request(QStringLiteral("/quotation/market/getTradingDay"), std::move(call));
  co_return co_await std::move(sent);
}

QCoro::Task<HttpResult> TradeHttpClient::post(QString path, Json body) {
  std::shared_ptr<request::Request> client = RequestManager::tradeRequest();
  request::CallOptions call;
  call.body = std::move(body);
  call.headers = fixedHeaders();
  QCoro::Task<HttpResult> sent = client->request(std::move(path), std::move(call));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::core
