// The pages under the Hong Kong tab's sub-tabs. The quote centre builds its
// own lists and pages; a feature that lands later (the ETF list, the
// warrants pages) registers its factory at start-up. A sub-tab with neither
// shows the "coming soon" placeholder.
#pragma once

#include "app/core/enums/market_enums.h"

#include <functional>

class QWidget;

namespace qorvi::module::main {

// What the tab knew when it was built, for the bodies that depend on it.
struct QuoteHKBodyContext {
  // Whether the user's Hong Kong quote level was BMP when the tab was built.
  bool isBMP = false;
};

class QuoteHKBodies final {
public:
  using Factory = std::function<QWidget*(const QuoteHKBodyContext& context, QWidget* parent)>;

  QuoteHKBodies() = delete;

  // A sub-tab registered again gets the new factory; an empty one removes
  // it. Pages built before keep their body.
  static void registerBody(core::QuoteHKCategory category, Factory factory);
  [[nodiscard]] static bool has(core::QuoteHKCategory category);
  // A new body of the sub-tab: the registered factory's, else the quote
  // centre's own, else the placeholder.
  [[nodiscard]] static QWidget* build(core::QuoteHKCategory category, const QuoteHKBodyContext& context,
                                      QWidget* parent);
};

// The quote centre's own body of a sub-tab; null for the sub-tabs other
// features provide.
[[nodiscard]] QWidget* buildQuoteHKBody(core::QuoteHKCategory category, const QuoteHKBodyContext& context,
                                        QWidget* parent);

}  // namespace qorvi::module::main
