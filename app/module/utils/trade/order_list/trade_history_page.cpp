#include "app/module/utils/trade/order_list/trade_history_page.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/page_router.h"
#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/stock_filter.h"
#include "app/module/utils/trade/order_list/trade_history_cells.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/date_picker/date_picker.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_list_style.h"
#include "app_theme/styles.h"
#include "app_theme/trade_history_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "navigator/navigator.h"

#include <QPainter>
#include <stdexcept>

namespace qorvi::module::trade::order_list {

namespace {

using providers::ListLoadStatus;
using providers::TradeManager;
using providers::TradeOrder;

const theme::TradeHistoryTableStyle kHistoryStyle;

constexpr int kDateItem = 1;
const QString kDetailPath = QStringLiteral("/main2/trade_history_detail");

QString withoutDashes(const QString& date) { return QString(date).remove(u'-').trimmed(); }

std::vector<TradeOrder> historyOrders() { return TradeManager::shared().getCurrentAccountTradeInfo().historyOrders; }

}  // namespace

TradeHistoryPage::TradeHistoryPage(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  const l10n::L10n t = l10n::L10n::of(this);
  _endDate = todayText();
  _defaultTitles = {t.tradeTab_order_all(), t.tradeTab_date_all(), t.tradeTab_fix_code()};
  _dateRanges = {QStringLiteral("全部"), QStringLiteral("近1周"), QStringLiteral("近1月"), QStringLiteral("近3月")};
  _filterTitles = _defaultTitles;

  const theme::TradeHistoryTableStyle style;
  _strip = new OrderFilterStrip(style.maxTitleWidth, [this](int index) { tapFilterItem(index); }, this);
  big_table::BigTable2::Options table;
  table.columns = columns();
  _table = new big_table::BigTable2(std::move(table), this);

  TradeManager::shared().listen(this, [this] { rebuild(); });
  theme::AppTheme::repaintOnChange(this);
  rebuild();
  async::spawn(filterRequestData(_startDate, _endDate));
}

TradeHistoryPage::~TradeHistoryPage() = default;

QString TradeHistoryPage::todayText() const {
  // The broker's history is kept by Hong Kong days.
  return clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
}

QString TradeHistoryPage::symbolText() const { return _options.symbol.value_or(QString()); }

QMap<QString, QString> TradeHistoryPage::rangeParameters() const {
  return {{QStringLiteral("startDate"), withoutDashes(_startDate)}, {QStringLiteral("endDate"), withoutDashes(_endDate)}};
}

bool TradeHistoryPage::isItemActive(int index) const {
  switch (index) {
    case 0: return _filters.statusActive();
    case kDateItem: return _startDate != kEarliest || _endDate != todayText();
    case 2: return _filters.stockItem.has_value();
    default: return false;
  }
}

QCoro::Task<void> TradeHistoryPage::filterRequestData(QString startDate, QString endDate) {
  auto alive = async::guard(this);
  _loadStatus = ListLoadStatus::loading;
  rebuild();
  QMap<QString, QString> parameters{{QStringLiteral("startDate"), withoutDashes(startDate)},
                                    {QStringLiteral("endDate"), withoutDashes(endDate)}};
  const ListLoadStatus status =
      co_await TradeManager::shared().requestAccountHistoryOrders(std::move(parameters), symbolText(), true);
  if (!alive) co_return;
  // A failed load is an ordinary outcome: the table shows what the trading
  // state still holds, or its empty view.
  _loadStatus = status;
  if (status == ListLoadStatus::canLoadMore) _tableController.setLoadable();
  rebuild();
}

QCoro::Task<void> TradeHistoryPage::refresh() {
  auto alive = async::guard(this);
  const ListLoadStatus status =
      co_await TradeManager::shared().requestAccountHistoryOrders(rangeParameters(), symbolText(), true);
  if (!alive) co_return;
  _loadStatus = status;
  if (status == ListLoadStatus::canLoadMore) _tableController.setLoadable();
  rebuild();
  // The table shows its failed state for the gesture.
  if (status == ListLoadStatus::failed) throw std::runtime_error(l10n::L10n::of(this).selfTab_request_failed().toStdString());
}

QCoro::Task<std::optional<bool>> TradeHistoryPage::loadMore() {
  if (TradeManager::shared().historyOrderLoadStatus() != ListLoadStatus::canLoadMore) co_return false;
  auto alive = async::guard(this);
  const ListLoadStatus status =
      co_await TradeManager::shared().requestAccountHistoryOrders(rangeParameters(), symbolText(), false);
  if (!alive) co_return false;
  _loadStatus = status;
  if (status == ListLoadStatus::failed) {
    rebuild();
    throw std::runtime_error(l10n::L10n::of(this).selfTab_request_failed().toStdString());
  }
  rebuild();
  co_return status == ListLoadStatus::canLoadMore;
}

std::vector<TradeOrder> TradeHistoryPage::filterList(const std::vector<TradeOrder>& orders) const {
  return _filters.filterList(orders);
}

void TradeHistoryPage::rebuild() {
  _rows = filterList(historyOrders());

  const theme::AppTheme& theme = theme::AppTheme::of(this);
  big_table::BigTable2::Options o;
  o.data.reserve(_rows.size());
  for (std::size_t i = 0; i < _rows.size(); ++i) o.data.push_back(HistoryRowTexts::of(_rows[i], theme, this).toRow(int(i)));
  o.columns = columns();
  o.rowHeight = kHistoryStyle.rowHeight;
  o.rowDecoration = theme.color().background;
  o.headerDecoration = theme.color().background;
  o.rowBottomLine = true;
  o.loading = _loadStatus == ListLoadStatus::loading;
  o.controller = &_tableController;
  o.onRefresh = [this] { return refresh(); };
  if (_options.canLoadMore) o.onLoadMore = [this] { return loadMore(); };
  o.onRowTap = [this](const QVariantMap& row, int) { openDetail(row.value(QStringLiteral("index")).toInt()); };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  _table->setOptions(std::move(o));
  rebuildStrip();
  syncDropDown();
  update();
}

std::vector<big_table::TableColumn> TradeHistoryPage::columns() const {
  const l10n::L10n t = l10n::L10n::of(this);
  auto column = [this](QString key, QString title, qreal width, Qt::Alignment align, HistoryColumn kind) {
    big_table::TableColumn c;
    c.key = std::move(key);
    c.title = std::move(title);
    c.width = width;
    c.alignment = align | Qt::AlignVCenter;
    c.cellBuilder = [this, kind](const QVariant&, const QVariantMap& row, const QString&) {
      return historyCell(kind, row, theme::AppTheme::of(this).color());
    };
    return c;
  };
  std::vector<big_table::TableColumn> out{
      column(QStringLiteral("side"), t.tradeTab_tableOrderCol1(), 80, Qt::AlignLeft, HistoryColumn::status),
      column(QStringLiteral("name"), t.tradeTab_tableOrderCol2(), 100, Qt::AlignLeft, HistoryColumn::name),
      column(QStringLiteral("quantity"), t.tradeTab_count_price(), 80, Qt::AlignRight, HistoryColumn::quantityPrice),
      column(QStringLiteral("date"), t.tradeTab_order_create_time(), 90, Qt::AlignRight, HistoryColumn::time)};
  // In a dialog wider than the four columns the name takes the rest.
  out[1].expand = true;
  return out;
}

void TradeHistoryPage::rebuildStrip() {
  if (!_strip) return;
  QVector<OrderFilterStrip::Item> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back({.title = _filterTitles.value(i), .active = isItemActive(i), .open = _isFilterOpen && _filterIndex == i});
  }
  _strip->setItems(std::move(items));
}

void TradeHistoryPage::tapFilterItem(int index) {
  _isFilterOpen = _filterIndex == index ? !_isFilterOpen : true;
  _filterIndex = index;
  rebuild();
  if (index == kDateItem) openDatePicker();
}

void TradeHistoryPage::openDatePicker() {
  QPointer<TradeHistoryPage> self(this);
  ui::DatePicker::Options options{
      .startDate = _startDate,
      .endDate = _endDate,
      .titles = _dateRanges,
      .onConfirm =
          [self](const QString& start, const QString& end, const QString& title) {
            if (!self) return;
            self->_startDate = start;
            self->_endDate = end;
            self->_filterTitles[kDateItem] = title;
            self->_isFilterOpen = false;
            self->rebuild();
            async::spawn(self->filterRequestData(start, end));
          },
      .onClose =
          [self] {
            if (!self) return;
            self->_isFilterOpen = false;
            self->rebuild();
          }};
  async::spawn(ui::DatePicker::show(this, std::move(options)));
}

void TradeHistoryPage::syncDropDown() {
  const int wanted = _isFilterOpen && _filterIndex != kDateItem ? _filterIndex : -1;
  if (wanted == _dropDownIndex && (_dropDown || wanted < 0)) return;
  if (_dropDown) _dropDown->deleteLater();
  _dropDown = nullptr;
  _dropDownIndex = wanted;
  if (wanted < 0) return;
  QWidget* panel = nullptr;
  if (wanted == 0) {
    panel = new StatusFilter(_filters.direction, _filters.status,
                             [this](const QString& d, const QString& s, const QString& title) { onStatusChosen(d, s, title); });
  } else {
    panel = new StockFilter(_filters.stockItem,
                            [this](std::optional<StockItem> item, const QString& name) { onStockChosen(std::move(item), name); },
                            historyOrders());
  }
  _dropDown = new FilterDropDown(panel, [this] { closeFilter(); }, this);
  placeChildren();
  _dropDown->show();
  _dropDown->raise();
}

void TradeHistoryPage::closeFilter() {
  _isFilterOpen = false;
  rebuild();
}

void TradeHistoryPage::onStatusChosen(const QString& direction, const QString& status, const QString& title) {
  const bool all = direction == OrderDirection::kAll && status == OrderFilterStatus::kAll;
  _filterTitles[0] = all ? _defaultTitles.at(0) : title;
  _filters.direction = direction;
  _filters.status = status;
  closeFilter();
}

QString TradeHistoryPage::stockTitle(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.size() > 5 ? trimmed.left(5) + QStringLiteral("...") : name;
}

void TradeHistoryPage::onStockChosen(std::optional<StockItem> item, const QString& name) {
  _filterTitles[2] = stockTitle(name);
  _filters.stockItem = std::move(item);
  closeFilter();
}

void TradeHistoryPage::openDetail(int row) {
  if (row < 0 || std::size_t(row) >= _rows.size()) return;
  const Json order = _rows[std::size_t(row)].toJson();
  const QVariantMap arguments{{QStringLiteral("orderData"), QString::fromStdString(order.dump())}};
  auto* app = controller::AppController::instance();
  if (!app) return;
  // On this page's own navigator: inside the dialog, the detail stays in it.
  auto page = std::dynamic_pointer_cast<controller::PageRouter>(app->find(kDetailPath));
  navigator::Navigator* nav = navigator::Navigator::of(this);
  if (!page || !nav) {
    async::spawn(app->push(kDetailPath, controller::RouteArguments(arguments)));
    return;
  }
  navigator::RouteHandler handler = page->handler();
  navigator::RoutePtr route = navigator::Route::page(
      {kDetailPath, controller::RouteArguments(arguments)},
      [handler](QWidget* parent, const navigator::RouteSettings& settings) { return handler(parent, settings.arguments); },
      page->transitionType(), page->transitionBuilder());
  async::spawn(nav->push(route));
}

void TradeHistoryPage::resizeEvent(QResizeEvent*) { placeChildren(); }

void TradeHistoryPage::placeChildren() {
  const theme::OrderFilterStripStyle strip;
  const int top = int(strip.height);
  _strip->setGeometry(0, 0, width(), top);
  _table->setGeometry(0, top, width(), std::max(0, height() - top));
  if (_dropDown) _dropDown->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TradeHistoryPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::module::trade::order_list
