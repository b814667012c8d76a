#include "app/module/utils/webview/bridge/web_request.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/webview/bridge/cancel_token_manager.h"
#include "safe_convert/element_converters.h"

#include <QUrl>
#include <exception>

namespace qorvi::webview {

namespace {

namespace rq = app_core::request;
using core::BrokerAnswer;
using core::CError;

Json webRequestExtra() { return Json{{"fromWeb", true}}; }

// A page's POST: the answer as sent (no toast of ours), marked as the page's.
core::BrokerPostOptions pagePostOptions(response_cache::CacheStrategyPtr cacheStrategy, rq::CancelToken cancelToken,
                                        std::optional<Json> headers, Json params) {
  core::BrokerPostOptions options;
  if (!params.is_null()) options.data = std::move(params);
  options.customHeader = std::move(headers);
  options.autoErrorToast = false;
  options.originalData = true;
  options.cancelToken = std::move(cancelToken);
  options.cacheStrategy = std::move(cacheStrategy);
  options.extra = webRequestExtra();
  return options;
}

// Sessions, signatures and what frames the request are the app's alone.
bool isAppOwnedWebHeader(const QByteArray& name) {
  const QByteArray lower = name.toLower();
  return core::BrokerRequest::isReservedHeader(name) || lower.contains("session") ||
         lower == "cookie" || lower == "transfer-encoding" || lower == "connection";
}

bool webHeaderHasLineBreak(QStringView text) { return text.contains(u'\r') || text.contains(u'\n'); }

QString webRequestText(const Json& value, const QString& fallback) {
  if (value.is_null()) return fallback;
  return safe_convert::stringNullableConvert(value).value_or(fallback);
}

Json webRequestAnswer(const core::Result<Json, CError>& result) {
  if (result.isSuccess()) return result.success();
  return result.failure().toJson();
}

// A description that cannot be read: the decoder's own message.
[[noreturn]] void throwWebRequestDecodeError(const std::string& text) {
  try {
    (void)Json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  throw std::runtime_error("the request is nested too deeply");
}

Json webRequestDescription(const Json& params) {
  if (!params.is_array() || params.empty() || params.at(0).is_null()) return Json::object();
  const Json& first = params.at(0);
  if (!first.is_string()) throw std::runtime_error("the request is not JSON text");
  const std::string& text = first.get_ref<const std::string&>();
  std::optional<Json> decoded = json::parse(text);
  if (!decoded) throwWebRequestDecodeError(text);
  if (!decoded->is_object()) throw std::runtime_error("the request is not a JSON object");
  return std::move(*decoded);
}

}  // namespace

Json RequestErr::toJson() const { return Json{{"type", type.toStdString()}, {"msg", msg.toStdString()}}; }

void checkWebRequestPath(const QString& path) {
  if (path.isEmpty()) return;
  const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
  for (const QString& form : {path, decoded}) {
    if (!form.startsWith(u'/') || form.startsWith(QStringLiteral("//"))) {
      throw WebRequestRefused("the path must start with a single \"/\"");
    }
    if (form.contains(u'\\') || form.contains(u'@') || form.contains(QStringLiteral("://"))) {
      throw WebRequestRefused("the path may not name another host");
    }
    for (QChar c : form) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7f) throw WebRequestRefused("the path holds a control character");
    }
    if (form.contains(QStringLiteral(".."))) {
      throw WebRequestRefused("the path may not leave its base");
    }
  }
}

std::optional<Json> pageHeaders(const Json& headers) {
  if (headers.is_null()) return std::nullopt;
  if (!headers.is_object()) throw std::runtime_error("headers is not a map");
  Json kept = Json::object();
  for (auto it = headers.begin(); it != headers.end(); ++it) {
    const QString name = QString::fromStdString(it.key());
    const QString value = it.value().is_string() ? QString::fromStdString(it.value().get<std::string>())
                                                 : json::toQString(it.value());
    if (webHeaderHasLineBreak(name) || webHeaderHasLineBreak(value)) throw WebRequestRefused("a header holds a line break");
    if (name.isEmpty() || isAppOwnedWebHeader(name.toUtf8())) continue;
    kept[it.key()] = it.value();
  }
  return kept;
}

QCoro::Task<Json> brokerRequest(QString path, response_cache::CacheStrategyPtr cacheStrategy,
                                rq::CancelToken cancelToken, std::optional<Json> headers, Json params, QString method) {
  if (method == u"GET") {
    core::BrokerGetOptions options;
    options.autoErrorToast = false;
    options.originalData = true;
    options.cancelToken = std::move(cancelToken);
    options.extra = webRequestExtra();
    QCoro::Task<core::Result<Json, CError>> sent =
        core::BrokerRequest::get<Json>(std::move(path), params.is_null() ? Json::object() : std::move(params), options);
    co_return webRequestAnswer(co_await std::move(sent));
  }
  core::BrokerPostOptions options =
      pagePostOptions(std::move(cacheStrategy), std::move(cancelToken), std::move(headers), std::move(params));
  QCoro::Task<core::Result<Json, CError>> sent = core::BrokerRequest::post<Json>(std::move(path), std::move(options));
  co_return webRequestAnswer(co_await std::move(sent));
}

QCoro::Task<Json> tradeRequest(QString path, response_cache::CacheStrategyPtr cacheStrategy,
                               rq::CancelToken cancelToken, std::optional<Json> headers, Json params) {
  core::BrokerPostOptions options =
      pagePostOptions(std::move(cacheStrategy), std::move(cancelToken), std::move(headers), std::move(params));
  QCoro::Task<core::Result<Json, CError>> sent = core::TradeRequest::post<Json>(std::move(path), std::move(options));
  co_return webRequestAnswer(co_await std::move(sent));
}

QCoro::Task<Json> webRequest(QWidget*, std::shared_ptr<CefWebViewController> controller, Json params) {
  const rq::CancelToken token = rq::CancelToken::create();
  const void* page = controller.get();
  CancelTokenManager::instance().add(page, token);
  Json answer;
  try {
    const Json request = webRequestDescription(params);
    const auto field = [&request](const char* key) { return request.contains(key) ? request[key] : Json(); };
    const QString type = webRequestText(field("type"), QStringLiteral("broker"));
    const QString path = webRequestText(field("path"), QString());
    const QString method = webRequestText(field("method"), QStringLiteral("GET")).toUpper();
    const Json query = field("params");
    if (!query.is_null() && !query.is_object()) throw std::runtime_error("params is not a map");
    std::optional<Json> headers = pageHeaders(field("headers"));
    const response_cache::CacheStrategyPtr noCache = response_cache::CacheStrategy::none();
    if (type == u"broker" || type == u"trade") checkWebRequestPath(path);
    if (type == u"broker") {
      QCoro::Task<Json> sent = brokerRequest(path, noCache, token, std::move(headers), query, method);
      answer = co_await std::move(sent);
    } else if (type == u"trade") {
      QCoro::Task<Json> sent = tradeRequest(path, noCache, token, std::move(headers), query);
      answer = co_await std::move(sent);
    } else {
      answer = RequestErr{QString::fromUtf8(RequestErr::kTypeField), QString::fromUtf8(RequestErr::kUnsupportedType)}
                   .toJson();
    }
  } catch (const std::exception& e) {
    answer = RequestErr{QString::fromUtf8(RequestErr::kUnknown), QString::fromUtf8(e.what())}.toJson();
  } catch (...) {
    answer = RequestErr{QString::fromUtf8(RequestErr::kUnknown), QString()}.toJson();
  }
  CancelTokenManager::instance().remove(page, token);
  co_return answer;
}

}  // namespace qorvi::webview
