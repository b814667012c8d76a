#include "app/module/main/pages/quote/components/hs_market_index_page.h"

#include "app/module/main/pages/quote/components/hs_market_index_view_model.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_frame.h"
#include "app/widgets/panel/title_panel.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app_theme/quote_overview_style.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>

namespace qorvi::module::main {

HSMarketIndexPage::HSMarketIndexPage(HSMarketIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hsMarketIndexPage"));
  _pages = new QStackedWidget;
  _pages->addWidget(buildPage(model.getPageContent(HSOverviewIndexPageContent::first)));
  _pages->addWidget(buildPage(model.getPageContent(HSOverviewIndexPageContent::last)));
  connect(_pages, &QStackedWidget::currentChanged, this, [this](int page) {
    _direction = page == 1 ? core::PanelDirection::first : core::PanelDirection::last;
    _panel->setDirection(_direction);
  });
  _panel = new ui::TitlePanel({
      .title = l10n::L10n::of(this).quotes_module_title_market_index(),
      .body = _pages,
      .showSortArrows = true,
      .direction = _direction,
      .onDirection = [this](core::PanelDirection d) { onDirection(d); },
      .showRefresh = true,
      .refreshOnHover = true,
      .onRefresh = [vm = QPointer<HSMarketIndexViewModel>(&model)]() -> QCoro::Task<void> {
        if (!vm) co_return;
        QCoro::Task<void> refreshing = vm->refresh();
        co_await std::move(refreshing);
        co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::sh);
      },
  });
  _panel->setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_panel);
}

QWidget* HSMarketIndexPage::buildPage(const std::vector<KLineOverviewViewModel*>& models) {
  const theme::IndexPanelStyle st;
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  const int outer = static_cast<int>(st.cardGap);
  const int inner = static_cast<int>(st.innerCardMargin);
  // 12 at the edges, 6 + 6 between the cards.
  row->setContentsMargins(outer, outer, outer, outer);
  row->setSpacing(2 * inner);
  for (KLineOverviewViewModel* model : models) {
    row->addWidget(new KLineOverviewFrame(new KLineOverview(*model, st.mainlandChartHeight)), 1, Qt::AlignTop);
  }
  return page;
}

int HSMarketIndexPage::currentPage() const { return _pages->currentIndex(); }

std::vector<KLineOverview*> HSMarketIndexPage::cards(int page) const {
  std::vector<KLineOverview*> out;
  if (QWidget* w = _pages->widget(page)) {
    for (auto* frame : w->findChildren<KLineOverviewFrame*>(Qt::FindDirectChildrenOnly)) {
      if (auto* card = qobject_cast<KLineOverview*>(frame->card())) out.push_back(card);
    }
  }
  return out;
}

void HSMarketIndexPage::onDirection(core::PanelDirection direction) {
  _direction = direction;
  _panel->setDirection(direction);
  setPage(direction == core::PanelDirection::first ? 1 : 0);
}

void HSMarketIndexPage::setPage(int page) { _pages->setCurrentIndex(page); }

}  // namespace qorvi::module::main
