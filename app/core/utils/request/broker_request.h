// The broker API client: BrokerRequest (application API) and TradeRequest
// (trading API). Chooses the HTTP client, has the main window send the
// request when called in a sub-window, decodes the envelope, hands session
// codes to their handler and turns everything into a Result. Never throws
// for a failed request.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/core/utils/request/resp_data.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/request.h"
#include "json/json.h"
#include "response_cache/cache_strategy.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace qorvi::core {

namespace request = app_core::request;

// What the client needs from the layers above app/core; the composition root
// installs it (app/root/shell/layer_binding.cpp). Unset members do nothing (texts fall
// back to the zh_CN catalogue).
struct BrokerRequestHooks {
  // Localised text of a catalogue key ("network_server_exception", ...).
  std::function<QString(const QString& key)> text;
  std::function<void(const QString& status)> showLoading;
  std::function<void()> dismissLoading;
  std::function<void(const QString& message, const std::optional<QString>& code, const QString& path)>
      showNetworkToast;
  // A session code of the envelope ("20010", "20012", "20013", "50000",
  // "50001", "50021"); `accountNo` is the request body's, for "50001";
  // `userSessionTag` names the user session the request carried
  // (userSessionTag below), when known. Started, never awaited.
  std::function<void(const QString& code, const RespData& envelope, const std::optional<QString>& accountNo,
                     const std::optional<QString>& userSessionTag)>
      sessionCode;
  // Steps of the broker clients' chains, by position. Unset: the header step
  // is getHeaderInterceptor's; no statistics step; no cache step.
  std::function<request::InterceptorPtr(bool trade)> headerInterceptor;
  std::function<request::InterceptorPtr(bool trade)> statisticsInterceptor;
  std::function<request::InterceptorPtr()> cacheInterceptor;

  static void install(BrokerRequestHooks hooks);
  [[nodiscard]] static const BrokerRequestHooks& installed();
};

// Names a user session without revealing it (the first half of its SHA-256
// in hex), so a window can say whose session a request carried; empty for
// none.
[[nodiscard]] QString userSessionTag(const QByteArray& session);
// The tag of the user session this window's requests carry now; none where
// the header step does not read the user (a sub-window).
[[nodiscard]] std::optional<QString> currentUserSessionTag();

// The zh_CN text of the client's catalogue keys, used when no lookup is installed.
[[nodiscard]] QString brokerText(const QString& key);

// Whether the broker may have acted on a request the HTTP client failed: a
// status that came back in place of the broker's envelope (500, 503, …)
// leaves the outcome unknown, in the main window and over the relay alike.
[[nodiscard]] request::Delivery brokerDelivery(const request::HttpError& error);

class RequestManager final {
public:
  RequestManager() = delete;
  inline static constexpr int kTimeoutMs = 30000;
  // No broker answer (the longest lists included) comes near this; a larger
  // body is cut off unparsed and the call fails like any other.
  inline static constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;
  // The connect, send and receive time-out of the broker clients.
  [[nodiscard]] static int timeoutMs();
  // Tests wait less for a held answer; 0 restores kTimeoutMs. Drops both clients.
  static void setTimeoutMsForTesting(int ms);

  // Rebuilt when Settings::env() changed since it was made; a call in flight
  // keeps its client alive until it ends.
  [[nodiscard]] static std::shared_ptr<request::Request> brokerRequest();
  [[nodiscard]] static std::shared_ptr<request::Request> tradeRequest();
  // Header step, statistics slot, stack excerpt, the order and POST guard,
  // cache step.
  [[nodiscard]] static std::vector<request::InterceptorPtr> _getInterceptors(bool trade);
  // Drops both clients (tests, engine shutdown).
  static void reset();
};

struct BrokerPostOptions {
  std::optional<Json> data;
  std::optional<Json> customHeader;  // name → value
  std::optional<Json> extra;
  // Merged into extra (CacheStrategy::intoExtra). None named: never cached
  // or merged with a twin.
  response_cache::CacheStrategyPtr cacheStrategy;
  request::CancelToken cancelToken;
  QString loadingMsg;
  bool autoErrorToast = true;
  bool isTradeRequest = false;
  std::optional<QString> baseUrl;
  bool originalData = false;
};

struct BrokerGetOptions {
  bool autoErrorToast = true;
  request::CancelToken cancelToken;
  std::optional<Json> extra;
  // None named: answers younger than 2 s are served again and identical
  // reads under way are merged (reads only).
  response_cache::CacheStrategyPtr cacheStrategy;
  bool originalData = false;
};

// The outcome of one broker call before the caller's value is made: the
// payload (or, with originalData, the raw body).
struct BrokerAnswer {
  Json value;
  bool raw = false;
};

class BrokerRequest final {
public:
  BrokerRequest() = delete;

  template <class T = Json>
  using Formatter = std::function<T(const Json& payload)>;

  template <class T = Json>
  static QCoro::Task<Result<T, CError>> post(QString path, BrokerPostOptions options = {}, Formatter<T> formatter = {}) {
    QCoro::Task<Result<BrokerAnswer, CError>> sent = _request(std::move(path), QStringLiteral("post"), std::move(options),
                                                               Json::object(), static_cast<bool>(formatter));
    Result<BrokerAnswer, CError> answer = co_await std::move(sent);
    co_return finish<T>(std::move(answer), formatter);
  }

  template <class T = Json>
  static QCoro::Task<Result<T, CError>> get(QString path, Json queryParameters = Json::object(),
                                            BrokerGetOptions options = {}, Formatter<T> formatter = {}) {
    QCoro::Task<Result<BrokerAnswer, CError>> sent = _get(std::move(path), std::move(queryParameters),
                                                          std::move(options), static_cast<bool>(formatter));
    Result<BrokerAnswer, CError> answer = co_await std::move(sent);
    co_return finish<T>(std::move(answer), formatter);
  }

  // The direct send of the main window (the relay uses it too).
  [[nodiscard]] static QCoro::Task<request::HttpResult> originRequest(QString path, std::optional<Json> customHeader,
                                                                      std::optional<Json> data, std::optional<Json> extra,
                                                                      bool isTradeRequest, QString method,
                                                                      std::optional<Json> queryParameters,
                                                                      request::CancelToken cancelToken = {});

  // A name lookup of the deployment's connectivity probe host.
  [[nodiscard]] static QCoro::Task<bool> isConnectedToInternet();

  // Set once an answer to a request marked "needUserSession" shows the user
  // session valid.
  [[nodiscard]] static bool userSessionConfirmed();
  static void setUserSessionConfirmed(bool confirmed);

  // Caller-supplied extra keys that only the interceptors may write.
  [[nodiscard]] static Json withoutInternalKeys(Json extra);
  // Headers a caller may not choose (host, user session, signatures, timestamps).
  [[nodiscard]] static bool isReservedHeader(QByteArrayView name);

  static QCoro::Task<Result<BrokerAnswer, CError>> _request(QString path, QString method, BrokerPostOptions options,
                                                            Json queryParameters, bool hasFormatter);

private:
  static QCoro::Task<Result<BrokerAnswer, CError>> _get(QString path, Json queryParameters, BrokerGetOptions options,
                                                        bool hasFormatter);

  template <class T>
  static Result<T, CError> finish(Result<BrokerAnswer, CError> answer, const Formatter<T>& formatter) {
    if (answer.isFailure()) {
      return Failure<CError>{answer.failure()};
    }
    const BrokerAnswer& got = answer.success();
    try {
      if (!got.raw && formatter) {
        // The payload must be a map; an absent one is passed as an empty map.
        if (!got.value.is_null() && !got.value.is_object()) {
          throw std::runtime_error("payload is not a map");
        }
        return Success<T>{formatter(got.value.is_null() ? Json::object() : got.value)};
      }
      if constexpr (std::is_same_v<T, Json>) {
        return Success<T>{got.value};
      } else {
        return Success<T>{got.value.template get<T>()};
      }
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("数据解析异常: ") + QString::fromUtf8(e.what()));
      return Failure<CError>{CError{.type = ErrorType::parser,
                                    .msg = QStringLiteral("数据解析异常"),
                                    .delivery = request::Delivery::answered}};
    }
  }
};

class TradeRequest final {
public:
  TradeRequest() = delete;

  template <class T = Json>
  static QCoro::Task<Result<T, CError>> post(QString path, BrokerPostOptions options = {},
                                             BrokerRequest::Formatter<T> formatter = {}) {
    options.isTradeRequest = true;
    options.baseUrl = tradeBaseUrl();
    QCoro::Task<Result<T, CError>> sent = BrokerRequest::post<T>(std::move(path), std::move(options), formatter);
    co_return co_await std::move(sent);
  }

private:
  [[nodiscard]] static QString tradeBaseUrl();
};

// Raw posts for the chart model: three fixed headers, no relay, no mapping.
class BrokerHttpClient final {
public:
  BrokerHttpClient() = delete;
  [[nodiscard]] static QCoro::Task<request::HttpResult> post(Json body);
};

class TradeHttpClient final {
public:
  TradeHttpClient() = delete;
  [[nodiscard]] static QCoro::Task<request::HttpResult> post(QString path, Json body);
};

}  // namespace qorvi::core
