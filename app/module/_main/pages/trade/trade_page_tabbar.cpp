#include "app/module/_main/pages/trade/trade_page_tabbar.h"

#include "app/core/utils/app_utils.h"
#include "app/module/_main/pages/trade/trade_page_gray_quote.h"
#include "app/module/_main/pages/trade/trade_page_handicap.h"
#include "app/module/utils/tables/stock_select/stock_rule_sort.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/module/utils/trade/table/position_data_builder.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_lower_style.h"
#include "async/spawn.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main2::trade {

using module::trade::OrderDataBuilder;
using module::trade::PositionDataBuilder;
using module::trade::SmallTable;
using module::trade::TradeList;

namespace {

const QString kEmptyText = QStringLiteral("暂无数据");

template <class Records>
QStringList codesOf(const Records& records) {
  QStringList codes;
  for (const auto& r : records) {
    if (r.stockCode && !r.stockCode->isEmpty()) codes << *r.stockCode;
  }
  return codes;
}

// The tab bar on the page's background with a hairline along its bottom.
class TabBarStrip final : public QWidget {
public:
  explicit TabBarStrip(ui::CustomTabBar* bar) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradePageTabsStyle st;
    const auto colors = theme::TradePageTabsStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.fillRect(rect(), colors.barBg);
    p.fillRect(QRectF(0, height() - st.dividerWidth, width(), st.dividerWidth), colors.divider);
  }
};

// Holds the selected tab's widget; as tall as it asks.
class ContentBox final : public QWidget {
public:
  ContentBox() {
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
  }
  void select(QWidget* shown) {
    for (int i = 0; i < _column->count(); ++i) {
      if (QWidget* w = _column->itemAt(i)->widget()) w->setVisible(w == shown);
    }
    _shown = shown;
    updateGeometry();
  }
  void hold(QWidget* widget) {
    widget->setVisible(widget == _shown);
    _column->addWidget(widget);
  }
  [[nodiscard]] QWidget* shown() const { return _shown; }
  [[nodiscard]] QSize sizeHint() const override { return _shown ? _shown->sizeHint() : QSize(0, 0); }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

private:
  QVBoxLayout* _column;
  QPointer<QWidget> _shown;
};

}  // namespace

// A pinned header whose height follows the tab: the table header for the
// orders and positions, nothing over the order book.
class TradePageTabBarView::HeaderSection final : public ui::SliverSection {
public:
  explicit HeaderSection(QWidget* child) : _child(child) {}
  ~HeaderSection() override {
    if (_child && !_child->parent()) delete _child;
  }

  void setHeight(qreal height) {
    if (height == _height) return;
    _height = height;
    markNeedsLayout();
  }
  [[nodiscard]] qreal height() const { return _height; }

  [[nodiscard]] qreal extent(int) override { return _height; }
  [[nodiscard]] bool isPinned() const override { return true; }
  void layout(QWidget* viewport, const ui::SliverConstraints& c) override {
    if (!_child) return;
    if (_child->parentWidget() != viewport) _child->setParent(viewport);
    if (_height <= 0 || !c.inView()) {
      _child->hide();
      return;
    }
    _child->setGeometry(0, int(c.top), c.width, int(_height));
    _child->show();
  }
  void detach() override {
    if (_child) _child->hide();
  }
  void raiseWidgets() override {
    if (_child) _child->raise();
  }

private:
  QPointer<QWidget> _child;
  qreal _height = 0;
};

QStringList getStockList(const std::vector<providers::TradePosition>& positions) { return codesOf(positions); }
QStringList getStockList(const std::vector<providers::TradeOrder>& orders) { return codesOf(orders); }

int filledCount(const std::vector<providers::TradeOrder>& orders) {
  static const QStringList filled{QStringLiteral("FILLED"), QStringLiteral("PARTIALLY_FILLED"),
                                  QStringLiteral("PARTIALLY_REJECT"), QStringLiteral("PARTIALLY_CANCEL")};
  int n = 0;
  for (const providers::TradeOrder& o : orders) {
    if (o.orderStatus && filled.contains(o.orderStatus->toUpper())) ++n;
  }
  return n;
}

QStringList TradePageTabBarView::tabLabels(const providers::TradeInfo& info, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  return {t.newsTab_handicap(), t.tradePage_tabBarText2() + QStringLiteral("(%1)").arg(info.positionList.size()),
          t.tradePage_tabBarText3() +
              QStringLiteral("(%1/%2)").arg(filledCount(info.orderList)).arg(info.orderList.size())};
}

TradePageTabBarView::TradePageTabBarView(ui::TabController* controller, QWidget* context)
    : QObject(context), _controller(controller), _context(context) {
  const theme::TradePageTabsStyle st;
  _scroll = new module::trade::TableScrollController(this);

  auto* gap = new QWidget;
  gap->setFixedHeight(int(st.gapAbove));
  _gap = new ui::SliverBox(gap);

  _bar = new ui::CustomTabBar({.tabs = tabLabels(providers::TradeInfo{}, context),
                               .tabController = controller,
                               .fontSize = st.labelSize});
  _loop = new module::trade::OrderLoopBuilder(QStringLiteral("TradePageIndex"), new TabBarStrip(_bar));
  _barSection = new ui::plain::SliverFixedHeightDelegate(st.tabBarHeight, _loop);

  _header = new SmallTable({.onTap = [](int) {}, .scrollController = _scroll, .lockScroll = true, .showDivider = true});
  _headerSection = new HeaderSection(_header);

  _contentBox = new ContentBox;
  _contentSection = new ui::SliverBox(_contentBox);

  theme::AppTheme::watch(_contentBox, [self = QPointer<TradePageTabBarView>(this)](theme::AppTheme&) {
    if (!self || !self->_built) return;
    // Cells carry the theme's colours: build them again.
    self->_tablesSymbol.clear();
    self->buildTables();
  });
}

TradePageTabBarView::~TradePageTabBarView() = default;

TradePageHandicap* TradePageTabBarView::handicap() const { return _handicap; }
TradePageGreyHandicap* TradePageTabBarView::greyHandicap() const { return _greyHandicap; }
module::trade::TradeList* TradePageTabBarView::positions() const { return _positions; }
module::trade::TradeList* TradePageTabBarView::orders() const { return _orders; }

std::vector<ui::SliverSection*> TradePageTabBarView::sections() const {
  return {_gap, _barSection, _headerSection, _contentSection};
}

qreal TradePageTabBarView::headerHeight() const { return _headerSection->height(); }

QWidget* TradePageTabBarView::content() const { return static_cast<ContentBox*>(_contentBox)->shown(); }

void TradePageTabBarView::buildTabBarView(const TradePageTabInputs& inputs) {
  _inputs = inputs;
  _built = true;
  _bar->setTabs(tabLabels(_inputs.tradeInfo, _context));

  const QStringList positionCodes = getStockList(_inputs.tradeInfo.positionList);
  const QStringList orderCodes = getStockList(_inputs.tradeInfo.orderList);
  if (positionCodes != _positionCodes) {
    _positionCodes = positionCodes;
    requestQuotes(_positionCodes);
  }
  if (orderCodes != _orderCodes) {
    _orderCodes = orderCodes;
    requestQuotes(_orderCodes);
  }

  buildOrderBook();
  buildTables();

  auto* box = static_cast<ContentBox*>(_contentBox);
  QWidget* shown = nullptr;
  switch (_inputs.tabIndex) {
    case 1: shown = _positions; break;
    case 2: shown = _orders; break;
    default:
      shown = _handicap ? static_cast<QWidget*>(_handicap) : static_cast<QWidget*>(_greyHandicap);
      break;
  }
  if (box->shown() != shown) box->select(shown);
  _headerSection->setHeight(_inputs.tabIndex == 0 ? 0 : theme::TradePageTabsStyle().headerHeight);
  _contentSection->markNeedsLayout();
}

void TradePageTabBarView::reloadQuotes() {
  requestQuotes(_positionCodes);
  requestQuotes(_orderCodes);
}

void TradePageTabBarView::requestQuotes(const QStringList& codes) {
  if (codes.isEmpty()) return;
  ++_quoteRequests;
  async::spawn([](QStringList symbols, QPointer<TradePageTabBarView> self) -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(std::move(symbols));
    try {
      (void)co_await std::move(fetched);
    } catch (const std::exception&) {
      // Whatever the outcome, the rows are built again from the cache.
    }
    if (!self) co_return;
    self->_tablesSymbol.clear();
    self->buildTables();
  }(codes, QPointer<TradePageTabBarView>(this)));
}

void TradePageTabBarView::buildOrderBook() {
  const QString symbol = _inputs.symbol.toLower();
  const bool grey = module::trade::TradeActionRules::isGrey(_inputs.mode);
  auto* box = static_cast<ContentBox*>(_contentBox);
  if (grey) {
    if (!_greyHandicap) {
      _greyHandicap = new TradePageGreyHandicap(symbol, [this](double price) {
        if (_inputs.onCurrentPriceChange) _inputs.onCurrentPriceChange(price);
      });
      box->hold(_greyHandicap);
    } else {
      _greyHandicap->setSymbolId(symbol);
    }
    return;
  }
  // Keyed by the symbol (and the quote level): a new one starts from scratch.
  const QString key = QStringLiteral("TradePageHandicap_") + _inputs.symbol + (_inputs.isDelay ? QStringLiteral("/d") : QStringLiteral("/r"));
  if (_handicap && key == _bookKey) return;
  _bookKey = key;
  const bool wasShown = _handicap && box->shown() == _handicap;
  delete _handicap;
  _handicap = new TradePageHandicap(symbol, _inputs.isDelay, [this](double price) {
    if (_inputs.onCurrentPriceChange) _inputs.onCurrentPriceChange(price);
  });
  box->hold(_handicap);
  if (wasShown) box->select(_handicap);
}

void TradePageTabBarView::buildTables() {
  const theme::AppTheme& theme = theme::AppTheme::of(_context);
  const bool privateMode = _inputs.account && _inputs.account->isPrivateMode;
  auto* box = static_cast<ContentBox*>(_contentBox);
  // Keyed by the symbol: a new symbol starts the tables afresh (no selection).
  if (_tablesSymbol != _inputs.symbol || !_positions || !_orders) {
    const QWidget* shown = box->shown();
    const bool positionsShown = _positions && shown == _positions;
    const bool ordersShown = _orders && shown == _orders;
    delete _positions;
    delete _orders;
    _positions = new TradeList({.scrollController = _scroll, .emptyText = kEmptyText});
    _orders = new TradeList({.actions = OrderDataBuilder::buildActionList(theme), .scrollController = _scroll,
                             .emptyText = kEmptyText});
    box->hold(_positions);
    box->hold(_orders);
    if (positionsShown) box->select(_positions);
    if (ordersShown) box->select(_orders);
    _tablesSymbol = _inputs.symbol;
  }
  const std::vector<providers::TradePosition> positions =
      module::StockRuleSort::orderByNumberThenAlphabet(_inputs.tradeInfo.positionList);
  QPointer<QWidget> context(_context);
  _positions->setParams({.tableData = PositionDataBuilder::buildTableData(_context, positions, theme),
                         .isPrivateMode = privateMode,
                         .scrollController = _scroll,
                         .onItemTap =
                             [context](const module::trade::STableItem& item) {
                               if (!context || !item.keyId || item.keyId->isEmpty()) return;
                               async::spawn(qorvi::AppUtils::interceptForAssetDetailPage(context, item.keyId->toUpper()));
                             },
                         .emptyText = kEmptyText});
  _orders->setParams({.tableData = OrderDataBuilder::buildTableData(_context, theme, _inputs.tradeInfo.orderList),
                      .orderList = _inputs.tradeInfo.orderList,
                      .isPrivateMode = privateMode,
                      .scrollController = _scroll,
                      .emptyText = kEmptyText});
  if (_inputs.tabIndex == 1) {
    _header->setParams({.rows = PositionDataBuilder::buildHeader(_context),
                        .onTap = [](int) {},
                        .scrollController = _scroll,
                        .lockScroll = true,
                        .showDivider = true});
  } else if (_inputs.tabIndex == 2) {
    _header->setParams({.rows = OrderDataBuilder::buildHeader(theme),
                        .onTap = [](int) {},
                        .scrollController = _scroll,
                        .lockScroll = true,
                        .showDivider = true});
  }
  box->updateGeometry();
  _contentSection->markNeedsLayout();
}

}  // namespace qorvi::module::main2::trade
