// What tables and order panels ask of the fast-trade window they sit in. The
// fast-trade window's view model implements it and offers itself under this
// type to the window's screens; a screen that finds none is elsewhere and
// skips these steps.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_models/trade_items.h"

#include <QString>

namespace qorvi::module {

class FastTradeHost {
public:
  virtual ~FastTradeHost();

  // normal, greyMarket, modify or greyMarketModify.
  [[nodiscard]] virtual core::TradePageMode tradePageMode() const = 0;
  // The window's symbol came from its own search.
  [[nodiscard]] virtual bool tradeSearch() const = 0;
  // The symbol field takes focus when the window shows.
  [[nodiscard]] virtual bool autofocusSymbol() const = 0;
  // The window trades `symbol` from now on; `tradeSearch` says it was picked
  // in the window's own search.
  virtual void updateAssetId(const QString& symbol, bool tradeSearch) = 0;
  // The order becomes the one being modified; the same order again only
  // refreshes its quantity in the order panel.
  virtual void updateModifyOrder(const providers::TradeOrder& order) = 0;
};

}  // namespace qorvi::module
