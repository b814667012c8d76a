// The window method group "FastTrade". In the main window it answers the
// fast-trade windows' questions about the trading account, the current
// security and quotes; in the "fast_trade" and "trade_modify" windows it
// turns the openers' updates into the page's app actions. Keeps nothing
// between calls.
//
// No trading token leaves the main window: "tradeSession" answers a
// placeholder while the current account holds a session; requests that need
// it are sent by the main window.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QString>

namespace qorvi::module::main {

class FastTradeMethodGroup final : public window::WMethodGroup {
public:
  static void registerInMainWindow();

  // Names compared exactly, in table order; an unknown one answers null.
  // Missing arguments read as "" or false.
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // The current trading account's number; "" without one.
  [[nodiscard]] static QString getAccountNo();
  // The credential placeholder while the current account holds a session, else "".
  [[nodiscard]] static QString getTradeSession();
  // The cached quote of `symbol` as JSON; an empty quote of that symbol when none.
  [[nodiscard]] static Json getQuoteModelInfo(const QString& symbol);
};

}  // namespace qorvi::module::main
