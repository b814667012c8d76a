// The page under each top tab of the quote centre. Each market's feature
// registers its own body at start-up (the composition root or the feature's
// own registration); a tab without one shows the "coming soon" placeholder.
#pragma once

#include "app/core/enums/market_enums.h"

#include <functional>

class QWidget;

namespace qorvi::module::main {

class QuoteTabBodies final {
public:
  using Factory = std::function<QWidget*(QWidget* parent)>;

  QuoteTabBodies() = delete;

  // A tab registered again gets the new factory; an empty one removes it.
  // Pages built before keep their body.
  static void registerBody(core::QuoteTabCategory category, Factory factory);
  [[nodiscard]] static bool has(core::QuoteTabCategory category);
  // A new body of the tab (the placeholder when none is registered or the
  // factory builds nothing).
  [[nodiscard]] static QWidget* build(core::QuoteTabCategory category, QWidget* parent);
};

}  // namespace qorvi::module::main
