#include "response_cache/cache_strategy.h"

#include "response_cache/trade_time_range.h"
#include "clock/clock.h"
#include "utils/date_time_utils.h"

#include <algorithm>
#include <cstdlib>

namespace qorvi::response_cache {

namespace {

// An entry's age is a span between two instants; no zone is needed to read it.
QDateTime instant() { return clock::defaultClock().nowUtc(); }

CacheResponse entry(const Response& response, QDateTime cacheTime, int expireSeconds) {
  CacheResponse out{response, std::move(cacheTime), expireSeconds};
  // The entry keeps the answer, not the request that asked for it.
  out.response.requestOptions = {};
  return out;
}

std::optional<QString> textAt(const Json& extra, const char* key) {
  const auto it = extra.find(key);
  if (it == extra.end() || !it->is_string()) {
    return std::nullopt;
  }
  return json::qstr(*it);
}

std::optional<int> intAt(const Json& extra, const char* key) {
  const auto it = extra.find(key);
  if (it == extra.end()) {
    return std::nullopt;
  }
  if (it->is_number_integer()) {
    return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), INT32_MIN, INT32_MAX));
  }
  if (it->is_number_unsigned()) {
    return static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT32_MAX));
  }
  return std::nullopt;
}

}  // namespace

bool CacheResponse::expired(const QDateTime& now, std::optional<int> seconds) const {
  const qint64 age = std::llabs(cacheTime.msecsTo(now)) / 1000;
  const int limit = seconds ? std::min(*seconds, expireSeconds) : expireSeconds;
  return age > limit;
}

void CacheStrategy::onResponse(const Response&, const SaveCache&) const {}

void CacheFirst::onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const {
  const CacheResponse* cached = getCache();
  if (cached && cached->notExpired(instant())) {
    useCache(*cached);
  } else {
    doNext();
  }
}

void CacheWithExpires::onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const {
  const CacheResponse* cached = getCache();
  if (cached && cached->notExpired(instant(), expiresSeconds())) {
    useCache(*cached);
  } else {
    doNext();
  }
}

void CacheWithExpires::onResponse(const Response& response, const SaveCache& saveCache) const {
  const int lifetime = std::min(expiresSeconds().value_or(kMaxLifetimeSeconds), kMaxLifetimeSeconds);
  saveCache(entry(response, nowDate(), lifetime));
}

void CacheDaily::onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const {
  const CacheResponse* cached = getCache();
  const QDateTime now = nowDate();
  if (cached && cached->notExpired(now) && utils::sameDay(cached->cacheTime.toTimeZone(now.timeZone()), now)) {
    useCache(*cached);
  } else {
    doNext();
  }
}

void CacheDaily::onResponse(const Response& response, const SaveCache& saveCache) const {
  saveCache(entry(response, nowDate(), kMaxLifetimeSeconds));
}

bool CacheClosedMarket::marketClosed() const { return market() && !inMarket(market(), nowDate(market())); }

void CacheClosedMarket::onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const {
  if (!marketClosed()) {
    doNext();
    return;
  }
  const CacheResponse* cached = getCache();
  if (cached && cached->notExpired(nowDate(market()))) {
    useCache(*cached);
  } else {
    doNext();
  }
}

void CacheClosedMarket::onResponse(const Response& response, const SaveCache& saveCache) const {
  if (marketClosed()) {
    saveCache(entry(response, nowDate(market()), kClosedMarketLifetimeSeconds));
  }
}

CacheStrategyPtr CacheStrategy::none(bool deduplicate) {
  static const CacheStrategyPtr plain = std::make_shared<NoneCache>(false);
  static const CacheStrategyPtr merged = std::make_shared<NoneCache>(true);
  return deduplicate ? merged : plain;
}

CacheStrategyPtr CacheStrategy::expires(std::optional<int> seconds) {
  return std::make_shared<CacheWithExpires>(seconds.value_or(kDefaultExpiresSeconds));
}

CacheStrategyPtr CacheStrategy::market(std::optional<QString> marketCode) {
  return std::make_shared<CacheClosedMarket>(std::move(marketCode));
}

CacheStrategyPtr CacheStrategy::cacheFirst() {
  static const CacheStrategyPtr shared = std::make_shared<CacheFirst>();
  return shared;
}

CacheStrategyPtr CacheStrategy::forceRefresh() {
  static const CacheStrategyPtr shared = std::make_shared<ForceRefresh>();
  return shared;
}

CacheStrategyPtr CacheStrategy::daily() {
  static const CacheStrategyPtr shared = std::make_shared<CacheDaily>();
  return shared;
}

std::optional<Json> CacheStrategy::intoExtra(std::optional<Json> extra, const CacheStrategyPtr& strategy) {
  if (!strategy) {
    return extra;
  }
  if (!extra || !extra->is_object()) {
    extra = Json::object();
  }
  Json& map = *extra;
  map[kFlagKey] = json::str(strategy->flag());
  if (strategy->expiresSeconds()) {
    map[kExpiresSecondsKey] = *strategy->expiresSeconds();
  }
  if (strategy->market()) {
    map[kMarketKey] = json::str(*strategy->market());
  }
  if (strategy->deduplicate()) {
    map[kDuplicateKey] = *strategy->deduplicate();
  }
  return extra;
}

CacheStrategyPtr CacheStrategy::from(const std::optional<QString>& flag, std::optional<int> seconds,
                                     const std::optional<QString>& marketCode) {
  if (!flag) {
    return nullptr;
  }
  if (*flag == QLatin1String("noCache")) {
    return none(false);
  }
  if (*flag == QLatin1String("cacheFirst")) {
    return cacheFirst();
  }
  if (*flag == QLatin1String("forceRefresh")) {
    return forceRefresh();
  }
  if (*flag == QLatin1String("cacheWithExpires")) {
    return expires(seconds);
  }
  if (*flag == QLatin1String("cacheSameDay")) {
    return daily();
  }
  if (*flag == QLatin1String("cacheClosedMarket")) {
    return market(marketCode);
  }
  return nullptr;
}

CacheStrategyPtr CacheStrategy::fromExtra(const Json& extra) {
  if (!extra.is_object()) {
    return nullptr;
  }
  return from(textAt(extra, kFlagKey), intAt(extra, kExpiresSecondsKey), textAt(extra, kMarketKey));
}

}  // namespace qorvi::response_cache
