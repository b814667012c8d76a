// The cache step: asks the rule in force whether to answer from the store or
// go to the network, and offers network answers to the rule for storing.
// A request that names no rule goes to the network and is not stored: only
// callers that opt in (a caching rule, or a merge-only "none") are served
// from memory. Failures are never stored.
#pragma once

#include "response_cache/cache_strategy.h"
#include "response_cache/controllable_interceptor.h"
#include "response_cache/response_store.h"

#include <memory>

namespace qorvi::response_cache {

class CacheInterceptor final : public ControllableInterceptor {
public:
  explicit CacheInterceptor(std::shared_ptr<ResponseStore> store) : _store(std::move(store)) {}

  // The rule of a request that names none.
  [[nodiscard]] static CacheStrategyPtr defaultStrategy() { return CacheStrategy::none(false); }
  // Status 200 or 201, and a body that is no map, has no "code", or whose
  // "code" reads as the integer 0 or 200.
  [[nodiscard]] static bool isValidForStoring(const Response& response);

protected:
  void onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) override;
  void onResponseWhenEnable(Response&& response, const ResponseHandler& handler) override;

private:
  std::shared_ptr<ResponseStore> _store;
};

}  // namespace qorvi::response_cache
