// The trade tab's content for the current trading account: the app bar, the
// account card and the entries strip, then three pinned rows (market tabs,
// the positions/orders switch with its counts, the table's column titles)
// over the table of positions or today's orders, all in one pull-to-refresh
// column. Nothing is copied: every build reads the trading state again.
// Quotes are asked for only when the set of shown codes changes, or on an
// explicit reload; pushed quotes repaint the rows at most once a frame.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/trade/table/frame_rebuild.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_models/trade_items.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

namespace qorvi::providers {
class AccountManager;
class MainTabsManager;
class TradeManager;
}  // namespace qorvi::providers
namespace qorvi::ui {
class CustomTabBar;
class SliverBox;
class SliverGroup;
class SliverScrollView;
class SmartRefresher;
class TabController;
class VisibleQuoteSubscription;
}  // namespace qorvi::ui
namespace qorvi::module::trade {
class SmallTable;
class TableScrollController;
class TradeAppBar;
class TradeList;
}  // namespace qorvi::module::trade

namespace qorvi::module::main2 {

class AccountCard;
class EntriesSlides;
class TradeTabSwitch;

// Today's orders that count as filled: FILLED, PARTIALLY_FILLED,
// PARTIALLY_REJECT and PARTIALLY_CANCEL (exact, as the broker writes them).
[[nodiscard]] int filledOrderCount(const std::vector<providers::TradeOrder>& orders);

class TradeEntryContent final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kSwitchLoopKey = QStringLiteral("TradeTabIndex");
  static inline const QString kPositionsKey = QStringLiteral("myPositions");
  static inline const QString kOrdersKey = QStringLiteral("myOrderList");
  // Pushed quotes rebuild the rows at most this often (one frame).
  static constexpr std::chrono::milliseconds kQuoteRebuildInterval = module::trade::FrameRebuild::kInterval;

  TradeEntryContent(providers::AccountManager& accounts, providers::AccountPtr account,
                    providers::TradeManager& trade, QWidget* parent = nullptr);
  ~TradeEntryContent() override;

  // A new configuration from the entry: a change of login state reloads, a
  // new signed-in account number moves the header rows back to their start.
  void setAccount(providers::AccountPtr account);
  // A build: the trade data and the private flag are read again.
  void rebuild();

  // The pull-to-refresh run (also on return to the tab and to the app).
  QCoro::Task<void> refreshPage();
  // A tap on one half of the positions/orders switch.
  void selectList(core::TabListType type);
  // The private-mode toggle handed to the card.
  void togglePrivateMode();

  [[nodiscard]] const providers::AccountPtr& account() const { return _account; }
  [[nodiscard]] core::TabBarType filter() const { return _filter; }
  [[nodiscard]] core::TabListType shownList() const { return _shown; }
  [[nodiscard]] const std::vector<providers::TradePosition>& positions() const { return _positions; }
  [[nodiscard]] const std::vector<providers::TradeOrder>& orders() const { return _orders; }
  [[nodiscard]] int filledCount() const { return _filled; }
  [[nodiscard]] bool locked() const { return _locked; }
  // The switch's two labels as shown.
  [[nodiscard]] QString positionsLabel() const;
  [[nodiscard]] QString ordersLabel() const;
  // The pinned header's height: 0 without column titles.
  [[nodiscard]] qreal headerHeight() const;
  [[nodiscard]] int quoteRequestCount() const { return _quoteRequests; }
  [[nodiscard]] const QStringList& shownCodes() const { return _shownCodes; }
  [[nodiscard]] int buildCount() const { return _builds; }
  // Row layouts made for pushed quotes, and the securities subscribed now.
  [[nodiscard]] int liveRebuildCount() const { return _liveRebuilds; }
  [[nodiscard]] QStringList liveSymbols() const;

  [[nodiscard]] module::trade::TradeAppBar* appBar() const { return _appBar; }
  [[nodiscard]] AccountCard* card() const { return _card; }
  [[nodiscard]] EntriesSlides* entries() const { return _entries; }
  [[nodiscard]] ui::TabController* marketTabs() const { return _tabController; }
  [[nodiscard]] ui::CustomTabBar* marketTabBar() const { return _tabBar; }
  [[nodiscard]] TradeTabSwitch* listSwitch() const { return _switch; }
  [[nodiscard]] module::trade::SmallTable* header() const { return _header; }
  [[nodiscard]] module::trade::TableScrollController* headerScroll() const { return _headerScroll; }
  [[nodiscard]] module::trade::TradeList* list() const;
  [[nodiscard]] ui::SliverScrollView* scrollView() const { return _scroll; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void onMarketTabChanged();
  void onAccountsChanged();
  void handleTabsChange();
  void listenToMainTabs();
  void rebuildHeader();
  void rebuildTable();
  void makeList();
  void requestQuotes();
  void updateVisibleRows();

  providers::AccountManager& _accounts;
  providers::TradeManager& _trade;
  providers::AccountPtr _account;
  // The configuration as last given: its number and login state (the
  // account object itself may change in place).
  QString _accountNo;
  bool _accountLogin = false;

  core::TabBarType _filter = core::TabBarType::all;
  core::TabListType _shown = core::TabListType::positions;
  std::vector<providers::TradePosition> _positions;
  std::vector<providers::TradeOrder> _orders;
  int _filled = 0;
  bool _locked = true;
  bool _privateMode = false;
  bool _liveFigures = false;
  // The rows must be laid out at the next build (new list, theme, locale).
  bool _rowsDirty = true;
  QStringList _shownCodes;
  int _quoteRequests = 0;
  int _builds = 0;
  int _liveRebuilds = 0;
  module::trade::FrameRebuild _quoteRebuild{this, [this] {
    ++_liveRebuilds;
    rebuildTable();
  }};

  module::trade::TradeAppBar* _appBar = nullptr;
  AccountCard* _card = nullptr;
  EntriesSlides* _entries = nullptr;
  ui::TabController* _tabController = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  TradeTabSwitch* _switch = nullptr;
  module::trade::TableScrollController* _headerScroll = nullptr;
  module::trade::SmallTable* _header = nullptr;
  ui::SliverGroup* _headerSlot = nullptr;
  ui::SliverBox* _tableBox = nullptr;
  QPointer<module::trade::TradeList> _list;
  QWidget* _tableHolder = nullptr;
  ui::SliverScrollView* _scroll = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  ui::VisibleQuoteSubscription* _live = nullptr;
  QPointer<providers::MainTabsManager> _mainTabs;
  bool _mainTabsRead = false;
  int _lifecycleObserver = 0;
  // The last lifecycle state seen (observers are called through copies).
  int _lifecycle = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The positions/orders switch: two painted halves, the selected one bold.
class TradeTabSwitch final : public QWidget {
  Q_OBJECT

public:
  explicit TradeTabSwitch(TradeEntryContent* content, QWidget* parent = nullptr);

  void setLabels(QString positions, QString orders, core::TabListType selected);
  [[nodiscard]] const QString& positionsLabel() const { return _positions; }
  [[nodiscard]] const QString& ordersLabel() const { return _orders; }
  [[nodiscard]] QRectF halfRect(core::TabListType type) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  TradeEntryContent* _content;
  QString _positions;
  QString _orders;
  core::TabListType _selected = core::TabListType::positions;
};

}  // namespace qorvi::module::main2
