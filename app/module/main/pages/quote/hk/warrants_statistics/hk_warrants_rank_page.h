// Panel C of the warrant statistics page: the two ranking tabs ("涡轮",
// "牛熊证"), each a ranking table 480 wide in the refresh group
// "hk_warrants_rank". Showing a tab runs its tab-change action, so the
// warrants list beside follows the tab now shown.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QWidget>
#include <array>
#include <memory>

class QStackedWidget;

namespace qorvi::ui {
class CustomTabBar;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::main {

class HKWarrantsRankViewModel;

class HKWarrantsRankPageContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKWarrantsRankPageContainer(core::WarrantStatisticsType type, QWidget* parent = nullptr);
  ~HKWarrantsRankPageContainer() override;

  [[nodiscard]] HKWarrantsRankViewModel& model() const { return *_model; }
  [[nodiscard]] tables::RankList* table() const { return _table; }

private:
  HKWarrantsRankViewModel* _model = nullptr;
  tables::RankList* _table = nullptr;
};

class HKWarrantsRank final : public QWidget {
  Q_OBJECT

public:
  explicit HKWarrantsRank(QWidget* parent = nullptr);
  ~HKWarrantsRank() override;

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller.get(); }
  [[nodiscard]] HKWarrantsRankPageContainer* page(int index) const { return _pages[std::size_t(index)]; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::unique_ptr<ui::TabController> _controller;
  ui::CustomTabBar* _tabBar = nullptr;
  QStackedWidget* _stack = nullptr;
  std::array<HKWarrantsRankPageContainer*, 2> _pages{};
  int _shown = 0;
};

}  // namespace qorvi::module::main
