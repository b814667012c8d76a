// The house HTTP client: one per API base URL, over the process's one
// QNetworkAccessManager (network_engine.h), with a fixed interceptor chain.
// Time-outs are milliseconds on the injectable clock.
#pragma once

#include "app_core/request/http_types.h"
#include "app_core/request/interceptor.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::app_core::request {

struct RequestConfig {
  QUrl baseUrl;
  int connectTimeoutMs = 3000;
  int receiveTimeoutMs = 5000;
  int sendTimeoutMs = 5000;
  // The body limit of every call (RequestOptions::maxBodyBytes); 0: none.
  qint64 maxBodyBytes = 0;
};

// The call options of Request::request (path is positional).
struct CallOptions {
  QString method = QStringLiteral("POST");
  std::optional<Json> body;
  Json extra = Json::object();
  Json queryParameters = Json::object();
  Headers headers;
  CancelToken cancelToken;
  // This call's body limit instead of the client's.
  std::optional<qint64> maxBodyBytes;
  // Internals the caller's layer sets (never taken from `extra`).
  RequestOptions::Internals internals;
};

class Request final {
public:
  using GetInterceptors = std::function<std::vector<InterceptorPtr>(Request&)>;

  explicit Request(RequestConfig config, GetInterceptors getInterceptors = {});
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  [[nodiscard]] const RequestConfig& config() const noexcept;

  // Stamps X-Request-Id and user-agent, upper-cases the method, serialises
  // the body once, as the caller built it, and runs the chain. Never throws
  // for a failed call.
  QCoro::Task<HttpResult> request(QString path, CallOptions options = {});

  // A server-sent-events stream. `onChunk` receives raw byte chunks in order
  // and the stream is not read further until its task ends. The result comes
  // when the stream ends, fails, goes idle for 30 s or is cancelled.
  using ChunkHandler = std::function<QCoro::Task<void>(QByteArray chunk)>;
  QCoro::Task<HttpResult> subscribeSSE(QString path, CancelToken cancelToken, ChunkHandler onChunk,
                                       Json queryParameters = Json::object());

private:
  struct Impl;
  std::unique_ptr<Impl> _d;
};

}  // namespace qorvi::app_core::request
