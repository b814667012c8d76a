// The response cache of one engine: the key, merging and cache steps and the
// store, shared by every broker client and every rebuild of one. Each client
// takes its own wrapper over the same steps (interceptor()).
#pragma once

#include "app_core/request/interceptor.h"
#include "dev_tools/dev_tools_manager.h"
#include "response_cache/cache_interceptor.h"
#include "response_cache/deduplicate_interceptor.h"
#include "response_cache/generate_key_interceptor.h"
#include "response_cache/response_store.h"

#include <memory>

namespace qorvi::response_cache {

// The cache's group in the developer tools.
class HttpCacheCategory final : public dev_tools::DevCategory {
public:
  static constexpr char16_t kTitle[] = u"HTTP缓存";
  [[nodiscard]] QString title() const override { return QString::fromUtf16(kTitle); }
};

class DioCacheManager final {
public:
  // A manager of its own (tests); the engine's is shared(). Registers the
  // cache's developer-tools category, replacing an earlier manager's.
  DioCacheManager();

  // Creates the engine's manager; later calls change nothing.
  static void init();
  // The manager, created when absent.
  [[nodiscard]] static DioCacheManager& shared();

  DioCacheManager(const DioCacheManager&) = delete;
  DioCacheManager& operator=(const DioCacheManager&) = delete;

  // A new wrapper over this manager's steps, for one HTTP client.
  [[nodiscard]] std::shared_ptr<app_core::request::Interceptor> interceptor() const;
  // Drops every stored answer (another user, account or session). Requests
  // under way keep their merged twins.
  void clear();

  [[nodiscard]] ResponseStore& store() noexcept { return *_store; }
  [[nodiscard]] const std::shared_ptr<GenerateKeyInterceptor>& keyStep() const noexcept { return _key; }
  [[nodiscard]] const std::shared_ptr<DeduplicateInterceptor>& deduplicateStep() const noexcept { return _deduplicate; }
  [[nodiscard]] const std::shared_ptr<CacheInterceptor>& cacheStep() const noexcept { return _cache; }

private:
  std::shared_ptr<ResponseStore> _store;
  std::shared_ptr<GenerateKeyInterceptor> _key;
  std::shared_ptr<DeduplicateInterceptor> _deduplicate;
  std::shared_ptr<CacheInterceptor> _cache;
};

}  // namespace qorvi::response_cache
