// The news page's 32-high top bar: the eight category tabs from the left,
// and at the right the refresh button (not on 7×24 and research) and the
// security pane's fold arrow; a line below.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class CustomTabBar;
class FoldIcon;
class RefreshLoadingButton;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class NewsIndexViewModel;

class NewsIndexTopBar final : public QWidget {
  Q_OBJECT

public:
  explicit NewsIndexTopBar(NewsIndexViewModel& model, QWidget* parent = nullptr);

  // Follows the view model: the refresh button, the arrow, the tab.
  void rebuild();

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller; }
  // Null on 7×24 and research.
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void place();
  [[nodiscard]] QStringList labels() const;

  NewsIndexViewModel& _model;
  ui::TabController* _controller;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh = nullptr;
  ui::FoldIcon* _fold;
};

}  // namespace qorvi::module::main
