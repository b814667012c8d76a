// Where the industry and concept block's "查看全部" goes: the market tab's own
// view model, found above the block, selects its industry and concept
// sub-tab. Hong Kong's tab is built in; the mainland and US tabs register
// theirs when they are built (a market without one opens nothing).
#pragma once

#include "app/core/enums/market_enums.h"

#include <functional>

class QWidget;

namespace qorvi::module::main {

class ProportionShowAll final {
public:
  // Selects the market tab's industry and concept sub-tab from a widget
  // inside that tab; false when no tab view model is found above it.
  using Target = std::function<bool(QWidget* context)>;

  ProportionShowAll() = delete;

  // A market registered again gets the new target; an empty one removes it.
  static void registerTarget(core::MarketType market, Target target);
  [[nodiscard]] static bool has(core::MarketType market);
  // The registered target's answer; Hong Kong's built-in one when nothing
  // else is registered for it.
  static bool openProportionTab(core::MarketType market, QWidget* context);
};

}  // namespace qorvi::module::main
