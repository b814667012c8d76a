// The Stock Connect rank block of the mainland overview: a bordered panel
// whose 32-high header holds the two direction tabs (northbound, southbound)
// and, while the pointer is over the block, a refresh button for the shown
// list; under it the direction's ranking tabs (northbound four, southbound
// five with the turnover list) over the selected list. Lists are built when
// first chosen; only the shown one is in the refresh group.
#pragma once

#include "app/module/utils/market/hsg/hsg_enums.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <vector>

namespace qorvi::ui {
class CustomTabBar;
class RefreshLoadingButton;
class TabBarView;
class TabController;
class TabControllerBuilder;
}  // namespace qorvi::ui

namespace qorvi::module::main {

// The ranking tabs of a direction.
enum class HSRankTab { netTurnover, gainers, losers, traded, shareholdings };

[[nodiscard]] std::vector<HSRankTab> hsRankTabs(market::hsg::Direction direction);
// "A股通(北向)榜单" / "港股通(南向)榜单".
[[nodiscard]] QString hsDirectionTitle(market::hsg::Direction direction, const QWidget* context);
// The list of a ranking tab, as a child of `parent`.
[[nodiscard]] QWidget* buildHSRankList(HSRankTab tab, market::hsg::Direction direction, QWidget* parent);

class HSGTRankSecondaryPage final : public QWidget {
  Q_OBJECT

public:
  explicit HSGTRankSecondaryPage(market::hsg::Direction direction, QWidget* parent = nullptr);

  [[nodiscard]] market::hsg::Direction direction() const { return _direction; }
  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::TabBarView* lists() const { return _lists; }

protected:
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);
  [[nodiscard]] QStringList titles() const;

  market::hsg::Direction _direction;
  ui::TabControllerBuilder* _builder = nullptr;
  ui::CustomTabBar* _tabs = nullptr;
  ui::TabBarView* _lists = nullptr;
};

class HSGTRankPage final : public QWidget {
  Q_OBJECT

public:
  explicit HSGTRankPage(QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::TabBarView* directions() const { return _directions; }

  // The button's action: the shown list, then the BMP use.
  static QCoro::Task<void> refreshLists();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildContent(ui::TabController* controller);
  [[nodiscard]] QStringList titles() const;

  ui::TabControllerBuilder* _builder = nullptr;
  QWidget* _header = nullptr;
  ui::CustomTabBar* _tabs = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
  ui::TabBarView* _directions = nullptr;
};

}  // namespace qorvi::module::main
