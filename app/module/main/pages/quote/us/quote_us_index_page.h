// The US tab on the market-tab frame: the five sub-tabs (overview, all US
// stocks, China-concept stocks, ETFs, industry and concept) and a refresh of
// group "quote/us" that the button starts without waiting. The bar reports a
// tap on a sub-tab; a second tap on the ETF tab opens the ETF filter menu
// under it instead.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/main/pages/quote/components/quote_market_tab_frame.h"

namespace qorvi::module::main {

class QuoteUSIndexViewModel;

class QuoteUSTopBar final : public QuoteMarketTabBar {
  Q_OBJECT

public:
  static constexpr int kETFTab = 3;

  QuoteUSTopBar(QuoteUSIndexViewModel& model, const QuoteMarketTabSpec& spec, ui::TabController* controller,
                QWidget* parent = nullptr);

  [[nodiscard]] int lastTappedIndex() const { return _lastTapped; }
  [[nodiscard]] bool menuClosed() const { return _menuClosed; }
  // The ETF tab's box in the bar's coordinates.
  [[nodiscard]] QRect etfTabRect() const;
  // Each tab's key, "quote_us_" and its label as shown, and the tab a key
  // names (-1 for none): what finds a painted tab from outside the bar.
  [[nodiscard]] QString tabKey(int index) const;
  [[nodiscard]] int tabOfKey(const QString& key) const;
  // Tab `index`'s box in the bar's coordinates.
  [[nodiscard]] QRect tabRect(int index) const;

  // A tap on sub-tab `index`, as the tab row reports it.
  void onTap(int index);
  // Opens the ETF filter menu at the ETF tab's bottom-left corner.
  void showETFFilterDialog();

  // The button's action: starts the visible parts of group "quote/us"
  // without waiting for them, then the report.
  static QCoro::Task<void> refreshTab();

private:
  QuoteUSIndexViewModel& _model;
  int _lastTapped = 0;
  bool _menuClosed = true;
};

class QuoteUSIndexPage final : public QuoteMarketTabPage {
  Q_OBJECT

public:
  explicit QuoteUSIndexPage(QuoteUSIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QuoteUSTopBar* bar() const { return qobject_cast<QuoteUSTopBar*>(marketBar()); }

  // The quote centre's page under a sub-tab.
  [[nodiscard]] static QWidget* buildBody(core::QuoteUSCategory category, QWidget* parent);

private:
  [[nodiscard]] static QuoteMarketTabSpec spec(QuoteUSIndexViewModel& model);
};

}  // namespace qorvi::module::main
