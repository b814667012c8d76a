#include "app/quote/http/quote_http_adapter.h"

#include "app/quote/cache/cache_manager.h"

#include "app/core/window/window_flag.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/protocol/quote_token.h"
#include "app/quote/service/data_manager.h"
#include "app_core/log/qorv_log.h"

#include <QStringList>
#include <map>

namespace qorvi::quote {

using namespace app_core::request;

namespace {

QuoteHttpAdapter::RelayExchange& relayExchange() {
  static QuoteHttpAdapter::RelayExchange relay;
  return relay;
}

l10n::L10n quoteTexts() { return l10n::L10nHelper::l10n(); }

QuoteError messageError(const QString& message) { return QuoteError::message(message); }

}  // namespace

// ---- the answer's evaluation ----

QString QuoteEnvelopeReader::httpErrorText(int status) {
  const l10n::L10n t = quoteTexts();
  switch (status) {
    case 400: return t.network_request_syntax_error();
    case 401: return t.network_failed_without_login();
    case 403: return t.network_access_denied();
    case 404: return t.network_request_error();
    case 408: return t.network_request_timeout();
    case 500: return t.network_server_exception();
    case 501: return t.network_server_not_implemented();
    case 502: return t.network_gateway_error();
    case 503: return t.network_server_disable();
    case 504: return t.network_gateway_timeout();
    case 505: return t.network_unsupported_http_version();
    default: return t.network_request_failed_with_code() + QStringLiteral("：") + QString::number(status);
  }
}

std::optional<QString> QuoteEnvelopeReader::transportErrorText(const HttpError& error) {
  switch (error.kind) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
      return std::nullopt;
    case HttpErrorKind::badResponse:
      if (error.response && error.response->statusCode > 0) return httpErrorText(error.response->statusCode);
      return quoteTexts().network_server_exception_try_later();
    case HttpErrorKind::cancel:
      return quoteTexts().network_request_cancel_try_again();
    case HttpErrorKind::badCertificate:
    case HttpErrorKind::connectionError:
    case HttpErrorKind::unknown:
      break;
  }
  return quoteTexts().network_exception_try_later();
}

QuoteEnvelope QuoteEnvelopeReader::read(const HttpResult& raw) {
  if (!raw) {
    return {std::nullopt, QuoteError{std::nullopt, transportErrorText(raw.error())}};
  }
  const Response& response = raw.value();
  if (response.statusCode != 200 && response.statusCode != 201) {
    return {std::nullopt, QuoteError{QString::number(response.statusCode), httpErrorText(response.statusCode)}};
  }
  if (!response.data || response.data->is_null()) {
    return {std::nullopt, messageError(QString::fromUtf8(kNoData))};
  }
  QuoteResponse envelope;
  try {
    // Read in place: a list answer is large, and a copy of it is window time.
    const Json* map = response.data.get();
    std::optional<Json> parsed;
    if (!map->is_object()) {
      const QString text = map->is_string() ? json::qstr(*map) : QString::fromStdString(json::dump(*map));
      parsed = json::parse(text.toUtf8());
      if (!parsed || !parsed->is_object()) throw std::invalid_argument("not a map");
      map = &*parsed;
    }
    envelope = QuoteResponse::fromJson(*map);
  } catch (...) {
    return {std::nullopt, messageError(QString::fromUtf8(kUnreadableEnvelope))};
  }
  if (envelope.code != u"0" && envelope.code != u"200") {
    return {std::nullopt, QuoteError{envelope.code, envelope.msg}};
  }
  return {std::move(envelope.body), std::nullopt};
}

// ---- the adapter ----

QuoteHttpAdapter::QuoteHttpAdapter(QString key, QUrl baseUrl, GetInterceptors getInterceptors) : _key(std::move(key)) {
  RequestConfig config;
  config.baseUrl = std::move(baseUrl);
  config.connectTimeoutMs = kConnectTimeoutMs;
  config.receiveTimeoutMs = kReceiveTimeoutMs;
  config.sendTimeoutMs = kSendTimeoutMs;
  // The wrapper puts its logger first; the token goes last so that it signs
  // the path every other step left.
  _request = std::make_shared<Request>(std::move(config), [getInterceptors](Request& client) {
    std::vector<InterceptorPtr> chain;
    if (getInterceptors) chain = getInterceptors(client);
    chain.push_back(QuoteInterceptors::getHeaderInterceptor());
    return chain;
  });
}

void QuoteHttpAdapter::setRelayExchange(RelayExchange relay) { relayExchange() = std::move(relay); }

QCoro::Task<HttpResult> QuoteHttpAdapter::originRequest(QuoteRequestData request) {
  if (!window::inMainWindow()) {
    RelayExchange relay = relayExchange();
    if (!relay) {
      HttpError error;
      error.kind = HttpErrorKind::unknown;
      error.delivery = Delivery::notSent;
      error.message = QStringLiteral("No quote relay in this window");
      co_return HttpResult(std::move(error));
    }
    QCoro::Task<HttpResult> relayed = relay(_key, request.toMap());
    co_return co_await std::move(relayed);
  }
  CallOptions call;
  call.method = request.method;
  call.body = request.data;
  if (request.customHeader && request.customHeader->is_object()) {
    for (auto it = request.customHeader->begin(); it != request.customHeader->end(); ++it) {
      if (it.value().is_null()) continue;
      const QString value = it.value().is_string() ? json::qstr(it.value()) : QString::fromStdString(json::dump(it.value()));
      call.headers.set(QByteArray::fromStdString(it.key()), value.toUtf8());
    }
  }
  std::shared_ptr<Request> client = _request;  // outlives a table rebuilt meanwhile
  QCoro::Task<HttpResult> sent = client->request(request.path, std::move(call));
  co_return co_await std::move(sent);
}

QCoro::Task<QuoteEnvelope> QuoteHttpAdapter::exchangeAndRead(QuoteRequestData request, Exchange exchange) {
  const quint64 resets = CacheManager::shared().resetCount();
  HttpResult raw;
  try {
    QCoro::Task<HttpResult> task = exchange(std::move(request));
    raw = co_await std::move(task);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("quote request failed"), QString::fromUtf8(e.what()));
    co_return QuoteEnvelope{std::nullopt, messageError(quoteTexts().marketTab_unknown_abnormal())};
  }
  if (resets != CacheManager::shared().resetCount()) {
    co_return QuoteEnvelope{std::nullopt, messageError(quoteTexts().marketTab_unknown_abnormal())};
  }
  // A large answer (a chunk of a long list) is read, built and merged on a
  // turn of its own: answers that arrive together do not hold the window for
  // the sum of them.
  if (raw && CacheManager::shared().pacesAnswerOf(raw.value().rawBody.size())) {
    QCoro::Task<bool> turn = CacheManager::shared().mergeTurn();
    if (!co_await std::move(turn)) {
      co_return QuoteEnvelope{std::nullopt, messageError(quoteTexts().marketTab_unknown_abnormal())};
    }
  }
  co_return QuoteEnvelopeReader::read(raw);
}

// ---- interceptors ----

namespace {

class TokenInterceptor final : public Interceptor {
public:
  QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
    if (!options.headers.contains("token")) {
      const std::optional<QString> token = generateToken(options.path);
      if (!token) {
        HttpError error;
        error.kind = HttpErrorKind::unknown;
        error.delivery = Delivery::notSent;
        error.message = QStringLiteral("No quote token: the deployment holds no quote password");
        error.requestOptions = std::move(options);
        co_return StepReject{std::move(error)};
      }
      options.headers.set("token", token->toUtf8());
    }
    co_return next(std::move(options));
  }
};

enum class DelayKind { hk, us, hs };

class DelayInterceptor final : public Interceptor {
public:
  explicit DelayInterceptor(DelayKind kind) : _kind(kind) {}

  QCoro::Task<RequestStep> onRequest(RequestOptions options) override {
    if (options.body && options.body->is_object()) {
      Json& body = *options.body;
      bool changed = false;
      if (_kind == DelayKind::hk && QuoteInterceptors::unSupportPaths().contains(options.path)) {
        body["timeMode"] = 0;
        changed = true;
      } else if (!body.contains("timeMode") || body["timeMode"].is_null()) {  // a null is no time mode
        body["timeMode"] = DataManager::shared().timeMode(market());
        changed = true;
      }
      if (changed) options.bodyBytes = json::toBytes(body);
    }
    co_return next(std::move(options));
  }

private:
  // The Shanghai level stands for Shenzhen too.
  MarketType market() const {
    switch (_kind) {
      case DelayKind::hk: return MarketType::hk;
      case DelayKind::us: return MarketType::us;
      case DelayKind::hs: return MarketType::sh;
    }
    return MarketType::hk;
  }
  DelayKind _kind;
};

}  // namespace

const QStringList& QuoteInterceptors::unSupportPaths() {
  static const QStringList paths = {QStringLiteral("/v3/rank/stock"), QStringLiteral("/v3/etf/list"),
                                    QStringLiteral("/v3/rank/ipo"), QStringLiteral("/v3/rank/industry"),
                                    QStringLiteral("/v3/rank/market/premium")};
  return paths;
}

InterceptorPtr QuoteInterceptors::getHeaderInterceptor() { return std::make_shared<TokenInterceptor>(); }
InterceptorPtr QuoteInterceptors::getHKDelayInterceptor() { return std::make_shared<DelayInterceptor>(DelayKind::hk); }
InterceptorPtr QuoteInterceptors::getUSDelayInterceptor() { return std::make_shared<DelayInterceptor>(DelayKind::us); }
InterceptorPtr QuoteInterceptors::getHSDelayInterceptor() { return std::make_shared<DelayInterceptor>(DelayKind::hs); }

}  // namespace qorvi::quote
