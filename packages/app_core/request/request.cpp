#include "app_core/request/request.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/http_log_interceptor.h"
#include "app_core/request/log_redaction.h"
#include "app_core/request/network_engine.h"
#include "app_core/request/sse_stream_p.h"

#include <QUuid>

namespace qorvi::app_core::request {

struct Request::Impl {
  RequestConfig config;
  std::vector<InterceptorPtr> chain;
};

namespace {

using Chain = std::vector<InterceptorPtr>;

int defaultPort(const QUrl& url) { return url.port(url.scheme() == u"http" ? 80 : 443); }

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

QCoro::Task<HttpResult> errorHooks(Chain chain, HttpError error) {
  for (const auto& interceptor : chain) {
    QCoro::Task<ErrorStep> task = interceptor->onError(std::move(error));
    ErrorStep step = co_await std::move(task);
    if (auto* n = std::get_if<StepNext<HttpError>>(&step)) {
      error = std::move(n->value);
    } else if (auto* r = std::get_if<StepResolve>(&step)) {
      co_return HttpResult(std::move(r->response));
    } else {
      co_return HttpResult(std::move(std::get<StepReject>(step).error));
    }
  }
  co_return HttpResult(std::move(error));
}

QCoro::Task<HttpResult> responseHooks(Chain chain, Response response) {
  for (const auto& interceptor : chain) {
    QCoro::Task<ResponseStep> task = interceptor->onResponse(std::move(response));
    ResponseStep step = co_await std::move(task);
    if (auto* n = std::get_if<StepNext<Response>>(&step)) {
      response = std::move(n->value);
    } else if (auto* r = std::get_if<StepResolve>(&step)) {
      co_return HttpResult(std::move(r->response));
    } else {
      QCoro::Task<HttpResult> errors = errorHooks(chain, std::move(std::get<StepReject>(step).error));
      co_return co_await std::move(errors);
    }
  }
  co_return HttpResult(std::move(response));
}

}  // namespace

namespace detail {

// Runs the request hooks. Gives the options to send, or the call's final result.
QCoro::Task<std::variant<RequestOptions, HttpResult>> runRequestHooks(Chain chain, RequestOptions options) {
  for (const auto& interceptor : chain) {
    QCoro::Task<RequestStep> task = interceptor->onRequest(std::move(options));
    RequestStep step = co_await std::move(task);
    if (auto* n = std::get_if<StepNext<RequestOptions>>(&step)) {
      options = std::move(n->value);
    } else if (auto* r = std::get_if<StepResolve>(&step)) {
      if (r->runResponseHooks) {
        QCoro::Task<HttpResult> hooks = responseHooks(chain, std::move(r->response));
        co_return co_await std::move(hooks);
      }
      co_return HttpResult(std::move(r->response));
    } else {
      auto& reject = std::get<StepReject>(step);
      if (reject.runErrorHooks) {
        QCoro::Task<HttpResult> hooks = errorHooks(chain, std::move(reject.error));
        co_return co_await std::move(hooks);
      }
      co_return HttpResult(std::move(reject.error));
    }
  }
  co_return std::move(options);
}

QCoro::Task<HttpResult> runErrorHooks(Chain chain, HttpError error) {
  QCoro::Task<HttpResult> hooks = errorHooks(std::move(chain), std::move(error));
  co_return co_await std::move(hooks);
}

// Stamps the options of one call: id, user agent, method, body bytes. Gives
// an error when the path would take the call (and its sessions) to another
// origin than the base URL's.
std::optional<HttpError> prepare(RequestOptions& options) {
  // A line break in a caller's header would start a header of its own on the
  // wire; a colon in a name would split it. Such a request is never sent.
  if (!options.headers.allSafe()) {
    HttpError error;
    error.kind = HttpErrorKind::unknown;
    error.delivery = Delivery::notSent;
    error.message = QStringLiteral("Refused: a header name or value holds a line break or a bad character");
    error.requestOptions = options;
    return error;
  }
  const QString id = QUuid::createUuid().toString(QUuid::Id128);
  const QByteArray agent = options.headers.value("user-agent").value_or(QByteArray());
  options.headers.set("X-Request-Id", id.toLatin1());
  options.headers.set("user-agent", agent + " RequestId:" + id.toLatin1());
  options.method = options.method.toUpper();
  if (options.body && !options.body->is_null()) {
    options.bodyBytes = json::toBytes(*options.body);
  }
  if (!options.extra.is_object()) {
    options.extra = Json::object();
  }

  QString path = options.path;
  if (path.startsWith(u"//")) {
    path = options.baseUrl.scheme() + u':' + path;
  }
  const QUrl target(path);
  if (!target.isRelative() || path.startsWith(u"//")) {
    if (!sameOrigin(target, options.baseUrl)) {
      HttpError error;
      error.kind = HttpErrorKind::unknown;
      error.delivery = Delivery::notSent;
      error.message = QStringLiteral("Refused: %1 is not on the API's origin").arg(redactedUri(target));
      error.requestOptions = options;
      return error;
    }
    options.path = path;
  }
  return std::nullopt;
}

}  // namespace detail

Request::Request(RequestConfig config, GetInterceptors getInterceptors) : _d(std::make_unique<Impl>()) {
  _d->config = std::move(config);
  _d->chain.push_back(std::make_shared<HttpLogInterceptor>());
  if (getInterceptors) {
    for (auto& interceptor : getInterceptors(*this)) {
      if (interceptor) {
        _d->chain.push_back(std::move(interceptor));
      }
    }
  }
}

Request::~Request() = default;

const RequestConfig& Request::config() const noexcept { return _d->config; }

QCoro::Task<HttpResult> Request::request(QString path, CallOptions call) {
  // Everything the call needs is copied before the first suspension: the
  // Request may be replaced (environment switch) while this call runs.
  Chain chain = _d->chain;
  RequestOptions options;
  options.baseUrl = _d->config.baseUrl;
  options.path = std::move(path);
  options.method = call.method;
  options.queryParameters = call.queryParameters.is_object() ? call.queryParameters : Json::object();
  options.headers = std::move(call.headers);
  options.body = std::move(call.body);
  options.extra = std::move(call.extra);
  options.cancelToken = call.cancelToken;
  options.connectTimeoutMs = _d->config.connectTimeoutMs;
  options.sendTimeoutMs = _d->config.sendTimeoutMs;
  options.receiveTimeoutMs = _d->config.receiveTimeoutMs;
  options.maxBodyBytes = call.maxBodyBytes.value_or(_d->config.maxBodyBytes);
  options.internals = std::move(call.internals);

  if (auto refused = detail::prepare(options)) {
    QORVLog::debug(refused->message);
    co_return HttpResult(std::move(*refused));
  }

  QCoro::Task<std::variant<RequestOptions, HttpResult>> hooks = detail::runRequestHooks(chain, std::move(options));
  auto stepped = co_await std::move(hooks);
  if (auto* done = std::get_if<HttpResult>(&stepped)) {
    co_return std::move(*done);
  }
  RequestOptions ready = std::move(std::get<RequestOptions>(stepped));
  if (ready.cancelToken.isCancelled()) {
    HttpError error;
    error.kind = HttpErrorKind::cancel;
    error.delivery = Delivery::notSent;
    error.message = ready.cancelToken.reason();
    error.requestOptions = std::move(ready);
    QCoro::Task<HttpResult> errors = errorHooks(chain, std::move(error));
    co_return co_await std::move(errors);
  }
  QCoro::Task<HttpResult> sent = NetworkEngine::send(std::move(ready));
  HttpResult result = co_await std::move(sent);
  if (result) {
    QCoro::Task<HttpResult> responses = responseHooks(chain, std::move(result).value());
    co_return co_await std::move(responses);
  }
  QCoro::Task<HttpResult> errors = errorHooks(chain, result.error());
  co_return co_await std::move(errors);
}

QCoro::Task<HttpResult> Request::subscribeSSE(QString path, CancelToken cancelToken, ChunkHandler onChunk,
                                              Json queryParameters) {
  Chain chain = _d->chain;
  RequestOptions options;
  options.baseUrl = _d->config.baseUrl;
  options.path = std::move(path);
  options.method = QStringLiteral("GET");
  options.queryParameters = queryParameters.is_object() ? std::move(queryParameters) : Json::object();
  options.cancelToken = std::move(cancelToken);
  options.connectTimeoutMs = _d->config.connectTimeoutMs;
  options.sendTimeoutMs = _d->config.sendTimeoutMs;
  options.receiveTimeoutMs = _d->config.receiveTimeoutMs;
  options.headers.set("Accept", "text/event-stream");
  options.headers.set("Cache-Control", "no-cache");
  if (auto refused = detail::prepare(options)) {
    co_return HttpResult(std::move(*refused));
  }
  QCoro::Task<std::variant<RequestOptions, HttpResult>> hooks = detail::runRequestHooks(chain, std::move(options));
  auto stepped = co_await std::move(hooks);
  if (auto* done = std::get_if<HttpResult>(&stepped)) {
    co_return std::move(*done);
  }
  QCoro::Task<HttpResult> stream = detail::runSseStream(std::move(std::get<RequestOptions>(stepped)), std::move(onChunk));
  HttpResult result = co_await std::move(stream);
  if (!result) {
    HttpError error = result.error();
    if (error.response) {
      // The stream's body is not the caller's to read.
      error.response->data = std::make_shared<const Json>(nullptr);
      error.response->rawBody.clear();
    }
    QCoro::Task<HttpResult> errors = errorHooks(chain, std::move(error));
    co_return co_await std::move(errors);
  }
  co_return result;
}

}  // namespace qorvi::app_core::request
