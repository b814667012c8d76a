#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_card.h"

#include "app/config/statistic/trade_event.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/tables/fund_crpq/crpq_tip_widget.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_view_model.h"
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/module/utils/tables/table/filter_bar_layout.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QScrollArea>

namespace qorvi::module::tables {

FundTradePositionCard::FundTradePositionCard(FundTradePositionViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  _refresh = new TradeRefreshButton(
      [vm = _viewModel]() -> QCoro::Task<void> {
        // Both at once: the questionnaire tip and the holdings.
        QCoro::Task<void> tip = providers::RefreshManager::shared().refreshByGroup(CRPQTipWidget::kRefreshGroup);
        if (vm) {
          QCoro::Task<void> holdings = vm->refreshPosition();
          co_await std::move(holdings);
        }
        co_await std::move(tip);
        (void)config::statistic::TradeEvent::clickFundPositionRefresh().report();
      },
      this);
  _strip = makeFilterStrip(this);
  // Fund figures are the broker's: no live quotes.
  _table = new RankList(_viewModel,
                        RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = false},
                        this);
  if (_viewModel && !window::inMainWindow()) {
    StockSelect::Config stocks;
    stocks.initialCode = _viewModel->stockCode();
    stocks.choices = _viewModel->stockList();
    stocks.isFund = true;
    stocks.onChanged = [this](int, const std::optional<providers::StockSelectModel>& choice) {
      if (_viewModel) _viewModel->setSymbolId(choice ? choice->stockCode : std::nullopt);
    };
    _stocks = new StockSelect(std::move(stocks), this);
  }
  rebuildTabs();
  rebuildTip();
  if (_viewModel) {
    // Queued: a tab click notifies from inside the tabs' own click handler.
    connect(
        _viewModel, &FundTradePositionViewModel::changed, this,
        [this] {
          rebuildTabs();
          if (_stocks && _viewModel) _stocks->setChoices(_viewModel->stockList());
        },
        Qt::QueuedConnection);
  }
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, &FundTradePositionCard::rebuildTip);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuildTabs(); });
  theme::AppTheme::repaintOnChange(this);
}

FundTradePositionCard::~FundTradePositionCard() = default;

void FundTradePositionCard::rebuildTabs() {
  if (!_viewModel) return;
  const QStringList labels = FundTradePositionViewModel::getPositionTypes(this);
  const int selected = utils::enumIndex(_viewModel->tabType());
  if (_tabs && _tabs->labels() == labels && _tabs->selectedIndex() == selected) return;
  auto* tabs = new ui::TradeRadioGroup(selected, labels, [this](int, const QString& label) {
    if (_viewModel) _viewModel->selectType(this, label);
  });
  tabs->setObjectName(QStringLiteral("fundPositionTabs"));
  _tabs = tabs;
  _strip->setWidget(_tabs);  // the old tabs go with it
  _tabs->setAutoFillBackground(false);
  _tabs->resize(_tabs->sizeHint());
  layoutParts();
}

void FundTradePositionCard::rebuildTip() {
  // Shown while a trading account is signed in.
  _tip = CRPQTipWidget::syncForAccount(this, _tip);
  layoutParts();
}

void FundTradePositionCard::layoutParts() {
  const theme::PositionCardStyle& st = theme::AppTheme::of(this).styles().positionCard;
  layoutFilterBar(width(), {st.barHeight, st.barLeading, st.controlGap, qreal(kStockSelectReserve)}, _refresh, nullptr,
                  _strip, _stocks);
  const int top = int(st.barHeight + st.dividerHeight);
  const int bottom = layoutBottomTip(_tip, width(), height());
  _table->setGeometry(0, top, width(), std::max(0, bottom - top));
}

void FundTradePositionCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void FundTradePositionCard::paintEvent(QPaintEvent*) {
  const theme::PositionCardStyle& st = theme::AppTheme::of(this).styles().positionCard;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.barHeight, width(), st.dividerHeight), st.divider);
}

}  // namespace qorvi::module::tables
