#include "response_cache/cache_interceptor.h"

#include "response_cache/request_options_helper.h"

#include <charconv>

namespace qorvi::response_cache {

namespace {

// "code" as an integer, given as a number or a text; -1 when it is neither.
std::int64_t codeOf(const Json& code) {
  if (code.is_number_integer()) {
    return code.get<std::int64_t>();
  }
  if (code.is_number_unsigned()) {
    return std::int64_t(std::min<std::uint64_t>(code.get<std::uint64_t>(), INT64_MAX));
  }
  if (code.is_string()) {
    const std::string& text = code.get_ref<const std::string&>();
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
    if (ec == std::errc() && ptr == end && !text.empty()) {
      return value;
    }
  }
  return -1;
}

}  // namespace

bool CacheInterceptor::isValidForStoring(const Response& response) {
  if (response.statusCode != 200 && response.statusCode != 201) {
    return false;
  }
  if (!response.data) {
    return true;
  }
  const Json* map = nullptr;
  std::optional<Json> decoded;
  if (response.data->is_object()) {
    map = response.data.get();
  } else if (response.data->is_string()) {
    decoded = json::parse(response.data->get_ref<const std::string&>());
    if (decoded && decoded->is_object()) {
      map = &*decoded;
    }
  }
  if (!map) {
    return true;
  }
  const auto code = map->find("code");
  if (code == map->end()) {
    return true;
  }
  const std::int64_t value = codeOf(*code);
  return value == 0 || value == 200;
}

void CacheInterceptor::onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) {
  const std::optional<QString> key = RequestOptionsHelper::key(options);
  if (!key) {
    handler.next(std::move(options));
    return;
  }
  CacheStrategyPtr strategy = RequestOptionsHelper::cacheStrategy(options);
  if (!strategy) {
    strategy = defaultStrategy();
  }
  RequestOptionsHelper::setCacheStrategy(options, strategy);
  // Decided first, answered after: nothing writes to the store in between,
  // and the rule is done with the entry before anyone resumes on the answer.
  const CacheResponse* served = nullptr;
  try {
    strategy->onRequest([this, &key] { return _store->get(*key); },
                        [&served](const CacheResponse& cached) { served = &cached; }, [] {});
  } catch (...) {
    // A rule that fails to decide sends the request.
    served = nullptr;
  }
  if (served) {
    RequestOptionsHelper::setSource(options, ResponseSource::cache);
    handler.resolve(responseCopy(served->response, std::move(options)));
    return;
  }
  RequestOptionsHelper::setSource(options, ResponseSource::remote);
  handler.next(std::move(options));
}

void CacheInterceptor::onResponseWhenEnable(Response&& response, const ResponseHandler& handler) {
  const RequestOptions& options = response.requestOptions;
  const std::optional<QString>& key = RequestOptionsHelper::key(options);
  if (!key || !RequestOptionsHelper::fromRemote(options) || !isValidForStoring(response)) {
    handler.next(std::move(response));
    return;
  }
  CacheStrategyPtr strategy = RequestOptionsHelper::cacheStrategy(options);
  if (!strategy) {
    strategy = defaultStrategy();
  }
  const QString storeKey = *key;
  try {
    strategy->onResponse(response, [this, &storeKey](CacheResponse entry) { _store->put(storeKey, std::move(entry)); });
  } catch (...) {
    // Not storing an answer never costs the caller the answer.
  }
  handler.next(std::move(response));
}

}  // namespace qorvi::response_cache
