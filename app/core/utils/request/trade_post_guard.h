// A step of the trading client, ahead of the cache step. An order POST goes
// to the network every time: never answered from the response store, never
// stored, never merged with an identical request under way, whatever rule
// the caller named. Any other POST of the trading client is cached only when
// its caller named a caching rule itself; the layer's default never applies.
#pragma once

#include "app_core/request/interceptor.h"

#include <QString>

namespace qorvi::core {

class TradePostGuard final : public app_core::request::Interceptor {
public:
  // The paths that place, change or cancel an order.
  [[nodiscard]] static bool isOrderPath(const QString& path);

  QCoro::Task<app_core::request::RequestStep> onRequest(app_core::request::RequestOptions options) override;
};

}  // namespace qorvi::core
