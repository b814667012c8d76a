#include "app/module/utils/tables/trade_order_list/trade_order_card.h"

#include "clock/clock.h"
#include "app/config/statistic/trade_event.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/calendar_date/calendar_date.h"
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/module/utils/tables/table/filter_bar_layout.h"
#include "app/module/utils/tables/table/filter_separator.h"
#include "app/module/utils/tables/table/order_date_row.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app/widgets/controls/export_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace qorvi::module::tables {

TradeOrderCard::TradeOrderCard(TradeOrderViewModel* viewModel, bool hotKeyEnabled, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _hotKeyEnabled(hotKeyEnabled) {
  _hotKeys = new hot_keys::HotKeyWidget({QStringLiteral("tradeChange"), QStringLiteral("tradeCancel")},
                                        [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, nullptr, this);
  _hotKeys->setHotKeysEnabled(_hotKeyEnabled);
  _hotKeys->resize(0, 0);
  _refresh = new TradeRefreshButton(
      [vm = _viewModel]() -> QCoro::Task<void> {
        (void)config::statistic::TradeEvent::clickTodayOrderRefresh().report();
        if (vm) async::spawn(vm->refresh());
        co_return;
      },
      this);
  _export = new ui::ExportButton(
      [this] {
        if (_viewModel) async::spawn(_viewModel->checkAndExportOrders(this));
      },
      this);
  _strip = makeFilterStrip(this);
  _table = new RankList(_viewModel, RankList::Options{.needBorderRight = true, .isSupportHotKey = true}, this);
  if (_viewModel) {
    StockSelect::Config stocks;
    stocks.initialCode = _viewModel->stockFilter();
    stocks.choices = _viewModel->stockList();
    stocks.isFund = false;
    stocks.onChanged = [this](int, const std::optional<providers::StockSelectModel>& choice) {
      if (!_viewModel) return;
      const std::optional<QString> code = choice ? choice->stockCode : std::nullopt;
      _viewModel->setSymbolId(code);
      (void)config::statistic::TradeEvent::clickSymbolFilter(code.value_or(QString())).report();
    };
    _stocks = new StockSelect(std::move(stocks), this);
  }
  if (isHistory()) {
    _dateStrip = makeFilterStrip(this);
    const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
    OrderDateRow::Config dates;
    dates.gap = int(st.dateGap);
    dates.presetsName = QStringLiteral("orderDatePresets");
    dates.onPreset = [this](int index, const QString&) {
      if (!_viewModel) return;
      _viewModel->selectOrderHistoryDate(index);
      if (auto* card = _viewModel->cardHost()) card->changeDateItem(index);
    };
    dates.onStart = [this](const QDateTime& day) {
      if (!_viewModel) return;
      _viewModel->selectOrderHistoryDateCustom(day, _viewModel->endDate());
      if (auto* card = _viewModel->cardHost()) card->changeStartDate(day);
    };
    dates.onEnd = [this](const QDateTime& day) {
      if (!_viewModel) return;
      _viewModel->selectOrderHistoryDateCustom(_viewModel->startDate(), day);
      if (auto* card = _viewModel->cardHost()) card->changeEndDate(day);
    };
    _dateRow = new OrderDateRow(std::move(dates),
                                _viewModel ? _viewModel->startDate() : QDateTime(CalendarDate::kDefaultEarliest, QTime()),
                                _viewModel ? _viewModel->endDate() : clock::defaultClock().nowUtc().toLocalTime());
    _dateStrip->setWidget(_dateRow);
  }
  rebuildFilters();
  if (_viewModel) {
    // Queued: a choice notifies from inside the choice's own click handler.
    connect(_viewModel, &TradeOrderViewModel::changed, this, &TradeOrderCard::rebuildFilters, Qt::QueuedConnection);
  }
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuildFilters(); });
  theme::AppTheme::repaintOnChange(this);
}

TradeOrderCard::~TradeOrderCard() = default;

ui::TradeRadioGroup* TradeOrderCard::datePresets() const { return _dateRow ? _dateRow->presets() : nullptr; }
CalendarDate* TradeOrderCard::startField() const { return _dateRow ? _dateRow->startField() : nullptr; }
CalendarDate* TradeOrderCard::endField() const { return _dateRow ? _dateRow->endField() : nullptr; }

bool TradeOrderCard::isHistory() const { return _viewModel && _viewModel->dateType() == OrderDateType::history; }

void TradeOrderCard::setHotKeyEnabled(bool enabled) {
  _hotKeyEnabled = enabled;
  _hotKeys->setHotKeysEnabled(enabled);
}

bool TradeOrderCard::onHotKey(const QString& id) {
  if (!_hotKeyEnabled || !_viewModel) return false;
  const int selected = _viewModel->selectIndex();
  if (selected < 0 || selected >= _viewModel->rowCount()) return false;
  // Nothing while a dialog or a route is open over the window.
  if (navigator::Navigator* root = ui::rootNavigatorOf(this); root && root->canPop()) return false;
  if (_viewModel->isCancelling()) return false;
  const providers::TradeOrder order = _viewModel->rows()[std::size_t(selected)];
  if (id == u"tradeChange") {
    _viewModel->doActionGd(this, order);
    return true;
  }
  if (id == u"tradeCancel") {
    async::spawn(_viewModel->doActionCd(this, order));
    return true;
  }
  return false;
}

void TradeOrderCard::rebuildFilters() {
  if (!_viewModel) return;
  const QStringList sides = TradeOrderViewModel::getOrderDirection(this);
  const QStringList statuses = TradeOrderViewModel::getOrderStateList(this);
  const int side = utils::enumIndex(_viewModel->directFilter());
  const int status = utils::enumIndex(_viewModel->statusFilter());
  const bool same = _sides && _sides->labels() == sides && _sides->selectedIndex() == side && _statuses &&
                    _statuses->labels() == statuses && _statuses->selectedIndex() == status;
  if (!same) {
    auto* filters = new QWidget;
    filters->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _sides = new ui::TradeRadioGroup(side, sides, [this](int index, const QString& label) {
      if (!_viewModel) return;
      _viewModel->selectDirect(this, label);
      if (auto* card = _viewModel->cardHost()) card->changeDirectItem(index);
      (void)config::statistic::TradeEvent::selectOrderDirection(label).report();
    });
    _sides->setObjectName(QStringLiteral("orderSides"));
    _statuses = new ui::TradeRadioGroup(status, statuses, [this](int index, const QString& label) {
      if (!_viewModel) return;
      _viewModel->selectStatus(this, label);
      if (auto* card = _viewModel->cardHost()) card->changeStatusItem(index);
      (void)config::statistic::TradeEvent::selectOrderStatus(label).report();
    });
    _statuses->setObjectName(QStringLiteral("orderStatuses"));
    row->addWidget(_sides);
    const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
    row->addWidget(new FilterSeparator(st.controlGap, st.controlGap));
    row->addWidget(_statuses);
    _filters = filters;
    _strip->setWidget(_filters);  // the old choices go with it
    _filters->resize(_filters->sizeHint());
  }
  if (_stocks) _stocks->setChoices(_viewModel->stockList());
  if (isHistory()) {
    QStringList presets;
    for (OrderHistoryDate item : utils::enumValues<OrderHistoryDate>()) {
      if (const QString label = OrderHistoryDateExtend::label(item, this); !label.isEmpty()) presets << label;
    }
    // No preset is lit for a custom range.
    const int selected = _viewModel->dateItem() == OrderHistoryDate::custom ? -1 : utils::enumIndex(_viewModel->dateItem());
    _dateRow->sync(presets, selected, _viewModel->startDate(), _viewModel->endDate());
  }
  layoutParts();
}

void TradeOrderCard::layoutParts() {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  const int barH = int(st.barHeight);
  layoutFilterBar(width(), {st.barHeight, st.barLeading, st.controlGap, st.stockSelectReserve}, _refresh, _export, _strip,
                  _stocks);
  if (_filters) _filters->resize(_filters->sizeHint().width(), barH);
  int top = barH + 1;
  if (_dateStrip) {
    _dateStrip->setGeometry(0, top, width(), int(st.dateStripHeight));
    _dateRow->resize(_dateRow->sizeHint().width(), int(st.dateStripHeight));
    top += int(st.dateStripHeight) + 1;
  }
  _table->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TradeOrderCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void TradeOrderCard::paintEvent(QPaintEvent*) {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.barHeight, width(), 1), st.divider);
  if (_dateStrip) p.fillRect(QRectF(0, st.barHeight + 1 + st.dateStripHeight, width(), 1), st.divider);
}

}  // namespace qorvi::module::tables
