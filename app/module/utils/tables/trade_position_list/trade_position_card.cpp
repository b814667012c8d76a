#include "app/module/utils/tables/trade_position_list/trade_position_card.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/module/utils/tables/table/filter_bar_layout.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app/widgets/controls/export_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace qorvi::module::tables {

TradePositionCard::TradePositionCard(TradePositionViewModel* viewModel, bool liveQuotes, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  _refresh = new TradeRefreshButton(
      []() -> QCoro::Task<void> {
        (void)config::statistic::TradeEvent::clickPositionRefresh().report();
        QCoro::Task<bool> reloading = providers::TradeManager::shared().requestAccountMainAssets();
        (void)co_await std::move(reloading);
      },
      this);
  _export = new ui::ExportButton(
      [this] {
        if (_viewModel) async::spawn(_viewModel->checkAndExportPositions(this));
      },
      this);
  _strip = new QScrollArea(this);
  _strip->setFrameShape(QFrame::NoFrame);
  _strip->setWidgetResizable(false);
  _strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _strip->viewport()->setAutoFillBackground(false);
  _table = new RankList(
      viewModel,
      RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = liveQuotes}, this);
  if (_viewModel) {
    StockSelect::Config stocks;
    stocks.initialCode = _viewModel->stockCode();
    stocks.choices = _viewModel->stockList();
    stocks.isFund = false;
    stocks.onChanged = [this](int, const std::optional<providers::StockSelectModel>& choice) {
      if (_viewModel) _viewModel->setSymbolId(choice ? choice->stockCode : std::nullopt);
    };
    _stocks = new StockSelect(std::move(stocks), this);
  }
  rebuildTabs();
  if (_viewModel) {
    // Queued: a tab click notifies from inside the tabs' own click handler.
    connect(
        _viewModel, &TradePositionViewModel::changed, this,
        [this] {
          rebuildTabs();
          rebuildStocks();
        },
        Qt::QueuedConnection);
  }
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuildTabs(); });
  theme::AppTheme::repaintOnChange(this);
}

TradePositionCard::~TradePositionCard() = default;

void TradePositionCard::rebuildTabs() {
  if (!_viewModel) return;
  const QStringList labels = TradePositionViewModel::getPositionTypes(this);
  const int selected = utils::enumIndex(_viewModel->tabType());
  if (_tabs && _tabs->labels() == labels && _tabs->selectedIndex() == selected) return;
  auto* tabs = new ui::TradeRadioGroup(selected, labels, [this](int index, const QString& label) {
    if (!_viewModel) return;
    _viewModel->selectType(this, label);
    if (PositionTableCardHost* card = _viewModel->cardHost()) card->changeSelectItem(index);
  });
  tabs->setObjectName(QStringLiteral("positionTabs"));
  _tabs = tabs;
  _strip->setWidget(_tabs);  // the old tabs go with it
  _tabs->setAutoFillBackground(false);  // on the card colour
  _tabs->resize(_tabs->sizeHint());
  layoutBar();
}

void TradePositionCard::rebuildStocks() {
  if (_stocks && _viewModel) _stocks->setChoices(_viewModel->stockList());
}

void TradePositionCard::layoutBar() {
  const theme::PositionCardStyle& st = theme::AppTheme::of(this).styles().positionCard;
  const int barH = int(st.barHeight);
  layoutFilterBar(width(), {st.barHeight, st.barLeading, st.controlGap, st.stockSelectReserve}, _refresh, _export, _strip,
                  _stocks);
  const int top = barH + int(st.dividerHeight);
  _table->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TradePositionCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutBar();
}

void TradePositionCard::paintEvent(QPaintEvent*) {
  const theme::PositionCardStyle& st = theme::AppTheme::of(this).styles().positionCard;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.barHeight, width(), st.dividerHeight), st.divider);
}

}  // namespace qorvi::module::tables
