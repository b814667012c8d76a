#include "app/module/_main/pages/trade/trade_page_load_services.h"

#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "utils/enum_support.h"

namespace qorvi::module::main2::trade {

std::optional<QString> pageSpreadCategory(const std::optional<QString>& quoteCategory) {
  if (quoteCategory == u"03") return std::nullopt;
  return quoteCategory;
}

TradePageLoadServices::TradePageLoadServices(std::function<void(const TradePageFigures&)> apply)
    : _apply(std::move(apply)) {}

QCoro::Task<std::optional<LoadedQuote>> TradePageLoadServices::fetchQuote(QString symbol) {
  if (symbol.isEmpty()) co_return std::nullopt;
  QCoro::Task<quote::QuoteModels> asking = quote::QuoteFetchHandler::getStockQuoteRts({symbol});
  const quote::QuoteModels quotes = co_await std::move(asking);
  if (quotes.empty() || !quotes.front()) co_return std::nullopt;
  const quote::QuoteModel& model = *quotes.front();
  LoadedQuote loaded;
  loaded.symbol = model.symbol;
  const std::optional<double> last = model.snapshot ? model.snapshot->last : std::nullopt;
  loaded.last = last ? Decimal::fromDouble(*last).value_or(Decimal()) : Decimal();
  loaded.etf = quote::QuoteModelCValue::isEtf(model);
  loaded.spreadCategory = pageSpreadCategory(module::trade::TradeActionRules::spreadCategory(model));
  if (model.staticInfo) loaded.lotSize = model.staticInfo->lotSize;
  co_return loaded;
}

std::optional<OrderTypeRule> TradePageLoadServices::orderTypeRule() const {
  const auto& rule = providers::TradeManager::shared().tradeSessionRule();
  if (!rule) return std::nullopt;
  return OrderTypeRule{rule->orderTypeAllowed, rule->defaultOrderType};
}

QCoro::Task<std::optional<std::vector<quote::StockSpread>>> TradePageLoadServices::fetchSpread(
    std::optional<QString> category) {
  QCoro::Task<quote::QuoteResult<std::vector<quote::StockSpread>>> asking =
      quote::MarketTradingFetchHandler::getOthersStockSpread(std::move(category));
  auto result = co_await std::move(asking);
  if (!result.isSuccess()) co_return std::nullopt;
  co_return std::move(result).success();
}

std::optional<core::CurrencyType> TradePageLoadServices::accountCurrency() const {
  const auto account = providers::AccountManager::shared().account();
  if (!account) return std::nullopt;
  return utils::enumByName<core::CurrencyType>(account->currencyType.toStdString());
}

QCoro::Task<void> TradePageLoadServices::switchMainCurrency(core::CurrencyType currency) {
  QCoro::Task<void> switching = providers::TradeManager::shared().switchMainCurrency(currency);
  co_await std::move(switching);
}

std::optional<GreyQuoteFigures> TradePageLoadServices::greyQuote(const QString& symbol) const {
  const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(symbol);
  return GreyQuoteFigures{grey.fields().lotSize, grey.fields().nominalPrice};
}

void TradePageLoadServices::apply(const TradePageFigures& figures) {
  if (_apply) _apply(figures);
}

}  // namespace qorvi::module::main2::trade
