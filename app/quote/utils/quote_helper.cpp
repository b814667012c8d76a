#include "app/quote/utils/quote_helper.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::quote {

std::vector<SymbolGroup> QuoteHelper::splitSymbols(const QStringList& symbols) {
  QStringList hk;
  QStringList hs;
  QStringList us;
  for (const QString& symbol : symbols) {
    const qsizetype point = symbol.lastIndexOf(QLatin1Char('.'));
    const MarketType market =
        point < 0 ? MarketType::unknown : MarketTypeConvert::fromValue(QStringView(symbol).mid(point + 1));
    switch (market) {
      case MarketType::hk:
        hk.append(symbol);
        break;
      case MarketType::sh:
      case MarketType::sz:
        hs.append(symbol);
        break;
      case MarketType::us:
        us.append(symbol);
        break;
      default:
        app_core::QORVLog::warning(QStringLiteral("该代码市场信息未知: ") + symbol);
    }
  }
  return {{hk, MarketType::hk}, {hs, MarketType::sh}, {us, MarketType::us}};
}

std::vector<SymbolGroup> QuoteHelper::splitSymbolsWithLimit(const QStringList& symbols, int limit) {
  std::vector<SymbolGroup> out;
  for (const auto& [group, market] : splitSymbols(symbols)) {
    for (const QStringList& chunk : splitListByLimit(group, limit)) out.emplace_back(chunk, market);
  }
  return out;
}

std::vector<MessageReqCmd> quoteSubscribeCommands(AssetTargetType type) {
  using C = MessageReqCmd;
  switch (type) {
    case AssetTargetType::warrant:
      return {C::subscribeSnapshot, C::subscribeWarrantQuote, C::subscribeStockStatus};
    case AssetTargetType::INDEX:
    case AssetTargetType::plate:
      return {C::subscribeIndexQuote, C::subscribeStockStatus};
    default:
      return {C::subscribeSnapshot, C::subscribeExtendSnapshot, C::subscribeStockStatus};
  }
}

}  // namespace qorvi::quote
