#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_card.h"

#include "clock/clock.h"
#include "app/config/statistic/trade_event.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/tables/calendar_date/calendar_date.h"
#include "app/module/utils/tables/fund_crpq/crpq_tip_widget.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/module/utils/tables/table/filter_bar_layout.h"
#include "app/module/utils/tables/table/filter_separator.h"
#include "app/module/utils/tables/table/order_date_row.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/chips/trade_radio_group.h"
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

namespace {

// The gaps around the line between the side and the status choices.
constexpr qreal kSeparatorBefore = 12;
constexpr qreal kSeparatorAfter = 9;
// Between the date fields and "至".
constexpr int kToGap = 4;

}  // namespace

FundTradeOrderCard::FundTradeOrderCard(FundTradeOrderViewModel* viewModel, bool hotKeyEnabled, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _hotKeyEnabled(hotKeyEnabled) {
  _hotKeys = new hot_keys::HotKeyWidget({QStringLiteral("tradeChange"), QStringLiteral("tradeCancel")},
                                        [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, nullptr, this);
  _hotKeys->setHotKeysEnabled(_hotKeyEnabled);
  _hotKeys->resize(0, 0);
  _refresh = new TradeRefreshButton(
      [vm = _viewModel]() -> QCoro::Task<void> {
        // Both at once: the orders and the questionnaire tip.
        QCoro::Task<void> tip = providers::RefreshManager::shared().refreshByGroup(CRPQTipWidget::kRefreshGroup);
        if (vm) {
          QCoro::Task<void> orders = vm->refresh();
          co_await std::move(orders);
        }
        co_await std::move(tip);
        (void)config::statistic::TradeEvent::clickFundOrderRefresh().report();
      },
      this);
  _strip = makeFilterStrip(this);
  _table = new RankList(_viewModel, RankList::Options{.needBorderRight = true, .isSupportHotKey = true,
                                                      .subscribeVisibleRows = false},
                        this);
  if (_viewModel && !window::inMainWindow()) {
    StockSelect::Config stocks;
    stocks.initialCode = _viewModel->isin();
    stocks.choices = _viewModel->stockList();
    stocks.isFund = true;
    stocks.onChanged = [this](int, const std::optional<providers::StockSelectModel>& choice) {
      if (!_viewModel) return;
      const std::optional<QString> isin = choice ? choice->stockCode : std::nullopt;
      _viewModel->setIsin(isin);
      (void)config::statistic::TradeEvent::clickSymbolFilter(isin.value_or(QString())).report();
    };
    _stocks = new StockSelect(std::move(stocks), this);
  }
  _dateStrip = makeFilterStrip(this);
  OrderDateRow::Config dates;
  dates.gap = kToGap;
  dates.presetsName = QStringLiteral("fundOrderDatePresets");
  dates.onPreset = [this](int index, const QString& label) {
    if (!_viewModel) return;
    _viewModel->selectOrderHistoryDate(index);
    (void)config::statistic::TradeEvent::selectFundOrderTime(label).report();
  };
  dates.onStart = [this](const QDateTime& day) {
    if (_viewModel) _viewModel->selectOrderHistoryDateCustom(day, _viewModel->endDate());
  };
  dates.onEnd = [this](const QDateTime& day) {
    if (_viewModel) _viewModel->selectOrderHistoryDateCustom(_viewModel->startDate(), day);
  };
  _dateRow = new OrderDateRow(std::move(dates),
                              _viewModel ? _viewModel->startDate() : QDateTime(CalendarDate::kDefaultEarliest, QTime()),
                              _viewModel ? _viewModel->endDate() : clock::defaultClock().nowUtc().toLocalTime());
  _dateStrip->setWidget(_dateRow);
  rebuildFilters();
  rebuildTip();
  if (_viewModel) {
    // Queued: a choice notifies from inside the choice's own click handler.
    connect(_viewModel, &FundTradeOrderViewModel::changed, this, &FundTradeOrderCard::rebuildFilters, Qt::QueuedConnection);
  }
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, &FundTradeOrderCard::rebuildTip);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuildFilters(); });
  theme::AppTheme::repaintOnChange(this);
}

FundTradeOrderCard::~FundTradeOrderCard() = default;

ui::TradeRadioGroup* FundTradeOrderCard::datePresets() const { return _dateRow->presets(); }
CalendarDate* FundTradeOrderCard::startField() const { return _dateRow->startField(); }
CalendarDate* FundTradeOrderCard::endField() const { return _dateRow->endField(); }

void FundTradeOrderCard::setHotKeyEnabled(bool enabled) {
  _hotKeyEnabled = enabled;
  _hotKeys->setHotKeysEnabled(enabled);
}

bool FundTradeOrderCard::onHotKey(const QString& id) {
  if (!_hotKeyEnabled || !_viewModel) return false;
  const int selected = _viewModel->selectIndex();
  if (selected < 0 || selected >= _viewModel->listLength()) return false;
  // Nothing while a dialog or a route is open over the window.
  if (navigator::Navigator* root = ui::rootNavigatorOf(this); root && root->canPop()) return false;
  if (_viewModel->isCancelling()) return false;
  const providers::FundTradeOrder order = _viewModel->getItemData(selected);
  if (id == u"tradeChange") {
    _viewModel->doActionHq(this, order);
    (void)config::statistic::TradeEvent::doFundOrderActionHq().report();
    return true;
  }
  if (id == u"tradeCancel") {
    async::spawn(_viewModel->doActionCd(this, order));
    (void)config::statistic::TradeEvent::doFundOrderActionCd().report();
    return true;
  }
  return false;
}

void FundTradeOrderCard::rebuildTip() {
  // Shown while a trading account is signed in.
  _tip = CRPQTipWidget::syncForAccount(this, _tip);
  layoutParts();
}

void FundTradeOrderCard::rebuildFilters() {
  if (!_viewModel) return;
  const QStringList sides = FundTradeOrderViewModel::getOrderDirection(this);
  const QStringList statuses = FundTradeOrderViewModel::getOrderStateList(this);
  const int side = utils::enumIndex(_viewModel->orderSide());
  const int status = utils::enumIndex(_viewModel->orderStatus());
  const bool same = _sides && _sides->labels() == sides && _sides->selectedIndex() == side && _statuses &&
                    _statuses->labels() == statuses && _statuses->selectedIndex() == status;
  if (!same) {
    auto* filters = new QWidget;
    filters->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _sides = new ui::TradeRadioGroup(side, sides, [this](int, const QString& label) {
      if (!_viewModel) return;
      _viewModel->selectDirect(this, label);
      (void)config::statistic::TradeEvent::selectOrderDirection(label).report();
    });
    _sides->setObjectName(QStringLiteral("fundOrderSides"));
    _statuses = new ui::TradeRadioGroup(status, statuses, [this](int, const QString& label) {
      if (!_viewModel) return;
      _viewModel->selectStatus(this, label);
      (void)config::statistic::TradeEvent::selectOrderStatus(label).report();
    });
    _statuses->setObjectName(QStringLiteral("fundOrderStatuses"));
    row->addWidget(_sides);
    row->addWidget(new FilterSeparator(kSeparatorBefore, kSeparatorAfter));
    row->addWidget(_statuses);
    _filters = filters;
    _strip->setWidget(_filters);  // the old choices go with it
    _filters->resize(_filters->sizeHint());
  }
  if (_stocks) _stocks->setChoices(_viewModel->stockList());
  QStringList presets;
  for (FundOrderHistoryDate item : utils::enumValues<FundOrderHistoryDate>()) {
    if (const QString label = OrderHistoryDateExtend::label(item, this); !label.isEmpty()) presets << label;
  }
  // No preset is lit for a custom range.
  const int selected =
      _viewModel->historyDate() == FundOrderHistoryDate::custom ? -1 : utils::enumIndex(_viewModel->historyDate());
  _dateRow->sync(presets, selected, _viewModel->startDate(), _viewModel->endDate());
  layoutParts();
}

void FundTradeOrderCard::layoutParts() {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  const int barH = int(st.barHeight);
  layoutFilterBar(width(), {st.barHeight, st.barLeading, st.controlGap, qreal(kStockSelectReserve)}, _refresh, nullptr,
                  _strip, _stocks);
  if (_filters) _filters->resize(_filters->sizeHint().width(), barH);
  int top = barH + 1;
  _dateStrip->setGeometry(0, top, width(), int(st.dateStripHeight));
  _dateRow->resize(_dateRow->sizeHint().width(), int(st.dateStripHeight));
  top += int(st.dateStripHeight) + 1;
  const int bottom = layoutBottomTip(_tip, width(), height());
  _table->setGeometry(0, top, width(), std::max(0, bottom - top));
}

void FundTradeOrderCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void FundTradeOrderCard::paintEvent(QPaintEvent*) {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.barHeight, width(), 1), st.divider);
  p.fillRect(QRectF(0, st.barHeight + 1 + st.dateStripHeight, width(), 1), st.divider);
}

}  // namespace qorvi::module::tables
