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

// What a tabbed rank block shows: its tab titles, the refresh button's action,
// the tab it opens on and the stem of its object names.
struct RankBlockSpec {
  QString name = QStringLiteral("hkRank");
  std::function<QStringList(const QWidget* context)> titles;
  std::function<QCoro::Task<void>()> refresh;
  int count = 4;
  int initialIndex = 0;
};

// The block's header: the tab titles from the start, then the refresh
// button (only while the block is hovered) and the painted link.
class HKRankHeader final : public QWidget {
  Q_OBJECT

public:
  HKRankHeader(ui::TabController* controller, std::function<void()> onShowAll, QWidget* parent = nullptr);
  HKRankHeader(const RankBlockSpec& spec, ui::TabController* controller, std::function<void()> onShowAll,
               QWidget* parent = nullptr);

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
  [[nodiscard]] static RankBlockSpec hkSpec();
  [[nodiscard]] QFont linkFont() const;

  std::function<QStringList(const QWidget*)> _titles;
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
  // Another market's block: "查看全部" reports the tab shown.
  HKRankPage(RankBlockSpec spec, std::function<void(int index)> onShowAll, ListFactory lists,
             QWidget* parent = nullptr);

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

  RankBlockSpec _spec;
  std::function<void(int index)> _onShowAll;
  ListFactory _factory;
  ui::TabControllerBuilder* _controllerBuilder = nullptr;
  HKRankHeader* _header = nullptr;
  ui::TabBarView* _lists = nullptr;
};

}  // namespace qorvi::module::main
