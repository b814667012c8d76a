// One market tab of the quote centre (Hong Kong, mainland, US): a 32-high
// bar of the market's sub-tabs with the tab-wide refresh button at its right
// end, a divider, then the selected sub-tab's page (built the first time it
// is chosen; no swiping). A market gives its sub-tabs as data: labels,
// bodies, the refresh action and what a change of sub-tab reports.
#pragma once

#include "app/widgets/tab_bar/custom_tab_bar.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class RefreshLoadingButton;
class TabBarView;
class TabController;
class TabControllerBuilder;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class QuoteMarketTabBar;

struct QuoteMarketTabSpec {
  // Object-name stem: "quoteHK" names "quoteHKIndexPage", "quoteHKTabBar",
  // "quoteHKTabs", "quoteHKRefresh" and "quoteHKBodies".
  QString name;
  int count = 0;
  std::function<QStringList(const QWidget* context)> labels;
  std::function<QCoro::Task<void>()> refresh;
  std::function<QWidget*(int index, QWidget* parent)> body;
  // Once, when the controller exists.
  std::function<void(ui::TabController* controller)> onController;
  // Every settled change of the selected sub-tab.
  std::function<void(int index)> onChanged;
  // The bar; none: the plain one.
  std::function<QuoteMarketTabBar*(const QuoteMarketTabSpec& spec, ui::TabController* controller, QWidget* parent)>
      makeBar;
};

// The bar: the sub-tab labels from the start, the refresh button at the end.
class QuoteMarketTabBar : public QWidget {
  Q_OBJECT

public:
  // `adjust` tunes the tab row before it is made (a market's own labels or taps).
  QuoteMarketTabBar(const QuoteMarketTabSpec& spec, ui::TabController* controller, QWidget* parent = nullptr,
                    const std::function<void(ui::CustomTabBar::Options&)>& adjust = {});

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::function<QStringList(const QWidget*)> _labels;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh;
};

class QuoteMarketTabPage : public QWidget {
  Q_OBJECT

public:
  explicit QuoteMarketTabPage(QuoteMarketTabSpec spec, QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] QuoteMarketTabBar* marketBar() const { return _bar; }
  [[nodiscard]] ui::TabBarView* bodies() const { return _bodies; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);

  QuoteMarketTabSpec _spec;
  ui::TabControllerBuilder* _tabs = nullptr;
  QuoteMarketTabBar* _bar = nullptr;
  ui::TabBarView* _bodies = nullptr;
};

}  // namespace qorvi::module::main
