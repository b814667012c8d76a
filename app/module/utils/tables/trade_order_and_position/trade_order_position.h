// The order and position area under the trading pages' order entry: outer
// tabs for stock positions, stock orders, fund positions and fund orders (all
// of them, or one asset class), and inside the stock orders the tabs of
// today's orders, today's deals summary and the order history. The tables
// inside keep their state while the user switches tabs. The fund tables are
// installed by the composition root (setFundContents); without them their
// tabs show the empty state.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "utils/enum_support.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;

namespace qorvi::ui {
class CustomTabBar;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::tables {

class TradeOrderContainer;
class TradeOrderSummary;

QORVI_ENUM(TradeOrderPositionTabType, all, stock, fund);

// What an outer tab shows.
QORVI_ENUM(OrderPositionTab, stockPosition, stockOrders, fundPosition, fundOrders);

// The outer tabs of a class, in order.
[[nodiscard]] std::vector<OrderPositionTab> orderPositionTabs(TradeOrderPositionTabType type);
[[nodiscard]] QString orderPositionTabLabel(OrderPositionTab tab, const QWidget* context = nullptr);
// The outer tab an index opens in a class.
[[nodiscard]] int firstOrderPositionTab(core::PositionOrderIndex index, TradeOrderPositionTabType type);

// The inner tabs of the stock orders: today's orders, the deals summary, the history.
class TradeStockOrderContainer final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHistoryTab = 2;

  TradeStockOrderContainer(int initialIndex, std::optional<QString> stockCode, QWidget* parent = nullptr);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _bar; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] int currentIndex() const;
  [[nodiscard]] TradeOrderContainer* todayOrders() const { return _today; }
  [[nodiscard]] TradeOrderSummary* summary() const { return _summary; }
  [[nodiscard]] TradeOrderContainer* historyOrders() const { return _history; }
  void setIndex(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void onIndexChanged();
  // Today's hot keys answer exactly while its tab shows.
  void updateHotKeys();

  ui::TabController* _controller;
  ui::CustomTabBar* _bar;
  QStackedWidget* _stack;
  TradeOrderContainer* _today;
  TradeOrderSummary* _summary;
  TradeOrderContainer* _history;
  int _shown = -1;
};

class TradeOrderPosition final : public QWidget {
  Q_OBJECT

public:
  using OnController = std::function<void(ui::TabController* controller)>;
  // A fund table for the initial filter (an ISIN or none).
  using ContentBuilder = std::function<QWidget*(const std::optional<QString>& stockCode, QWidget* parent)>;

  TradeOrderPosition(core::PositionOrderIndex index, std::optional<QString> stockCode, TradeOrderPositionTabType type,
                     OnController onController = {}, QWidget* parent = nullptr);

  static void setFundContents(ContentBuilder positions, ContentBuilder orders);

  [[nodiscard]] TradeOrderPositionTabType type() const { return _type; }
  [[nodiscard]] const std::vector<OrderPositionTab>& tabs() const { return _tabs; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _bar; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] int currentIndex() const;
  // The tab's content; built when first shown.
  [[nodiscard]] QWidget* content(OrderPositionTab tab) const;
  [[nodiscard]] TradeStockOrderContainer* stockOrders() const;
  // Class `all` only.
  [[nodiscard]] QWidget* separator() const { return _separator; }
  // A host's rebuild with another index: the area jumps to its first tab.
  void setPositionOrderIndex(core::PositionOrderIndex index);

  // Where the 1 × 12 line between the stock and the fund tabs stands.
  static constexpr int kSeparatorX = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void onIndexChanged();
  [[nodiscard]] QWidget* makeContent(OrderPositionTab tab);

  core::PositionOrderIndex _index;
  std::optional<QString> _stockCode;
  TradeOrderPositionTabType _type;
  std::vector<OrderPositionTab> _tabs;
  ui::TabController* _controller;
  ui::CustomTabBar* _bar;
  QWidget* _separator = nullptr;
  QStackedWidget* _stack;
  std::vector<QPointer<QWidget>> _contents;
  int _shown = -1;
};

}  // namespace qorvi::module::tables
