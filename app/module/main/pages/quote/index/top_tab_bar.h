// The quote centre's 32-high top bar: the six market tabs from the left, the
// global tab's refresh button and the detail pane's fold arrow at the right.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class CustomTabBar;
class FoldIcon;
class RefreshLoadingButton;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class QuoteIndexViewModel;

struct TopTabBarStyle {
  static constexpr int kHeight = 32;
  static constexpr int kTabRowWidth = 400;
  static constexpr int kRefreshIcon = 18;
  static constexpr int kTrailingInset = 12;
  static constexpr int kIconGap = 8;
};

// Lays out a 32-high top bar of the main pages: the tab row from the left (at
// most `tabRowWidth` wide), the fold arrow at the right and, when there is
// one, the refresh button before it. The news page's bar shares it.
void placeTopBarRow(QWidget& bar, QWidget* tabs, int tabRowWidth, QWidget* fold, QWidget* refresh);

class TopTabBar final : public QWidget {
  Q_OBJECT

public:
  TopTabBar(QuoteIndexViewModel& model, ui::TabController* controller, QWidget* parent = nullptr);

  // Follows the view model: the refresh button on the global tab, the arrow.
  void rebuild();

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  // Null unless the current tab is the global one.
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void place();
  [[nodiscard]] QStringList labels() const;

  QuoteIndexViewModel& _model;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh = nullptr;
  ui::FoldIcon* _fold;
};

}  // namespace qorvi::module::main
