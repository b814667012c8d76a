// The rank block of the Hong Kong overview: a bordered panel whose 32-high
// header holds the four ranking tabs, a refresh button while the pointer is
// over the block and the "查看全部" link; below it the selected tab's list
// (built when first chosen; only the shown one is in the refresh group).
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class CustomTabBar;
class RefreshLoadingButton;
class TabBarView;
class TabController;
class TabControllerBuilder;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class HKRankViewModel;

// The block's header: the tab titles from the start, then the refresh
// button (only while the block is hovered) and the painted link.
class HKRankHeader final : public QWidget {
  Q_OBJECT

public:
  HKRankHeader(ui::TabController* controller, std::function<void()> onShowAll, QWidget* parent = nullptr);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] QRect showAllRect() const;
  void setHovered(bool hovered);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QStringList titles() const;
  [[nodiscard]] QFont linkFont() const;

  std::function<void()> _onShowAll;
  ui::CustomTabBar* _tabs;
  ui::RefreshLoadingButton* _refresh;
  bool _linkPressed = false;
};

class HKRankPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTabCount = 4;
  // The list under a block tab, as a child of `parent`.
  using ListFactory = std::function<QWidget*(int index, QWidget* parent)>;

  HKRankPage(HKRankViewModel& model, ListFactory lists, QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] HKRankHeader* header() const { return _header; }
  [[nodiscard]] ui::TabBarView* lists() const { return _lists; }

  // The button's action: the shown list of the block, then the BMP use.
  static QCoro::Task<void> refreshLists();

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);

  HKRankViewModel& _model;
  ListFactory _factory;
  ui::TabControllerBuilder* _controllerBuilder = nullptr;
  HKRankHeader* _header = nullptr;
  ui::TabBarView* _lists = nullptr;
};

}  // namespace qorvi::module::main
