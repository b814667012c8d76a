// The Hong Kong tab on the market-tab frame: the twelve sub-tabs, the bodies
// of QuoteHKBodies, a refresh of group "quote/hk" that the button waits for.
// Each change of the sub-tab is reported with the category's member name.
#pragma once

#include "app/module/main/pages/quote/components/quote_market_tab_frame.h"
#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"

namespace qorvi::module::main {

class QuoteHKIndexViewModel;

class QuoteHKTabBar final : public QuoteMarketTabBar {
  Q_OBJECT

public:
  using QuoteMarketTabBar::QuoteMarketTabBar;

  // The button's action: the visible parts of group "quote/hk", then the reports.
  static QCoro::Task<void> refreshTab();
};

class QuoteHKIndexPage final : public QuoteMarketTabPage {
  Q_OBJECT

public:
  explicit QuoteHKIndexPage(QuoteHKIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QuoteHKTabBar* bar() const { return qobject_cast<QuoteHKTabBar*>(marketBar()); }
  [[nodiscard]] const QuoteHKBodyContext& bodyContext() const { return _context; }

private:
  QuoteHKIndexPage(QuoteHKIndexViewModel& model, QuoteHKBodyContext context, QWidget* parent);
  [[nodiscard]] static QuoteMarketTabSpec spec(QuoteHKIndexViewModel& model, QuoteHKBodyContext context);

  QuoteHKBodyContext _context;
};

}  // namespace qorvi::module::main
