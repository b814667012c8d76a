// The trade page's load over the application's own services: the real-time
// quote fetch, the account's trading-session rule, the spread table, the
// account currency switch and the grey-market quote provider.
#pragma once

#include "app/module/_main/pages/trade/trade_page_load.h"

#include <functional>

namespace qorvi::module::main2::trade {

// The spread category of a quote for the page: stock "01", warrant "04",
// ETF "05", trust "11"; none otherwise (bonds included).
[[nodiscard]] std::optional<QString> pageSpreadCategory(const std::optional<QString>& quoteCategory);

class TradePageLoadServices final : public TradePageLoadHost {
public:
  explicit TradePageLoadServices(std::function<void(const TradePageFigures&)> apply);

  QCoro::Task<std::optional<LoadedQuote>> fetchQuote(QString symbol) override;
  [[nodiscard]] std::optional<OrderTypeRule> orderTypeRule() const override;
  QCoro::Task<std::optional<std::vector<quote::StockSpread>>> fetchSpread(std::optional<QString> category) override;
  [[nodiscard]] std::optional<core::CurrencyType> accountCurrency() const override;
  QCoro::Task<void> switchMainCurrency(core::CurrencyType currency) override;
  [[nodiscard]] std::optional<GreyQuoteFigures> greyQuote(const QString& symbol) const override;
  void apply(const TradePageFigures& figures) override;

private:
  std::function<void(const TradePageFigures&)> _apply;
};

}  // namespace qorvi::module::main2::trade
