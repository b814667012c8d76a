// A step of the trading client, ahead of the cache step: every POST goes to
// the network, is never answered from the response store, never stored and
// never merged with an identical request under way. A POST to the trading API
// may place or change an order; an answer from memory would report an order
// the broker never saw, whatever rule the caller named.
#pragma once

#include "app_core/request/interceptor.h"

namespace qorvi::core {

class TradePostGuard final : public app_core::request::Interceptor {
public:
  QCoro::Task<app_core::request::RequestStep> onRequest(app_core::request::RequestOptions options) override;
};

}  // namespace qorvi::core
