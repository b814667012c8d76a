// The mainland tab on the market-tab frame: the eight sub-tabs (overview,
// six index constituent lists, industry and concept), a refresh of group
// "quote/hs" that the button starts without waiting. Each change of the
// sub-tab is reported with the category's member name.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/main/pages/quote/components/quote_market_tab_frame.h"

namespace qorvi::module::main {

class QuoteHSIndexViewModel;

class QuoteHSTabBar final : public QuoteMarketTabBar {
  Q_OBJECT

public:
  using QuoteMarketTabBar::QuoteMarketTabBar;

  // The button's action: starts the visible parts of group "quote/hs"
  // without waiting for them, then the reports.
  static QCoro::Task<void> refreshTab();
};

class QuoteHSIndexPage final : public QuoteMarketTabPage {
  Q_OBJECT

public:
  explicit QuoteHSIndexPage(QuoteHSIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QuoteHSTabBar* bar() const { return qobject_cast<QuoteHSTabBar*>(marketBar()); }

  // The quote centre's page under a sub-tab.
  [[nodiscard]] static QWidget* buildBody(core::QuoteHSCategory category, QWidget* parent);

private:
  [[nodiscard]] static QuoteMarketTabSpec spec(QuoteHSIndexViewModel& model);
};

}  // namespace qorvi::module::main
