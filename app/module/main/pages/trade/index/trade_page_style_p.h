// The trade page's size table, shared by its files.
#pragma once

#include "app_theme/trade_page_style.h"

namespace qorvi::module::main {

[[nodiscard]] inline const theme::TradePageStyle& tradePageStyle() {
  static const theme::TradePageStyle s;
  return s;
}

}  // namespace qorvi::module::main
