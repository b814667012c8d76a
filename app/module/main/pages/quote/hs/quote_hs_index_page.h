// The mainland tab: a 32-high bar of the eight sub-tabs with the tab-wide
// refresh button at its right end, a divider, then the selected sub-tab's
// page (built the first time it is chosen; no swiping). Each change of the
// sub-tab is reported with the category's member name.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace qorvi::ui {
class CustomTabBar;
class RefreshLoadingButton;
class TabBarView;
class TabController;
class TabControllerBuilder;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class QuoteHSIndexViewModel;

// The bar: the sub-tab labels from the start, the refresh button at the end.
class QuoteHSTabBar final : public QWidget {
  Q_OBJECT

public:
  QuoteHSTabBar(QuoteHSIndexViewModel& model, ui::TabController* controller, QWidget* parent = nullptr);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }

  // The button's action: starts the visible parts of group "quote/hs"
  // without waiting for them, then the reports.
  static QCoro::Task<void> refreshTab();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QStringList labels() const;

  QuoteHSIndexViewModel& _model;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh;
};

class QuoteHSIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit QuoteHSIndexPage(QuoteHSIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] QuoteHSTabBar* bar() const { return _bar; }
  [[nodiscard]] ui::TabBarView* bodies() const { return _bodies; }

  // The quote centre's page under a sub-tab.
  [[nodiscard]] static QWidget* buildBody(core::QuoteHSCategory category, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);

  QuoteHSIndexViewModel& _model;
  ui::TabControllerBuilder* _tabs = nullptr;
  QuoteHSTabBar* _bar = nullptr;
  ui::TabBarView* _bodies = nullptr;
};

}  // namespace qorvi::module::main
