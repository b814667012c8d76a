#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"

#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/utils/quotes/widgets/asset_status.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/smart_refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_statistics_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

using l10n::L10n;
using l10n::Msg;

namespace {

// A thin line in the divider colour.
class StatusDivider final : public QWidget {
public:
  explicit StatusDivider(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedHeight(1);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& st = theme::TradeStatisticsStyles::of(this).table;
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), st.lineWidth), st.line);
  }
};

}  // namespace

TradeStatistics::TradeStatistics(QString symbol, quote::MarketType market, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market), _clock(clock),
      _vm(std::make_unique<ticks::StatisticsViewModel>(clock)),
      _rows(std::make_unique<StatisticsTableRows>(_symbol, market, this)) {
  const bool us = _market == quote::MarketType::us;
  _dateSelect = new ui::Select(dateItems(), selectedDateItem(), [this](const ui::SelectItem& i) { chooseDate(i); });
  if (us) {
    ui::Select::Options options;
    options.width = theme::StatisticsSectionsStyle().periodSelectWidth;
    _periodSelect = new ui::Select(tradingPeriodItems(), selectedTradingPeriodItem(),
                                   [this](const ui::SelectItem& i) { chooseTradingPeriod(i); }, options);
  }
  _status = new AssetStatus(_symbol, us ? nullptr : _dateSelect.data(), this);
  _sections = new StatisticsSections(_symbol, _market, _periodSelect, us ? _dateSelect.data() : nullptr);

  _table = new table::GridView(nullptr, clock);
  _table->setFrameShape(QFrame::NoFrame);
  const theme::StatisticsTableStyle st;
  table::GridSpec spec;
  spec.scrollsSideways = false;
  spec.columns = {{table::GridColumn::Sizing::fixed, st.sidePadding},
                  {table::GridColumn::Sizing::expand, 0},
                  {table::GridColumn::Sizing::fixed, st.volumeWidth},
                  {table::GridColumn::Sizing::fixed, st.volumeWidth},
                  {table::GridColumn::Sizing::fixed, st.volumeWidth},
                  {table::GridColumn::Sizing::fixed, st.shareWidth},
                  {table::GridColumn::Sizing::fixed, st.sidePadding}};
  spec.rowHeight = st.rowHeight;
  StatisticsTableRows* rows = _rows.get();
  spec.rowHeightOf = [rows, st](int row) -> qreal {
    if (row == StatisticsTableRows::kSectionsRow) return 0;
    if (row == StatisticsTableRows::kHeaderRow) return st.headerHeight;
    return rows->isNoMoreRow(row) ? st.noMoreHeight : st.rowHeight;
  };
  spec.rowCursor = Qt::ArrowCursor;
  spec.rowPainter = [this, rows](QPainter& p, const QRectF& row, int index) {
    if (rows->levelOfRow(index) >= 0) return false;
    if (rows->isNoMoreRow(index)) {
      const auto& t = theme::TradeStatisticsStyles::of(this).table;
      QFont f = p.font();
      f.setPixelSize(t.noMorePixelSize);
      f.setWeight(QFont::Normal);
      p.setFont(f);
      p.setPen(t.noMoreFg);
      p.drawText(row, Qt::AlignCenter, L10n::text(Msg::other_noMoreTips_with_line));
    }
    return true;
  };
  _table->setSpec(std::move(spec));
  _table->setModel(_rows.get());
  _header = new StatisticsTableHeader([this](const ui::SelectItem& i) { chooseLevelCount(i); }, _table->viewport());
  connect(_table, &table::GridView::verticalScrolled, this, [this] { placeHeader(); });
  connect(_table, &table::GridView::modelReset, this, [this] { placeHeader(); });
  _table->viewport()->installEventFilter(this);

  auto* refreshHeader = new ui::SmartRefreshCommonHeader;
  _refresher = new ui::SmartRefresher(_table, refreshHeader, [this] { refresh(); }, clock);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_status);
  layout->addWidget(new StatusDivider);
  layout->addWidget(_refresher, 1);

  applyLevels();
  connect(_vm.get(), &state::ChangeNotifier::changed, this, [this] { onViewModelChanged(); });
  // Colours of the rows are taken when they are laid out: a new theme lays them out again.
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyLevels(); });
}

TradeStatistics::~TradeStatistics() {
  // The table reads the rows until it goes.
  if (_table) _table->setModel(nullptr);
}

std::vector<ui::SelectItem> TradeStatistics::dateItems() const {
  const QString today = _vm->todayText(_market);
  std::vector<ui::SelectItem> items;
  for (const QString& day : _vm->tradingDays.value()) {
    const QString label = day == today ? day + u'(' + L10n::text(Msg::selfTab_today) + u')' : day;
    items.push_back({label, day});
  }
  return items;
}

ui::SelectItem TradeStatistics::selectedDateItem() const {
  const auto& date = _vm->date.value();
  if (!date) return {QStringLiteral("--"), QStringLiteral("--")};
  const QString label =
      *date == _vm->todayText(_market) ? *date + u'(' + L10n::text(Msg::selfTab_today) + u')' : *date;
  return {label, *date};
}

std::vector<ui::SelectItem> TradeStatistics::tradingPeriodItems() {
  return {{L10n::text(Msg::newsTab_24hTabBar1), QStringLiteral("2")},
          {L10n::text(Msg::marketTab_market_before), QStringLiteral("-1")},
          {L10n::text(Msg::marketTab_market_ing), QStringLiteral("1")},
          {L10n::text(Msg::marketTab_market_after), QStringLiteral("-2")}};
}

ui::SelectItem TradeStatistics::selectedTradingPeriodItem() const {
  const QString value = QString::number(_vm->tradingPeriod.value());
  for (const auto& item : tradingPeriodItems()) {
    if (item.value == value) return item;
  }
  return {L10n::text(Msg::newsTab_24hTabBar1), QStringLiteral("2")};
}

void TradeStatistics::chooseDate(const ui::SelectItem& item) {
  async::spawn(_vm->fetchStatisticsByDate(item.value, _market, _symbol));
}

void TradeStatistics::chooseTradingPeriod(const ui::SelectItem& item) {
  const QString day = _vm->date.value().value_or(_vm->todayText(_market));
  async::spawn(_vm->fetchStatisticsByDate(day, _market, _symbol, item.value.toInt()));
}

void TradeStatistics::chooseLevelCount(const ui::SelectItem& item) {
  bool ok = false;
  const int size = item.value.toInt(&ok);
  const std::optional<int> pageSize = ok ? std::optional<int>(size) : std::nullopt;
  // Up to 50 levels are the busiest ones; more are picked by price.
  const QString sortField = !pageSize || *pageSize > 50 ? ticks::kSortByPrice : ticks::kSortByVolume;
  async::spawn(_vm->fetchStatisticsDetails(_market, _symbol, {.pageSize = pageSize, .sortField = sortField}));
}

void TradeStatistics::refresh() { async::spawn(runRefresh()); }

QCoro::Task<void> TradeStatistics::runRefresh() {
  QPointer<TradeStatistics> self(this);
  QCoro::Task<void> loading = _vm->initPage(_market, _symbol, _vm->date.value());
  co_await std::move(loading);
  if (self && _refresher) _refresher->refreshCompleted();
}

void TradeStatistics::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  // After the first frame.
  QTimer::singleShot(0, this, [this] { async::spawn(_vm->initPage(_market, _symbol)); });
}

bool TradeStatistics::eventFilter(QObject* watched, QEvent* event) {
  if (_table && watched == _table->viewport() && event->type() == QEvent::Resize) {
    QTimer::singleShot(0, this, [this] { placeHeader(); });
  }
  return QWidget::eventFilter(watched, event);
}

void TradeStatistics::onViewModelChanged() {
  const auto& vm = *_vm;
  if (vm.overview.value() != _shownOverview) {
    _shownOverview = vm.overview.value();
    _sections->setOverview(_shownOverview);
  }
  if (vm.tradingDays.value() != _shownDays || vm.date.value() != _shownDate) {
    _shownDays = vm.tradingDays.value();
    _shownDate = vm.date.value();
    _dateSelect->setItems(dateItems());
    _dateSelect->setSelectedItem(selectedDateItem());
    _dateSelect->adjustSize();
    if (_periodSelect) _periodSelect->setSelectedItem(selectedTradingPeriodItem());
    _sections->placeSelectors();
    _sections->update();
  }
  if (_periodSelect && vm.tradingPeriod.value() != _shownPeriod) {
    _shownPeriod = vm.tradingPeriod.value();
    _periodSelect->setSelectedItem(selectedTradingPeriodItem());
    _sections->placeSelectors();
  }
  if (vm.pageSize.value() != _shownPageSize) {
    _shownPageSize = vm.pageSize.value();
    _header->setPageSize(_shownPageSize);
  }
  if (vm.details.value() != _shownLevels) {
    _shownLevels = vm.details.value();
    applyLevels();
  } else if (vm.preClose.value() != _shownPreClose) {
    // Only the price cells change colour.
    _shownPreClose = vm.preClose.value();
    _rows->setPreClose(_shownPreClose);
    const auto [first, last] = _table->visibleRange();
    for (int row = std::max(first, 0); row <= last; ++row) _table->updateRow(row);
  }
}

void TradeStatistics::applyLevels() {
  _shownPreClose = _vm->preClose.value();
  _rows->setPreClose(_shownPreClose);
  _rows->setLevels(_shownLevels);
  ++_rowBuilds;
  _table->reset();
  _table->setRowWidget(StatisticsTableRows::kSectionsRow, _sections);
  placeHeader();
}

void TradeStatistics::placeHeader() {
  if (!_table || !_header) return;
  const QRectF row = _table->rowRect(StatisticsTableRows::kHeaderRow);
  const int top = std::max(static_cast<int>(_table->bodyTop()), static_cast<int>(std::round(row.top())));
  _header->setGeometry(0, top, _table->viewport()->width(), static_cast<int>(theme::StatisticsTableStyle().headerHeight));
  _header->raise();
  _header->show();
}

}  // namespace qorvi::module::quotes
