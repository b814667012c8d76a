#include "response_cache/request_options_helper.h"

namespace qorvi::response_cache {

QString responseSourceName(ResponseSource source) {
  switch (source) {
    case ResponseSource::cache: return QStringLiteral("cache");
    case ResponseSource::repeat: return QStringLiteral("repeat");
    case ResponseSource::remote: break;
  }
  return QStringLiteral("remote");
}

app_core::request::Response responseCopy(const app_core::request::Response& response, RequestOptions options) {
  app_core::request::Response copy;
  copy.statusCode = response.statusCode;
  copy.statusMessage = response.statusMessage;
  copy.headers = response.headers;
  copy.data = response.data;
  copy.rawBody = response.rawBody;
  copy.isRedirect = response.isRedirect;
  copy.redirects = response.redirects;
  copy.connectionId = response.connectionId;
  copy.requestOptions = std::move(options);
  return copy;
}

CacheStrategyPtr RequestOptionsHelper::cacheStrategy(const RequestOptions& options) {
  if (options.internals.cacheStrategy) {
    return std::static_pointer_cast<const CacheStrategy>(options.internals.cacheStrategy);
  }
  return CacheStrategy::fromExtra(options.extra);
}

void RequestOptionsHelper::setCacheStrategy(RequestOptions& options, CacheStrategyPtr strategy) {
  options.internals.cacheStrategy = std::move(strategy);
}

void RequestOptionsHelper::setSource(RequestOptions& options, ResponseSource source) {
  options.internals.source = source;
  if (!options.extra.is_object()) {
    options.extra = Json::object();
  }
  options.extra[kStatisticsSourceKey] = json::str(responseSourceName(source));
}

bool RequestOptionsHelper::deduplicate(const RequestOptions& options) {
  const CacheStrategyPtr strategy = cacheStrategy(options);
  if (!strategy) {
    return false;
  }
  if (options.extra.is_object()) {
    const auto flag = options.extra.find(kDuplicateKey);
    if (flag != options.extra.end() && flag->is_boolean()) {
      return flag->get<bool>();
    }
  }
  return strategy->deduplicate().value_or(true);
}

void RequestOptionsHelper::dropInternalKeys(Json& extra) {
  if (!extra.is_object()) {
    return;
  }
  for (const char* key : {kValueKeyKey, kCacheStrategyKey, kDataFromKey, kStatisticsSourceKey, kHandleResponseKey}) {
    extra.erase(key);
  }
}

}  // namespace qorvi::response_cache
