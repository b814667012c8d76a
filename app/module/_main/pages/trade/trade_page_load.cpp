#include "app/module/_main/pages/trade/trade_page_load.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/trade/action/trade_action_rules.h"

namespace qorvi::module::main2::trade {

namespace Rules = module::trade::TradeActionRules;

namespace {

// A grey quote's text figure; `fallback` when missing or not a number.
Decimal greyNumber(const std::optional<QString>& text, const Decimal& fallback) {
  if (!text) return fallback;
  return Decimal::parse(QStringView(text->trimmed())).value_or(fallback);
}

}  // namespace

core::CurrencyType tradeCurrencyOf(core::MarketType market) {
  switch (market) {
    case core::MarketType::us: return core::CurrencyType::USD;
    case core::MarketType::sh:
    case core::MarketType::sz: return core::CurrencyType::CNY;
    default: return core::CurrencyType::HKD;
  }
}

TradePageLoader::TradePageLoader(TradePageLoadHost& host, core::TradePageMode mode, std::optional<ModifiedOrder> order,
                                 QString symbol)
    : _host(host), _mode(mode), _order(std::move(order)) {
  _figures.symbol = symbol.toUpper();
  _figures.orderType = Rules::isGrey(mode) ? OrderType::G : OrderType::ELO;
}

QCoro::Task<void> TradePageLoader::initPageData(std::optional<QString> newAssetId) {
  if (newAssetId && *newAssetId == _figures.symbol) co_return;
  if (newAssetId) _figures.symbol = *newAssetId;
  const async::Generation::Ticket ticket = _generation.next();
  const QString symbol = _figures.symbol;
  const core::MarketType market = core::SymbolUtils::market(symbol);

  const std::optional<LoadedQuote> quote = co_await _host.fetchQuote(symbol);
  if (!ticket.isCurrent()) co_return;
  if (!quote || quote->symbol.compare(symbol, Qt::CaseInsensitive) != 0) co_return;
  const Decimal defaultStep = quote->etf ? Decimal::fromUnscaled(1, 3) : Decimal::fromUnscaled(1, 2);

  if (!Rules::isGrey(_mode)) {
    if (market == core::MarketType::hk) {
      const qint64 lot = quote->lotSize.value_or(100) > 0 ? quote->lotSize.value_or(100) : 100;
      if (const auto rule = _host.orderTypeRule()) {
        OfferedOrderTypes types = offeredOrderTypes(rule->orderTypeAllowed, rule->defaultOrderType);
        _figures.offeredOrderTypes = std::move(types.offered);
        _figures.orderType = types.current;
      }
      _figures.lotSize = lot;
      const auto bands = co_await _host.fetchSpread(quote->spreadCategory);
      if (!ticket.isCurrent()) co_return;
      // A failed table keeps the step there was; the rest still loads.
      if (bands) {
        if (const auto step = spreadStepFor(*bands, quote->last, defaultStep)) _figures.priceStep = *step;
      }
    } else {
      _figures.orderType = OrderType::LO;
      _figures.lotSize = market == core::MarketType::us ? 1 : 100;
    }
    _figures.price = quote->last.sign() > 0 ? quote->last : Decimal();
    _figures.quantity = symbol.isEmpty() ? 0 : _figures.lotSize;
    _host.apply(_figures);
  }

  const core::CurrencyType currency = tradeCurrencyOf(market);
  if (_host.accountCurrency() != currency) {
    co_await _host.switchMainCurrency(currency);
    if (!ticket.isCurrent()) co_return;
  }

  if (Rules::isModify(_mode) && _order) {
    _figures.orderType = tables::OrderTypeExtension::fromValue(_order->orderType.value_or(QString()));
    // Without an order price the last price stays in the field.
    if (_order->orderPrice) _figures.price = *_order->orderPrice;
    _figures.quantity = _order->orderQty.value_or(0);
  }
  if (_mode == core::TradePageMode::greyMarket) {
    const std::optional<GreyQuoteFigures> grey = _host.greyQuote(symbol);
    _figures.orderType = OrderType::G;
    const Decimal lot = greyNumber(grey ? grey->lotSize : std::nullopt, Decimal(100)).truncate();
    _figures.lotSize = lot.sign() > 0 ? lot.toInt64().value_or(100) : 100;
    _figures.quantity = symbol.isEmpty() ? 0 : _figures.lotSize;
    const Decimal nominal = greyNumber(grey ? grey->nominalPrice : std::nullopt, Decimal());
    if (!nominal.isZero()) _figures.price = nominal;
  }
  _host.apply(_figures);
}

}  // namespace qorvi::module::main2::trade
