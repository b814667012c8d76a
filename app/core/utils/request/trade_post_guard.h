// A step of both broker clients, ahead of the cache step. A request of the
// order, modification, cancellation, subscription and transfer families goes
// to the network every time: never answered from the response store, never
// stored, never merged with an identical request under way, whatever rule or
// merge flag the caller named. On the trading client no POST is ever merged
// with a twin, and one is cached only when its caller named a caching rule
// itself; the layer's default never applies.
#pragma once

#include "app_core/request/interceptor.h"

#include <QString>

namespace qorvi::core {

class TradePostGuard final : public app_core::request::Interceptor {
public:
  explicit TradePostGuard(bool trade = true) : _trade(trade) {}

  // Whether the path places, changes, cancels or subscribes an order or
  // moves holdings. Letter case, a query and a trailing "/" do not matter; an
  // absolute address of the same origin names its path after the host.
  [[nodiscard]] static bool isOrderPath(const QString& path);

  QCoro::Task<app_core::request::RequestStep> onRequest(app_core::request::RequestOptions options) override;

private:
  bool _trade;
};

}  // namespace qorvi::core
