#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_page.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QStackedWidget>

namespace qorvi::module::tables {

namespace {

using core::PositionOrderIndex;

constexpr int kBarHeight = 32;

struct FundContents {
  TradeOrderPosition::ContentBuilder positions;
  TradeOrderPosition::ContentBuilder orders;
};

FundContents& fundContents() {
  static FundContents installed;
  return installed;
}

ui::CustomTabBar* makeBar(const QStringList& labels, ui::TabController* controller, qreal fontSize, bool indicator,
                          QWidget* parent) {
  ui::CustomTabBar::Options o;
  o.tabs = labels;
  o.tabController = controller;
  o.isScrollable = true;
  o.fontSize = fontSize;
  o.indicatorWidth = 20;
  // The inner bar shows the selection by the label alone.
  if (!indicator) o.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  return new ui::CustomTabBar(std::move(o), parent);
}

void report(const QString& label) { (void)config::statistic::TradeEvent::clickPositionTab(label).report(); }

// The 1 × 12 line between the stock and the fund tabs, over the bar.
class TabSeparator final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).styles().orderCard.separator);
  }
};

void paintBarDivider(QWidget* widget) {
  const theme::OrderCardStyle& st = theme::AppTheme::of(widget).styles().orderCard;
  QPainter p(widget);
  p.fillRect(widget->rect(), st.background);
  p.fillRect(QRectF(0, kBarHeight, widget->width(), 1), st.divider);
}

}  // namespace

std::vector<OrderPositionTab> orderPositionTabs(TradeOrderPositionTabType type) {
  switch (type) {
    case TradeOrderPositionTabType::stock: return {OrderPositionTab::stockPosition, OrderPositionTab::stockOrders};
    case TradeOrderPositionTabType::fund: return {OrderPositionTab::fundPosition, OrderPositionTab::fundOrders};
    case TradeOrderPositionTabType::all: break;
  }
  return {OrderPositionTab::stockPosition, OrderPositionTab::stockOrders, OrderPositionTab::fundPosition,
          OrderPositionTab::fundOrders};
}

QString orderPositionTabLabel(OrderPositionTab tab, const QWidget* context) {
  const l10n::L10n l = l10n::L10n::of(context);
  switch (tab) {
    case OrderPositionTab::stockPosition: return l.tradeTab_tabBarStockPosition();
    case OrderPositionTab::stockOrders: return l.tradeTab_tabBarStockOrders();
    case OrderPositionTab::fundPosition: return l.tradeTab_tabBarFundPosition();
    case OrderPositionTab::fundOrders: return l.tradeTab_tabBarFundOrders();
  }
  return {};
}

int firstOrderPositionTab(PositionOrderIndex index, TradeOrderPositionTabType type) {
  const bool all = type == TradeOrderPositionTabType::all;
  switch (index) {
    case PositionOrderIndex::position: return 0;
    case PositionOrderIndex::todayOrder:
    case PositionOrderIndex::historyOrder: return 1;
    case PositionOrderIndex::fundPosition: return all ? 2 : 0;
    case PositionOrderIndex::fundOrder: return all ? 3 : 1;
  }
  return 0;
}

// --- stock orders

TradeStockOrderContainer::TradeStockOrderContainer(int initialIndex, std::optional<QString> stockCode, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tradeStockOrderContainer"));
  const l10n::L10n l = l10n::L10n::of(this);
  _controller = new ui::TabController(3, initialIndex, this, this);
  _bar = makeBar({l.tradeTab_tabBarOrders(), l.trade_summary(), l.tradeTab_entryName9()}, _controller, 13, false, this);
  _stack = new QStackedWidget(this);
  _today = new TradeOrderContainer(OrderDateType::today, stockCode, false);
  _summary = new TradeOrderSummary;
  _history = new TradeOrderContainer(OrderDateType::history, stockCode, false);
  _stack->addWidget(_today);
  _stack->addWidget(_summary);
  _stack->addWidget(_history);
  _shown = _controller->index();
  _stack->setCurrentIndex(_shown);
  connect(_controller, &ui::TabController::changed, this, &TradeStockOrderContainer::onIndexChanged);
  theme::AppTheme::repaintOnChange(this);
}

int TradeStockOrderContainer::currentIndex() const { return _controller->index(); }

void TradeStockOrderContainer::setIndex(int index) { _controller->setIndex(index); }

void TradeStockOrderContainer::onIndexChanged() {
  const int index = _controller->index();
  if (index == _shown) return;
  _shown = index;
  _stack->setCurrentIndex(index);
  updateHotKeys();
  const QStringList labels = _bar->options().tabs;
  if (index >= 0 && index < labels.size()) report(labels[index]);
}

void TradeStockOrderContainer::updateHotKeys() { _today->setHotKeyEnabled(isVisible() && _shown == 0); }

void TradeStockOrderContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateHotKeys();
}

void TradeStockOrderContainer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _today->setHotKeyEnabled(false);
}

void TradeStockOrderContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _bar->setGeometry(0, 0, width(), kBarHeight);
  _stack->setGeometry(0, kBarHeight + 1, width(), std::max(0, height() - kBarHeight - 1));
}

void TradeStockOrderContainer::paintEvent(QPaintEvent*) { paintBarDivider(this); }

// --- the area

void TradeOrderPosition::setFundContents(ContentBuilder positions, ContentBuilder orders) {
  fundContents() = {std::move(positions), std::move(orders)};
}

TradeOrderPosition::TradeOrderPosition(PositionOrderIndex index, std::optional<QString> stockCode,
                                       TradeOrderPositionTabType type, OnController onController, QWidget* parent)
    : QWidget(parent), _index(index), _stockCode(std::move(stockCode)), _type(type), _tabs(orderPositionTabs(type)) {
  setObjectName(QStringLiteral("tradeOrderPosition"));
  QStringList labels;
  for (OrderPositionTab tab : _tabs) labels << orderPositionTabLabel(tab, this);
  _controller = new ui::TabController(int(_tabs.size()), firstOrderPositionTab(index, type), this, this);
  _bar = makeBar(labels, _controller, 14, true, this);
  if (_type == TradeOrderPositionTabType::all) {
    const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
    _separator = new TabSeparator(this);
    _separator->setObjectName(QStringLiteral("orderPositionSeparator"));
    _separator->setGeometry(kSeparatorX, int((kBarHeight - st.separatorHeight) / 2), int(st.separatorWidth),
                            int(st.separatorHeight));
    _separator->raise();
  }
  _stack = new QStackedWidget(this);
  _contents.resize(_tabs.size());
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    // Built when first shown, kept from then on.
    auto* slot = new QWidget;
    slot->setObjectName(QStringLiteral("orderPositionSlot"));
    _stack->addWidget(slot);
  }
  connect(_controller, &ui::TabController::changed, this, &TradeOrderPosition::onIndexChanged);
  _shown = -1;
  onIndexChanged();
  if (onController) onController(_controller);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* TradeOrderPosition::makeContent(OrderPositionTab tab) {
  switch (tab) {
    case OrderPositionTab::stockPosition: return new TradePositionCardContainer(_stockCode);
    case OrderPositionTab::stockOrders:
      return new TradeStockOrderContainer(_index == PositionOrderIndex::historyOrder ? TradeStockOrderContainer::kHistoryTab : 0,
                                          _stockCode);
    case OrderPositionTab::fundPosition:
      if (fundContents().positions) return fundContents().positions(_stockCode, nullptr);
      break;
    case OrderPositionTab::fundOrders:
      if (fundContents().orders) return fundContents().orders(_stockCode, nullptr);
      break;
  }
  return new EmptyBox(l10n::L10n::of(this).no_data());
}

QWidget* TradeOrderPosition::content(OrderPositionTab tab) const {
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    if (_tabs[i] == tab) return _contents[i];
  }
  return nullptr;
}

TradeStockOrderContainer* TradeOrderPosition::stockOrders() const {
  return qobject_cast<TradeStockOrderContainer*>(content(OrderPositionTab::stockOrders));
}

int TradeOrderPosition::currentIndex() const { return _controller->index(); }

void TradeOrderPosition::setPositionOrderIndex(PositionOrderIndex index) {
  _index = index;
  _controller->setIndex(firstOrderPositionTab(index, _type));
  if (index == PositionOrderIndex::historyOrder || index == PositionOrderIndex::todayOrder) {
    if (TradeStockOrderContainer* orders = stockOrders()) {
      orders->setIndex(index == PositionOrderIndex::historyOrder ? TradeStockOrderContainer::kHistoryTab : 0);
    }
  }
}

void TradeOrderPosition::onIndexChanged() {
  const int index = _controller->index();
  if (index == _shown || index < 0 || index >= int(_tabs.size())) return;
  const bool first = _shown < 0;
  _shown = index;
  const std::size_t i = std::size_t(index);
  if (!_contents[i]) {
    QWidget* built = makeContent(_tabs[i]);
    QWidget* slot = _stack->widget(index);
    _stack->insertWidget(index, built);
    _stack->removeWidget(slot);
    slot->deleteLater();
    _contents[i] = built;
  }
  _stack->setCurrentIndex(index);
  if (!first) report(orderPositionTabLabel(_tabs[i], this));
}

void TradeOrderPosition::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _bar->setGeometry(0, 0, width(), kBarHeight);
  _stack->setGeometry(0, kBarHeight + 1, width(), std::max(0, height() - kBarHeight - 1));
}

void TradeOrderPosition::paintEvent(QPaintEvent*) { paintBarDivider(this); }

}  // namespace qorvi::module::tables
