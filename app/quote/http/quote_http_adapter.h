// One market-data endpoint: its HTTP client (base URL, time-outs, the request
// logger, the endpoint's own interceptors, the token interceptor last) and the
// evaluation of the answer envelope into a QuoteResult.
//
// Only the main window talks to the servers. In a sub-window the exchange
// goes through the quote relay (setRelayExchange), the main window sends it
// with its own adapter of the same key, and the raw answer is evaluated here.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app_core/request/request.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace qorvi::quote {

using app_core::request::HttpResult;

// The envelope of one answer read up to its payload: the payload (the
// envelope's body, absent when it has none) or the error.
struct QuoteEnvelope {
  std::optional<Json> payload;
  std::optional<QuoteError> error;
};

// Steps 1 to 5 of the answer's evaluation, and the texts of failed exchanges.
namespace QuoteEnvelopeReader {
[[nodiscard]] QuoteEnvelope read(const HttpResult& raw);
// The localised text of an HTTP status ("请求失败，错误码：<n>" for one without its own).
[[nodiscard]] QString httpErrorText(int status);
// The message of a transport failure; none for the three time-outs.
[[nodiscard]] std::optional<QString> transportErrorText(const app_core::request::HttpError& error);
inline constexpr char kNoData[] = "返回数据异常";
inline constexpr char kUnreadableEnvelope[] = "响应数据解析异常";
inline constexpr char kUnreadablePayload[] = "数据解析异常";
}  // namespace QuoteEnvelopeReader

class QuoteHttpAdapter final : public std::enable_shared_from_this<QuoteHttpAdapter> {
public:
  using GetInterceptors = app_core::request::Request::GetInterceptors;
  using Exchange = std::function<QCoro::Task<HttpResult>(QuoteRequestData request)>;
  // A sub-window's way to the main window: the adapter's key and the
  // request's toMap, answered with the main window's raw response.
  using RelayExchange = std::function<QCoro::Task<HttpResult>(QString key, Json request)>;

  inline static constexpr int kConnectTimeoutMs = 10000;
  inline static constexpr int kReceiveTimeoutMs = 60000;
  inline static constexpr int kSendTimeoutMs = 10000;

  QuoteHttpAdapter(QString key, QUrl baseUrl, GetInterceptors getInterceptors = {});

  [[nodiscard]] const QString& key() const { return _key; }
  [[nodiscard]] const QUrl& baseUrl() const { return _request->config().baseUrl; }

  template <class T>
  QCoro::Task<QuoteResult<T>> request(QuoteRequest<T> request) {
    auto self = shared_from_this();
    Exchange exchange = [self](QuoteRequestData data) { return self->originRequest(std::move(data)); };
    QCoro::Task<QuoteResult<T>> task = requestWithInvoke(std::move(request), std::move(exchange));
    co_return co_await std::move(task);
  }

  template <class T>
  static QCoro::Task<QuoteResult<T>> requestWithInvoke(QuoteRequest<T> request, Exchange exchange) {
    QCoro::Task<QuoteEnvelope> envelopeTask = exchangeAndRead(static_cast<QuoteRequestData>(request), std::move(exchange));
    QuoteEnvelope envelope = co_await std::move(envelopeTask);
    if (envelope.error) co_return app_core::Failure<QuoteError>{std::move(*envelope.error)};
    co_return buildValue<T>(envelope.payload, request.formatter);
  }

  // The raw answer of one exchange (main window: sent here; sub-window: relayed).
  QCoro::Task<HttpResult> originRequest(QuoteRequestData request);

  // Installed by the relay in every sub-window engine.
  static void setRelayExchange(RelayExchange relay);

  // Step 6: the formatter's value for the payload, or the payload itself when
  // the result type is Json.
  template <class T>
  static QuoteResult<T> buildValue(const std::optional<Json>& payload, const std::function<T(const Json&)>& formatter) {
    try {
      static const Json kNoPayload;
      const Json& value = payload ? *payload : kNoPayload;
      if (formatter) return app_core::Success<T>{formatter(value)};
      if constexpr (std::is_same_v<T, Json>) {
        return app_core::Success<T>{value};
      } else {
        throw std::runtime_error("no formatter");
      }
    } catch (...) {
      return app_core::Failure<QuoteError>{QuoteError::message(QString::fromUtf8(QuoteEnvelopeReader::kUnreadablePayload))};
    }
  }

private:
  static QCoro::Task<QuoteEnvelope> exchangeAndRead(QuoteRequestData request, Exchange exchange);

  QString _key;
  std::shared_ptr<app_core::request::Request> _request;
};

using QuoteHttpAdapterPtr = std::shared_ptr<QuoteHttpAdapter>;

// The interceptors of the adapters.
namespace QuoteInterceptors {
// "token" = generateToken(path as given) unless the caller set one; a request
// is not sent when no token can be made.
[[nodiscard]] app_core::request::InterceptorPtr getHeaderInterceptor();
// A map body without "timeMode" gets the market's time mode; the Hong Kong one
// forces 0 on the paths of kHKTimeModeZeroPaths.
[[nodiscard]] app_core::request::InterceptorPtr getHKDelayInterceptor();
[[nodiscard]] app_core::request::InterceptorPtr getUSDelayInterceptor();
[[nodiscard]] app_core::request::InterceptorPtr getHSDelayInterceptor();
[[nodiscard]] const QStringList& unSupportPaths();
}  // namespace QuoteInterceptors

}  // namespace qorvi::quote
