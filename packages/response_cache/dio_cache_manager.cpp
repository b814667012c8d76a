#include "response_cache/dio_cache_manager.h"

#include "response_cache/interceptor_wrapper.h"

namespace qorvi::response_cache {

DioCacheManager::DioCacheManager()
    : _store(std::make_shared<ResponseStore>()),
      _key(std::make_shared<GenerateKeyInterceptor>()),
      _deduplicate(std::make_shared<DeduplicateInterceptor>()),
      _cache(std::make_shared<CacheInterceptor>(_store)) {
  dev_tools::DevToolsManager::instance().registerCategory(std::make_shared<HttpCacheCategory>());
}

void DioCacheManager::init() { (void)shared(); }

DioCacheManager& DioCacheManager::shared() {
  // Lives as long as the engine: requests may still be inside its steps at exit.
  static DioCacheManager* manager = new DioCacheManager();
  return *manager;
}

std::shared_ptr<app_core::request::Interceptor> DioCacheManager::interceptor() const {
  return std::make_shared<InterceptorWrapper>(std::vector<ControllableInterceptorPtr>{_key, _deduplicate, _cache});
}

void DioCacheManager::clear() { _store->clear(); }

}  // namespace qorvi::response_cache
