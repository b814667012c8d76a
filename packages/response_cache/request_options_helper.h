// What the cache chain keeps on a request: the cache key, the rule in force,
// where the answer came from and whether the chain already settled it. All of
// it lives in the typed internals, which no caller can write through the
// extra map; only the answer's source is also written into the extra map
// ("qorv_dio_data_from_flag") for the network statistics.
#pragma once

#include "app_core/request/http_types.h"
#include "response_cache/cache_strategy.h"

#include <optional>

namespace qorvi::response_cache {

using app_core::request::RequestOptions;
using app_core::request::ResponseSource;

// Extra keys of the chain's own state. A caller-supplied one is dropped on
// entry: no caller can choose another request's key or answer.
inline constexpr char kValueKeyKey[] = "dio_cache_request_value_key";
inline constexpr char kCacheStrategyKey[] = "dio_cache_request_cache_strategy";
inline constexpr char kDataFromKey[] = "dio_cache_data_from_flag";
inline constexpr char kStatisticsSourceKey[] = "qorv_dio_data_from_flag";
inline constexpr char kHandleResponseKey[] = "ControllableInterceptorHandleResponse";

[[nodiscard]] QString responseSourceName(ResponseSource source);

// A copy of an answer for another request: the same (shared) body, headers,
// status and redirects, with that request's options.
[[nodiscard]] app_core::request::Response responseCopy(const app_core::request::Response& response,
                                                       RequestOptions options);

struct RequestOptionsHelper final {
  RequestOptionsHelper() = delete;

  [[nodiscard]] static const std::optional<QString>& key(const RequestOptions& options) {
    return options.internals.cacheKey;
  }
  static void setKey(RequestOptions& options, QString key) { options.internals.cacheKey = std::move(key); }

  // The rule object recorded on the request, else the one its extra map names
  // (null when it names none).
  [[nodiscard]] static CacheStrategyPtr cacheStrategy(const RequestOptions& options);
  static void setCacheStrategy(RequestOptions& options, CacheStrategyPtr strategy);

  [[nodiscard]] static ResponseSource source(const RequestOptions& options) {
    return options.internals.source.value_or(ResponseSource::remote);
  }
  [[nodiscard]] static bool fromRemote(const RequestOptions& options) {
    return source(options) == ResponseSource::remote;
  }
  static void setSource(RequestOptions& options, ResponseSource source);

  // Answered or failed inside the chain: the chain's own response and error
  // passes leave it alone.
  [[nodiscard]] static bool handledByChain(const RequestOptions& options) {
    return options.internals.handledByCacheChain;
  }
  static void markHandled(RequestOptions& options) { options.internals.handledByCacheChain = true; }

  // Whether the request may wait for an identical one under way: only when it
  // names a rule, and that rule (or the extra map's flag) does not refuse.
  // A request naming no rule is never merged.
  [[nodiscard]] static bool deduplicate(const RequestOptions& options);

  // Removes the chain's own keys from a caller's extra map.
  static void dropInternalKeys(Json& extra);
};

}  // namespace qorvi::response_cache
