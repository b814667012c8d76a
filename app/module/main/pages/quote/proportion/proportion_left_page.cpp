#include "app/module/main/pages/quote/proportion/proportion_left_page.h"

#include "app/module/main/pages/quote/index/quote_index_tab_item.h"
#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/mouse/mouse_detector.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

using LeftStyle = ProportionLeftPageStyle;

namespace {

QStringList plateTabLabels(const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return {texts.marketTab_industry(), texts.marketTab_concept()};
}

}  // namespace

ProportionLeftPage::ProportionLeftPage(core::MarketType market, ProportionControllerViewModel* tabSource, QWidget* parent)
    : QWidget(parent), _market(market) {
  setObjectName(QStringLiteral("proportionLeftPage"));
  _controller = new ui::TabController(2, 0, this, this);

  auto* header = new QWidget;
  header->setFixedHeight(LeftStyle::kHeaderHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, LeftStyle::kTrailingInset, 0);
  row->setSpacing(0);
  ui::CustomTabBar::Options o = QuoteIndexTabItem::barOptions(plateTabLabels(this));
  o.tabController = _controller;
  o.onTap = [c = QPointer<ui::TabController>(_controller)](int index) {
    if (c) c->setIndex(index);
  };
  _tabs = new ui::CustomTabBar(o);
  _tabs->setObjectName(QStringLiteral("proportionTabs"));
  row->addWidget(_tabs);
  row->addStretch(1);
  _refresh = new ui::RefreshLoadingButton([market]() -> QCoro::Task<void> {
    QCoro::Task<void> run = proportion_refresh::refreshGroupThenReportBMP(ProportionLeftListContainer::kRefreshGroup, market);
    co_await std::move(run);
  });
  _refresh->setObjectName(QStringLiteral("proportionPlatesRefresh"));
  // Shown only while the pointer is over the panel; its place is kept.
  QSizePolicy keep = _refresh->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  _refresh->setSizePolicy(keep);
  row->addWidget(_refresh, 0, Qt::AlignVCenter);

  _body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(_body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  // Inside the 1-px border; the header's divider line is painted below it.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(1);
  auto* focus = new ui::FocusArea(header);
  focus->setFixedHeight(LeftStyle::kHeaderHeight);
  column->addWidget(focus);
  column->addWidget(_body, 1);
  _refresh->hide();
  auto* hover = new ui::MouseDetector(
      content, {.onExit = [this](QPointF) { _refresh->hide(); }, .onEnter = [this](QPointF) { _refresh->show(); }}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(hover);

  connect(_controller, &ui::TabController::changed, this, [this] {
    const int index = _controller->index();
    if (index == _shown) return;
    showTab(index);
    if (auto* page = state::maybeRead<ProportionListPageViewModel>(this)) page->publishTabIndex(index);
  });
  l10n::L10nProvider::shared().listen(this, [this] { _tabs->setTabs(plateTabLabels(this)); });
  theme::AppTheme::repaintOnChange(this);
  bindTabSource(tabSource);
  showTab(_controller->index());
}

ProportionLeftPage::~ProportionLeftPage() = default;

void ProportionLeftPage::bindTabSource(ProportionControllerViewModel* source) {
  if (_bound) return;
  if (!source && parentWidget()) source = state::maybeRead<ProportionControllerViewModel>(this);
  if (!source) return;
  _bound = true;
  // Replayed: a "查看全部" followed before this panel existed opens its tab.
  _tabSource = source->tabIndexStream().listen([c = QPointer<ui::TabController>(_controller)](int index) {
    if (c && (index == 0 || index == 1)) c->setIndex(index);
  });
}

void ProportionLeftPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made before it was placed under the tab: the tab's controller is found now.
  bindTabSource(nullptr);
}

void ProportionLeftPage::showTab(int index) {
  if (index == _shown) return;
  _shown = index;
  if (_list) {
    _body->layout()->removeWidget(_list);
    delete _list;
  }
  const auto kind = index == 1 ? quote::MarketPlateType::concept_ : quote::MarketPlateType::industry;
  _list = new ProportionLeftListContainer(_market, kind, _body);
  _body->layout()->addWidget(_list);
}

void ProportionLeftPage::paintEvent(QPaintEvent*) {
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  QPainter p(this);
  p.fillRect(rect(), st.border);
  p.fillRect(QRectF(1, 1, width() - 2, height() - 2), st.background);
  p.fillRect(QRectF(1, 1, width() - 2, LeftStyle::kHeaderHeight), st.barBg);
  p.fillRect(QRectF(1, 1 + LeftStyle::kHeaderHeight, width() - 2, 1), st.border);
}

}  // namespace qorvi::module::main
