// The Hong Kong tab: a 32-high bar of the twelve sub-tabs with the tab-wide
// refresh button at its right end, a divider, then the selected sub-tab's
// page (built the first time it is chosen; no swiping). Each change of the
// sub-tab is reported with the category's member name.
#pragma once

#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"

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

class QuoteHKIndexViewModel;

// The bar: the sub-tab labels from the start, the refresh button at the end.
class QuoteHKTabBar final : public QWidget {
  Q_OBJECT

public:
  QuoteHKTabBar(QuoteHKIndexViewModel& model, ui::TabController* controller, QWidget* parent = nullptr);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }

  // The button's action: the visible parts of group "quote/hk", then the reports.
  static QCoro::Task<void> refreshTab();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QStringList labels() const;

  QuoteHKIndexViewModel& _model;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh;
};

class QuoteHKIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit QuoteHKIndexPage(QuoteHKIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] QuoteHKTabBar* bar() const { return _bar; }
  [[nodiscard]] ui::TabBarView* bodies() const { return _bodies; }
  [[nodiscard]] const QuoteHKBodyContext& bodyContext() const { return _context; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);

  QuoteHKIndexViewModel& _model;
  QuoteHKBodyContext _context;
  ui::TabControllerBuilder* _tabs = nullptr;
  QuoteHKTabBar* _bar = nullptr;
  ui::TabBarView* _bodies = nullptr;
};

}  // namespace qorvi::module::main
