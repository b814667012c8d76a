// The fixed code order of the position tables before any column sort: codes
// by character (digits before letters, so 600000.SH falls between 00700.HK
// and AAPL.US), the market suffix left out; positions without a code ("--")
// last, in the order they came.
#pragma once

#include "app/providers/fund_manager/fund_models.h"
#include "app/providers/trade_models/trade_items.h"

#include <QString>
#include <vector>

namespace qorvi::module {

class StockRuleSort final {
public:
  StockRuleSort() = delete;

  // The code compared: the text before the last "." when it has one, upper-cased.
  [[nodiscard]] static QString sortKey(const QString& code);

  [[nodiscard]] static std::vector<providers::TradePosition> orderByNumberThenAlphabet(
      std::vector<providers::TradePosition> positions);
  [[nodiscard]] static std::vector<providers::FundTradePosition> fundOrderByNumberThenAlphabet(
      std::vector<providers::FundTradePosition> holdings);
};

}  // namespace qorvi::module
