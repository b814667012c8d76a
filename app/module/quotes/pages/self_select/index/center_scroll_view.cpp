#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/self_select/index/bottom_tab_bar.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/module/utils/news_info/reseach_report_list.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/utils/quote_helper.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/self_select_column_style.h"
#include "async/spawn.h"
#include "clock/clock.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace qorvi::module::quotes {

using ColumnStyle = theme::CenterScrollViewStyle;

CenterScrollView::CenterScrollView(quote::AssetsInfo info, SelfSelectViewModel& model, QWidget* parent)
    : QWidget(parent), _info(std::move(info)), _model(model), _bottomShown(model.showBottomSide()) {
  setObjectName(QStringLiteral("centerScrollView"));
  _top = new CenterTopBar(_model, this);
  const quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(_info.symbol);
  kline::KLine::Options options;
  options.hotKeyEnable = false;
  _kline = new kline::KLine(_info.symbol, core::SymbolUtils::market(_info.symbol), quote::QuoteModelCValue::stockType(*cached),
                            std::move(options), this);
  QPointer<SelfSelectViewModel> vm(&_model);
  _fold = new ui::FoldIcon(
      core::FoldDirection::bottom,
      [vm] {
        if (vm) vm->toggleBottom();
      },
      _bottomShown, this);
  _tabs = new BottomTabBar([this](int index) { selectTab(index); }, isShowWarrant(_info.symbol, _info.market), this);
  connect(&_model, &state::ChangeNotifier::changed, this, &CenterScrollView::onModelChanged);
  theme::AppTheme::repaintOnChange(this);
  buildPanel();
  place();
}

CenterScrollView::~CenterScrollView() = default;

bool CenterScrollView::isShowWarrant(const QString& symbol, core::MarketType market) {
  if (market != core::MarketType::hk) return false;
  const quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(symbol);
  // A symbol whose static data has not come yet still gets the tab.
  switch (quote::QuoteModelCValue::stockType(*cached)) {
    case core::AssetTargetType::warrant:
    case core::AssetTargetType::plate:
    case core::AssetTargetType::bond:
      return false;
    default:
      return true;
  }
}

std::vector<CenterScrollView::Panel> CenterScrollView::panels(bool indexOrPlate, bool showWarrant) {
  std::vector<Panel> list;
  if (indexOrPlate) {
    list.push_back(Panel::constituents);
    if (showWarrant) list.push_back(Panel::warrants);
    return list;
  }
  list.push_back(Panel::fundFlows);
  if (showWarrant) list.push_back(Panel::warrants);
  list.insert(list.end(), {Panel::news, Panel::notice, Panel::research});
  return list;
}

void CenterScrollView::selectTab(int index) {
  if (index == _selected) return;
  _selected = index;
  buildPanel();
}

void CenterScrollView::buildPanel() {
  delete _panel.data();
  if (!_bottomShown) return;
  const std::vector<Panel> list = panels(_tabs->isIndexOrPlate(), isShowWarrant(_info.symbol, _info.market));
  if (_selected < 0 || _selected >= static_cast<int>(list.size())) return;
  _panel = makePanel(list.at(static_cast<std::size_t>(_selected)));
  if (!_panel) return;
  place();
  _panel->show();
}

namespace {

CenterScrollView::ConstituentPanelBuilder& constituentBuilder() {
  static CenterScrollView::ConstituentPanelBuilder builder;
  return builder;
}

// One of the news, announcement and research lists in its own scroll view;
// near the end it waits 500 ms and asks the still-present list for its next page.
template <class List>
QWidget* infoPanel(List* list, QWidget* parent) {
  auto* scroll = new ui::SliverScrollView;
  scroll->addSection(list->frame());
  QPointer<QObject> alive(list);
  return new ui::LoadMoreContainer(
      scroll, Qt::Vertical,
      [alive, list] {
        QTimer::singleShot(500, alive.data(), [alive, list] {
          if (alive) async::spawn(list->fetchData(false, {}));
        });
      },
      clock::defaultClock(), parent);
}

}  // namespace

void CenterScrollView::setConstituentPanelBuilder(ConstituentPanelBuilder builder) {
  constituentBuilder() = std::move(builder);
}

QWidget* CenterScrollView::makePanel(Panel panel) {
  switch (panel) {
    case Panel::fundFlows:
      return new FundFlowsContainer(_info.symbol, core::SymbolUtils::market(_info.symbol), this);
    case Panel::warrants:
      return new WarrantListContainer(_info.symbol, this);
    case Panel::news:
      return infoPanel(new news_info::NewsList(_info.symbol, {}), this);
    case Panel::notice:
      return infoPanel(new news_info::NoticeList(_info.symbol, {}), this);
    case Panel::research:
      return infoPanel(new news_info::ResearchReportList(_info.symbol), this);
    case Panel::constituents:
      return constituentBuilder() ? constituentBuilder()(_info.symbol, this) : nullptr;
  }
  return nullptr;
}

void CenterScrollView::onModelChanged() {
  const bool shown = _model.showBottomSide();
  if (shown == _bottomShown) return;
  _bottomShown = shown;
  _fold->setExpanded(shown);
  buildPanel();
  place();
  update();
}

QRect CenterScrollView::bottomRect() const {
  const int h = _bottomShown ? ColumnStyle::kBottomOpen : ColumnStyle::kStrip;
  return {0, std::max(theme::CenterTopBarStyle::kHeight, height() - h), width(), h};
}

QRect CenterScrollView::klineRect() const {
  const int top = theme::CenterTopBarStyle::kHeight;
  return {0, top, width(), std::max(0, bottomRect().top() - top)};
}

void CenterScrollView::place() {
  _top->setGeometry(0, 0, width(), theme::CenterTopBarStyle::kHeight);
  if (_kline) _kline->setGeometry(klineRect());
  const QRect bottom = bottomRect();
  const QSize fold = _fold->sizeHint();
  _fold->setGeometry((ColumnStyle::kFoldCell - fold.width()) / 2, bottom.top() + (ColumnStyle::kStrip - fold.height()) / 2,
                     fold.width(), fold.height());
  _tabs->setGeometry(ColumnStyle::kFoldCell, bottom.top() + 1, std::max(0, width() - ColumnStyle::kFoldCell), ColumnStyle::kStrip - 2);
  if (_panel) _panel->setGeometry(0, bottom.top() + ColumnStyle::kStrip, width(), std::max(0, bottom.height() - ColumnStyle::kStrip));
}

// The chart's hot keys work only while the column is on screen.
void CenterScrollView::syncHotKeys() {
  if (!_kline) return;
  const bool enable = isVisible();
  if (_kline->options().hotKeyEnable == enable) return;
  kline::KLine::Options options = _kline->options();
  options.hotKeyEnable = enable;
  _kline->setArguments(_kline->assetId(), _kline->market(), _kline->targetType(), std::move(options));
}

bool CenterScrollView::event(QEvent* event) {
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) syncHotKeys();
  return result;
}

void CenterScrollView::resizeEvent(QResizeEvent*) { place(); }

void CenterScrollView::paintEvent(QPaintEvent*) {
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.contentBackground);
  const QRect bottom = bottomRect();
  p.fillRect(QRect(0, bottom.top(), width(), 1), palette.primaryDivider);
  p.fillRect(QRect(0, bottom.top() + ColumnStyle::kStrip - 1, width(), 1), palette.primaryDivider);
}

}  // namespace qorvi::module::quotes
