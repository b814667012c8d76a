// The caching rules a broker request can name, and one cache entry. A rule
// only decides: the cache step hands it callbacks to read the store, answer
// from an entry, go to the network or store a new entry. A rule travels in
// the request's extra map as plain values (intoExtra / fromExtra), so it
// survives the relay from a sub-window.
#pragma once

#include "app_core/request/http_types.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::response_cache {

using app_core::request::Response;

// Extra-map keys of a rule.
inline constexpr char kFlagKey[] = "dio_cache_flag";
inline constexpr char kExpiresSecondsKey[] = "dio_cache_expires_seconds";
inline constexpr char kMarketKey[] = "dio_cache_market";
inline constexpr char kDuplicateKey[] = "dio_cache_request_duplicate_flag";

// The longest any entry lives, and the lifetimes of the rules that store.
inline constexpr int kMaxLifetimeSeconds = 1800;
inline constexpr int kClosedMarketLifetimeSeconds = 600;
inline constexpr int kDefaultExpiresSeconds = 2;

struct CacheResponse {
  Response response;    // the network answer; its body is shared, never changed
  QDateTime cacheTime;  // when stored, in the zone of the rule that stored it
  int expireSeconds = 0;

  // Age in whole seconds (either direction) over the limit: the entry's own
  // lifetime, or the smaller of it and `seconds`. An age equal to the limit
  // is still valid.
  [[nodiscard]] bool expired(const QDateTime& now, std::optional<int> seconds = std::nullopt) const;
  [[nodiscard]] bool notExpired(const QDateTime& now, std::optional<int> expiresSeconds = std::nullopt) const {
    return !expired(now, expiresSeconds);
  }
};

class CacheStrategy;
using CacheStrategyPtr = std::shared_ptr<const CacheStrategy>;

class CacheStrategy {
public:
  // The stored entry for this request's key, or null. Valid during the call.
  using GetCache = std::function<const CacheResponse*()>;
  using UseCache = std::function<void(const CacheResponse&)>;
  using DoNext = std::function<void()>;
  using SaveCache = std::function<void(CacheResponse)>;

  CacheStrategy(const CacheStrategy&) = delete;
  CacheStrategy& operator=(const CacheStrategy&) = delete;
  virtual ~CacheStrategy() = default;

  [[nodiscard]] const QString& flag() const noexcept { return _flag; }
  [[nodiscard]] const std::optional<int>& expiresSeconds() const noexcept { return _expiresSeconds; }
  [[nodiscard]] const std::optional<QString>& market() const noexcept { return _market; }
  [[nodiscard]] const std::optional<bool>& deduplicate() const noexcept { return _deduplicate; }

  // Calls exactly one of useCache and doNext.
  virtual void onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const = 0;
  // May call saveCache once with a new entry for a network answer.
  virtual void onResponse(const Response& response, const SaveCache& saveCache) const;

  // Always the network, never stored; merged with an identical request under
  // way only when asked.
  [[nodiscard]] static CacheStrategyPtr none(bool deduplicate = false);
  // Served while younger than `seconds` (2 when absent); stored for
  // min(seconds, 1800) seconds.
  [[nodiscard]] static CacheStrategyPtr expires(std::optional<int> seconds = std::nullopt);
  // Served and stored only while the market is closed.
  [[nodiscard]] static CacheStrategyPtr market(std::optional<QString> marketCode);
  [[nodiscard]] static CacheStrategyPtr cacheFirst();
  [[nodiscard]] static CacheStrategyPtr forceRefresh();
  [[nodiscard]] static CacheStrategyPtr daily();

  // The extra map a request is to carry: unchanged without a rule (absent
  // stays absent); otherwise with the rule's keys added.
  [[nodiscard]] static std::optional<Json> intoExtra(std::optional<Json> extra, const CacheStrategyPtr& strategy);
  // The rule for a flag, or null for an absent or unknown flag.
  [[nodiscard]] static CacheStrategyPtr from(const std::optional<QString>& flag, std::optional<int> seconds,
                                             const std::optional<QString>& marketCode);
  // `from` of the values under the extra keys.
  [[nodiscard]] static CacheStrategyPtr fromExtra(const Json& extra);

protected:
  explicit CacheStrategy(QString flag, std::optional<int> expiresSeconds = std::nullopt,
                         std::optional<QString> market = std::nullopt, std::optional<bool> deduplicate = std::nullopt)
      : _flag(std::move(flag)),
        _expiresSeconds(expiresSeconds),
        _market(std::move(market)),
        _deduplicate(deduplicate) {}

private:
  QString _flag;
  std::optional<int> _expiresSeconds;
  std::optional<QString> _market;
  std::optional<bool> _deduplicate;
};

class NoneCache final : public CacheStrategy {
public:
  explicit NoneCache(bool deduplicate) : CacheStrategy(QStringLiteral("noCache"), std::nullopt, std::nullopt, deduplicate) {}
  void onRequest(const GetCache&, const UseCache&, const DoNext& doNext) const override { doNext(); }
};

class CacheFirst final : public CacheStrategy {
public:
  CacheFirst() : CacheStrategy(QStringLiteral("cacheFirst")) {}
  void onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const override;
};

class ForceRefresh final : public CacheStrategy {
public:
  ForceRefresh() : CacheStrategy(QStringLiteral("forceRefresh")) {}
  void onRequest(const GetCache&, const UseCache&, const DoNext& doNext) const override { doNext(); }
};

class CacheWithExpires final : public CacheStrategy {
public:
  explicit CacheWithExpires(int seconds) : CacheStrategy(QStringLiteral("cacheWithExpires"), seconds) {}
  void onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const override;
  void onResponse(const Response& response, const SaveCache& saveCache) const override;
};

class CacheDaily final : public CacheStrategy {
public:
  CacheDaily() : CacheStrategy(QStringLiteral("cacheSameDay")) {}
  void onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const override;
  void onResponse(const Response& response, const SaveCache& saveCache) const override;
};

class CacheClosedMarket final : public CacheStrategy {
public:
  explicit CacheClosedMarket(std::optional<QString> market)
      : CacheStrategy(QStringLiteral("cacheClosedMarket"), std::nullopt, std::move(market)) {}
  void onRequest(const GetCache& getCache, const UseCache& useCache, const DoNext& doNext) const override;
  void onResponse(const Response& response, const SaveCache& saveCache) const override;

private:
  [[nodiscard]] bool marketClosed() const;
};

}  // namespace qorvi::response_cache
