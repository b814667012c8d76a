// The trade page's lower half: a gap, the pinned tab bar (order book,
// positions, today's orders of the current trading account), the pinned
// column header of the two tables, and the selected tab's content, as four
// sections of the page's scrolling list. The page hands its state over on
// every rebuild (buildTabBarView); the sections keep their widgets and
// replace only what the new state changes: the order book is made anew for a
// new symbol (or quote level), the tables keep their selection until then.
//
// Quotes of the shown codes are asked for only when the set of position or
// order codes changes (or on reload), not on every rebuild; the tables are
// built again when such a request completes, to pick the quotes up.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_models/trade_info.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::ui {
class CustomTabBar;
class SliverSection;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::trade {
class OrderLoopBuilder;
class SmallTable;
class TableScrollController;
class TradeList;
}  // namespace qorvi::module::trade

namespace qorvi::module::main2::trade {

class TradePageGreyHandicap;
class TradePageHandicap;

// The stockCode of every record that has one, in list order.
[[nodiscard]] QStringList getStockList(const std::vector<providers::TradePosition>& positions);
[[nodiscard]] QStringList getStockList(const std::vector<providers::TradeOrder>& orders);
// Orders FILLED, PARTIALLY_FILLED, PARTIALLY_REJECT or PARTIALLY_CANCEL.
[[nodiscard]] int filledCount(const std::vector<providers::TradeOrder>& orders);

struct TradePageTabInputs {
  std::shared_ptr<providers::Account> account;
  providers::TradeInfo tradeInfo;
  // The symbol's quote level is not real-time.
  bool isDelay = false;
  std::function<void(double price)> onCurrentPriceChange;
  QString symbol;
  int tabIndex = 0;
  core::TradePageMode mode = core::TradePageMode::normal;
};

class TradePageTabBarView final : public QObject {
  Q_OBJECT

public:
  // The tab bar follows `controller`; `context` is the page (theme, texts,
  // the parent of what the sections place).
  TradePageTabBarView(ui::TabController* controller, QWidget* context);
  ~TradePageTabBarView() override;

  // The four sections, made once; the page's list takes them over.
  [[nodiscard]] std::vector<ui::SliverSection*> sections() const;
  // The page's rebuild.
  void buildTabBarView(const TradePageTabInputs& inputs);
  // A pull-to-refresh: the shown codes' quotes again.
  void reloadQuotes();

  [[nodiscard]] static QStringList tabLabels(const providers::TradeInfo& info, const QWidget* context = nullptr);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _bar; }
  [[nodiscard]] module::trade::OrderLoopBuilder* tabBarLoop() const { return _loop; }
  // Height of the pinned column header now: 30 on tabs 1 and 2, else 0.
  [[nodiscard]] qreal headerHeight() const;
  [[nodiscard]] module::trade::SmallTable* header() const { return _header; }
  [[nodiscard]] module::trade::TableScrollController* scrollController() const { return _scroll; }
  [[nodiscard]] TradePageHandicap* handicap() const;
  [[nodiscard]] TradePageGreyHandicap* greyHandicap() const;
  [[nodiscard]] module::trade::TradeList* positions() const;
  [[nodiscard]] module::trade::TradeList* orders() const;
  // What the content section shows now.
  [[nodiscard]] QWidget* content() const;
  [[nodiscard]] int quoteRequests() const { return _quoteRequests; }

private:
  class HeaderSection;

  void buildOrderBook();
  void buildTables();
  void requestQuotes(const QStringList& codes);

  QPointer<ui::TabController> _controller;
  QWidget* _context;
  TradePageTabInputs _inputs;
  bool _built = false;
  module::trade::TableScrollController* _scroll;
  ui::SliverSection* _gap;
  ui::SliverSection* _barSection;
  HeaderSection* _headerSection;
  ui::SliverSection* _contentSection;
  QWidget* _contentBox;
  ui::CustomTabBar* _bar;
  module::trade::OrderLoopBuilder* _loop;
  module::trade::SmallTable* _header;
  QPointer<TradePageHandicap> _handicap;
  QPointer<TradePageGreyHandicap> _greyHandicap;
  QPointer<module::trade::TradeList> _positions;
  QPointer<module::trade::TradeList> _orders;
  // What the order book and the tables were made for.
  QString _bookKey;
  QString _tablesSymbol;
  QStringList _positionCodes;
  QStringList _orderCodes;
  int _quoteRequests = 0;
};

}  // namespace qorvi::module::main2::trade
