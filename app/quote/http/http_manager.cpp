#include "app/quote/http/http_manager.h"

#include "app/config/deployment_settings.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::quote {

namespace {

using Tier = config::DeploymentSettings::QuoteTier;
using Api = config::DeploymentSettings::MarketApi;

// The market APIs use their production hosts only in prod; company data uses
// its test host only in dev.
Tier marketTier(Env env) { return env == Env::prod ? Tier::prod : Tier::test; }
Tier f10Tier(Env env) { return env == Env::dev ? Tier::test : Tier::prod; }

}  // namespace

HttpManager& HttpManager::shared() {
  static HttpManager manager;
  return manager;
}

void HttpManager::_initRequest(const QString& key, const QUrl& baseUrl, QuoteHttpAdapter::GetInterceptors getInterceptors) {
  _requests.insert(key, std::make_shared<QuoteHttpAdapter>(key, baseUrl, std::move(getInterceptors)));
  if (!_order.contains(key)) _order.append(key);
}

void HttpManager::init(Env env) {
  const auto& settings = config::DeploymentSettings::shared();
  const Tier tier = marketTier(env);
  using GetInterceptors = QuoteHttpAdapter::GetInterceptors;
  const auto only = [](app_core::request::InterceptorPtr interceptor) -> GetInterceptors {
    return [interceptor](app_core::request::Request&) { return std::vector<app_core::request::InterceptorPtr>{interceptor}; };
  };
  _order.clear();
  _initRequest(QStringLiteral("hk"), settings.marketApiBase(tier, Api::hk), only(QuoteInterceptors::getHKDelayInterceptor()));
  _initRequest(QStringLiteral("ipo"), settings.ipoApiBase());
  _initRequest(QStringLiteral("us"), settings.marketApiBase(tier, Api::us), only(QuoteInterceptors::getUSDelayInterceptor()));
  _initRequest(QStringLiteral("hs"), settings.marketApiBase(tier, Api::hs), only(QuoteInterceptors::getHSDelayInterceptor()));
  _initRequest(QStringLiteral("f10"), settings.marketApiBase(f10Tier(env), Api::f10));
}

QuoteHttpAdapterPtr HttpManager::marketRequest(const QString& market) const {
  if (market == u"hk" || market == u"us") return requestAdapter(market);
  if (market == u"sh" || market == u"sz") return requestAdapter(QStringLiteral("hs"));
  return nullptr;
}

QuoteHttpAdapterPtr HttpManager::requestAdapter(const QString& key) const { return _requests.value(key); }

QuoteHttpAdapterPtr HttpManager::adapterOf(MarketType market) const {
  switch (market) {
    case MarketType::hk: return requestAdapter(QStringLiteral("hk"));
    case MarketType::us: return requestAdapter(QStringLiteral("us"));
    case MarketType::sh:
    case MarketType::sz: return requestAdapter(QStringLiteral("hs"));
    case MarketType::unknown: break;
  }
  return nullptr;
}

bool HttpManager::isRelayablePath(const QString& path) {
  if (!path.startsWith(u'/') || path.startsWith(QStringLiteral("//")) || path.contains(u'\\')) return false;
  const QUrl url(path, QUrl::StrictMode);
  if (!url.isValid() || !url.isRelative() || !url.host().isEmpty()) return false;
  const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
  for (const auto& segment : decoded.split(u'/')) {
    if (segment == u"..") return false;
  }
  return !decoded.startsWith(QStringLiteral("//"));
}

QCoro::Task<HttpResult> HttpManager::requestByType(QString key, Json request) const {
  const auto refuse = [](const QString& why) {
    app_core::request::HttpError error;
    error.kind = app_core::request::HttpErrorKind::unknown;
    error.delivery = app_core::request::Delivery::notSent;
    error.message = why;
    return HttpResult(std::move(error));
  };
  QuoteHttpAdapterPtr adapter = requestAdapter(key);
  if (!adapter) co_return refuse(QStringLiteral("Refused: no quote adapter ") + key);
  QuoteRequestData data;
  try {
    data = QuoteRequestData::fromMap(request);
  } catch (const std::exception&) {
    co_return refuse(QStringLiteral("Refused: malformed quote request"));
  }
  const QString method = data.method.toUpper();
  if (method != u"POST" && method != u"GET") co_return refuse(QStringLiteral("Refused: method ") + data.method);
  if (!isRelayablePath(data.path)) co_return refuse(QStringLiteral("Refused: a path outside the quote API"));
  QCoro::Task<HttpResult> sent = adapter->originRequest(std::move(data));
  co_return co_await std::move(sent);
}

void HttpManager::reportNotInitialised() {
  app_core::QORVLog::error(QStringLiteral("HttpManager: a market-data request before HttpManager::init"));
}

void HttpManager::resetForTesting() {
  _requests.clear();
  _order.clear();
}

QCoro::Task<std::optional<HttpResult>> QuoteHttpClient::post(QString market, QString path, Json body) {
  QuoteHttpAdapterPtr adapter = HttpManager::shared().marketRequest(market.toLower());
  if (!adapter) co_return std::nullopt;
  QuoteRequestData request;
  request.path = std::move(path);
  request.data = std::move(body);
  request.customHeader = Json{{"Accept", "application/json;charset=UTF-8"},
                              {"Content-Type", "application/json;charset=UTF-8"}};
  QCoro::Task<HttpResult> task = adapter->originRequest(std::move(request));
  co_return co_await std::move(task);
}

QString QuoteHttpConfig::getBaseUrl(Env env, MarketType market) {
  const auto& settings = config::DeploymentSettings::shared();
  const Tier tier = marketTier(env);
  switch (market) {
    case MarketType::hk: return settings.marketApiBase(tier, Api::hk).toString();
    case MarketType::us: return settings.marketApiBase(tier, Api::us).toString();
    case MarketType::sh:
    case MarketType::sz: return settings.marketApiBase(tier, Api::hs).toString();
    case MarketType::unknown: break;
  }
  app_core::QORVLog::warning(QStringLiteral("QuoteHttpConfig: no base URL for an unknown market"));
  return {};
}

}  // namespace qorvi::quote
