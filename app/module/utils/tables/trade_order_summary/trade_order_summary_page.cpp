#include "app/module/utils/tables/trade_order_summary/trade_order_summary_page.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/module/utils/tables/table/filter_bar_layout.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QPainter>
#include <QScrollArea>

namespace qorvi::module::tables {

TradeOrderSummaryPage::TradeOrderSummaryPage(TradeOrderSummaryViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("tradeOrderSummaryPage"));
  _refresh = new TradeRefreshButton(
      [vm = _viewModel]() -> QCoro::Task<void> {
        (void)config::statistic::TradeEvent::clickSummaryRefresh().report();
        if (vm) async::spawn(vm->fetchData());
        co_return;
      },
      this);
  _strip = makeFilterStrip(this);
  StockSelect::Config stocks;
  if (_viewModel && !_viewModel->filterCode().isEmpty()) stocks.initialCode = _viewModel->filterCode();
  if (_viewModel) stocks.choices = _viewModel->stockSelectList();
  stocks.isFund = false;
  stocks.onChanged = [this](int, const std::optional<providers::StockSelectModel>& choice) {
    if (!_viewModel) return;
    _viewModel->selectFilterCode(choice && choice->stockCode ? *choice->stockCode : QString());
  };
  _stocks = new StockSelect(std::move(stocks), this);
  _table = new RankList(_viewModel, RankList::Options{.needBorderRight = true}, this);
  if (_viewModel) {
    // Queued: a choice notifies from inside the choice's own click handler.
    connect(_viewModel, &TradeOrderSummaryViewModel::changed, this, &TradeOrderSummaryPage::rebuild,
            Qt::QueuedConnection);
  }
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

void TradeOrderSummaryPage::rebuild() {
  if (!_viewModel) return;
  QStringList titles;
  for (SummaryDirection d : utils::enumValues<SummaryDirection>()) titles << SummaryDirectionExt::getTitle(d, this);
  if (!_directions || _directions->labels() != titles || _directions->selectedIndex() != _viewModel->directionIndex()) {
    _directions = new ui::TradeRadioGroup(_viewModel->directionIndex(), titles, [this](int index, const QString&) {
      if (!_viewModel) return;
      const auto values = utils::enumValues<SummaryDirection>();
      const bool known = index >= 0 && index < int(values.size());
      const std::string_view name = known ? utils::enumName(values[std::size_t(index)]) : std::string_view();
      _viewModel->selectDirection(QString::fromUtf8(name.data(), qsizetype(name.size())));
    });
    _directions->setObjectName(QStringLiteral("summaryDirections"));
    _strip->setWidget(_directions);  // the old choice goes with it
    _directions->resize(_directions->sizeHint());
  }
  _stocks->setChoices(_viewModel->stockSelectList());
  layoutParts();
}

void TradeOrderSummaryPage::layoutParts() {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  layoutFilterBar(width(), {st.barHeight, st.barLeading, st.controlGap, st.stockSelectReserve}, _refresh, nullptr, _strip,
                  _stocks);
  if (_directions) _directions->resize(_directions->sizeHint().width(), int(st.barHeight));
  const int top = int(st.barHeight) + 1;
  _table->setGeometry(0, top, width(), std::max(0, height() - top - footerHeight()));
}

void TradeOrderSummaryPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void TradeOrderSummaryPage::paintEvent(QPaintEvent*) {
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.barHeight, width(), 1), st.divider);
  QFont f = font();
  f.setPixelSize(st.dateTextPixelSize);
  p.setFont(f);
  p.setPen(c.secondaryText);
  const QRect footer(int(st.barLeading), height() - footerHeight(), width() - int(st.barLeading), footerHeight());
  p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l10n::L10n::of(this).trade_summary_tips());
}

TradeOrderSummary::TradeOrderSummary(QWidget* parent)
    : QWidget(parent), _viewModel(std::make_unique<TradeOrderSummaryViewModel>()) {
  setObjectName(QStringLiteral("tradeOrderSummary"));
  _page = new TradeOrderSummaryPage(_viewModel.get(), this);
  frame::afterFirstFrame(this, [vm = QPointer<TradeOrderSummaryViewModel>(_viewModel.get())] {
    if (vm) vm->init();
  });
}

TradeOrderSummary::~TradeOrderSummary() {
  // The page reads the view model until it goes.
  delete _page;
  _viewModel->dispose();
}

void TradeOrderSummary::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _page->setGeometry(rect());
}

}  // namespace qorvi::module::tables
