// The Hong Kong spread table ("ALL") the order-form benches step prices by.
#pragma once

#include "app/quote/http/fetcher/kline_fetch_handler.h"

#include <vector>

namespace qorvi::bench {

inline void loadHongKongSpreads() {
  std::vector<quote::StockSpread> bands;
  const double edges[][3] = {{0.01, 0.25, 0.001}, {0.25, 0.5, 0.005}, {0.5, 10, 0.01},  {10, 20, 0.02},
                             {20, 100, 0.05},     {100, 200, 0.1},    {200, 500, 0.2}, {500, 1000, 0.5}};
  for (const auto& e : edges) {
    quote::StockSpread s;
    s.category = QStringLiteral("ALL");
    s.low = e[0];
    s.high = e[1];
    s.spread = e[2];
    bands.push_back(s);
  }
  quote::SpreadFetcher::instance().setSpreadsForTesting(core::MarketType::hk, quote::SpreadFetcher::kDefaultKey, bands);
}

}  // namespace qorvi::bench
