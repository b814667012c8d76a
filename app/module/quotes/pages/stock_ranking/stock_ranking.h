// The US stock ranking ("/stock-ranking"): one long table of every ranked US
// stock under a title bar. Without a company kind it has the tabs "盘前",
// "盘中" and "盘后", one list per trading phase; with one (the China-concept
// list) a single list without phase.
#pragma once

#include "app/module/quotes/pages/stock_ranking/stock_ranking_content.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class StockRanking final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString title;
    std::optional<quote::USCompanyType> kind;
    std::optional<quote::StockSortField> defaultSortField;
    std::optional<quote::StockSortType> defaultSortType;
    std::optional<quote::USTradePhaseType> defaultPhase;
  };

  static inline const std::array<quote::USTradePhaseType, 3> kPhases{
      quote::USTradePhaseType::preMarket, quote::USTradePhaseType::middleMarket, quote::USTradePhaseType::afterMarket};

  explicit StockRanking(Arguments arguments, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] const Arguments& arguments() const { return _arguments; }
  // The tab a phase opens on; a phase without a tab ("已收盘", "全时段",
  // "休市中") opens "盘中".
  [[nodiscard]] static int tabOf(std::optional<quote::USTradePhaseType> phase);
  // Null with a company kind.
  [[nodiscard]] ui::TabController* tabController() const { return _tabs; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  // The list shown now; null until it was laid out.
  [[nodiscard]] StockRankingContent* currentList() const;
  // The list of a tab (0 with a company kind); null until it was laid out.
  [[nodiscard]] StockRankingContent* list(int tab) const;

private:
  [[nodiscard]] QWidget* buildList(std::optional<quote::USTradePhaseType> phase, QWidget* parent);

  Arguments _arguments;
  clock::Clock& _clock;
  // Children of the page.
  ui::TabController* _tabs = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  ui::TabBarView* _view = nullptr;
  QWidget* _single = nullptr;
};

}  // namespace qorvi::module::quotes
