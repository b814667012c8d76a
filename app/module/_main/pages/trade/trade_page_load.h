// What the trade page loads for its security (`initPageData`): the quote, the
// lot size, the offered HK order types, the price step of the spread table,
// the account's currency switched to the trading currency, then the modify
// or grey-market pre-fill. Each load takes a generation and stops after every
// await unless it is still the latest, so a security picked while an older
// load waits never gets the older one's lot, types, step or price.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/_main/pages/trade/trade_page_rules.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::main2::trade {

struct LoadedQuote {
  QString symbol;
  Decimal last;
  bool etf = false;
  std::optional<QString> spreadCategory;  // "01", "04", "05", "11"
  std::optional<qint64> lotSize;          // the static data's
};

struct OrderTypeRule {
  std::optional<QString> orderTypeAllowed;
  std::optional<QString> defaultOrderType;
};

// The grey-market quote's fields as the provider holds them.
struct GreyQuoteFigures {
  std::optional<QString> lotSize;
  std::optional<QString> nominalPrice;
};

// The order being modified; missing figures stay missing.
struct ModifiedOrder {
  std::optional<QString> orderType;
  std::optional<Decimal> orderPrice;
  std::optional<qint64> orderQty;
};

// The page's state a load writes.
struct TradePageFigures {
  QString symbol;
  qint64 lotSize = 100;
  Decimal priceStep = Decimal::fromUnscaled(1, 2);
  OrderType orderType = OrderType::ELO;
  std::vector<OrderType> offeredOrderTypes;
  Decimal price;
  qint64 quantity = 0;
};

class TradePageLoadHost {
public:
  virtual ~TradePageLoadHost() = default;
  // The first real-time quote of the symbol; none when there is none.
  virtual QCoro::Task<std::optional<LoadedQuote>> fetchQuote(QString symbol) = 0;
  // None while the account's trading-session rule is not loaded.
  [[nodiscard]] virtual std::optional<OrderTypeRule> orderTypeRule() const = 0;
  // The bands of the category (all with none); none when the request failed.
  virtual QCoro::Task<std::optional<std::vector<quote::StockSpread>>> fetchSpread(
      std::optional<QString> category) = 0;
  [[nodiscard]] virtual std::optional<core::CurrencyType> accountCurrency() const = 0;
  virtual QCoro::Task<void> switchMainCurrency(core::CurrencyType currency) = 0;
  [[nodiscard]] virtual std::optional<GreyQuoteFigures> greyQuote(const QString& symbol) const = 0;
  // The figures changed: write the fields and rebuild.
  virtual void apply(const TradePageFigures& figures) = 0;
};

[[nodiscard]] core::CurrencyType tradeCurrencyOf(core::MarketType market);

class TradePageLoader final {
public:
  TradePageLoader(TradePageLoadHost& host, core::TradePageMode mode, std::optional<ModifiedOrder> order,
                  QString symbol);
  TradePageLoader(const TradePageLoader&) = delete;
  TradePageLoader& operator=(const TradePageLoader&) = delete;

  [[nodiscard]] const TradePageFigures& figures() const { return _figures; }
  // The fields' own writes (the user typing) reach the loader's copy.
  void setPrice(const Decimal& price) { _figures.price = price; }
  void setQuantity(qint64 quantity) { _figures.quantity = quantity; }
  void setOrderType(OrderType type) { _figures.orderType = type; }

  // Without a new symbol the current one loads again; the same symbol does nothing.
  QCoro::Task<void> initPageData(std::optional<QString> newAssetId = std::nullopt);

private:
  TradePageLoadHost& _host;
  core::TradePageMode _mode;
  std::optional<ModifiedOrder> _order;
  TradePageFigures _figures;
  async::Generation _generation;
};

}  // namespace qorvi::module::main2::trade
