// The levels of a grey-market quote as every owner of a grey-market book
// builds them: level n of the asks from "askPrice"n, "askOrderShare"n and
// "askOrderQty"n, of the bids from "bidPrice"n, "bidOrderShare"n and
// "bidOrderQty"n, each text read by GreyMarketQuote::tryParse (a value that
// does not read is missing); the reference price is "offerPrice", 0 when it
// does not read. The service quotes a price only on the first level.
#pragma once

#include "app/quote/models/order_model.h"

#include <vector>

namespace qorvi::quote {
class GreyMarketQuote;
}

namespace qorvi::module::handicap::grey {

struct GreyBook {
  static constexpr int kDepth = 5;
  double referencePrice = 0;
  std::vector<quote::OrderListElement> asks;
  std::vector<quote::OrderListElement> bids;

  [[nodiscard]] static GreyBook of(const quote::GreyMarketQuote& quote);
  friend bool operator==(const GreyBook&, const GreyBook&) = default;
};

}  // namespace qorvi::module::handicap::grey
