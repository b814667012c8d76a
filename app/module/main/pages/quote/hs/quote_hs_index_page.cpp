#include "app/module/main/pages/quote/hs/quote_hs_index_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/market_index_list_container.h"
#include "app/module/main/pages/quote/hs/hs_overview_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_category.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_hk_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kHSTabGroup = QStringLiteral("quote/hs");

// The market tabs of the quote centre share the bar's metrics.
const theme::QuoteHKTabStyle& hsTabStyle() {
  static const theme::QuoteHKTabStyle s;
  return s;
}

}  // namespace

QuoteHSTabBar::QuoteHSTabBar(QuoteHSIndexViewModel& model, ui::TabController* controller, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteHSTabBar"));
  const theme::QuoteHKTabStyle& s = hsTabStyle();
  setFixedHeight(s.barHeight);
  const auto& palette = theme::AppTheme::of(this).color();
  ui::CustomTabBar::Options options;
  options.tabs = labels();
  options.tabController = controller;
  options.isScrollable = true;
  options.fontSize = s.labelPx;
  options.horizontalPadding = s.labelPadding;
  options.labelColor = palette.primary;
  options.unselectedLabelColor = palette.primaryText;
  // The selected label is marked by weight and colour only.
  options.indicatorThickness = 0;
  options.indicatorColor = QColor(Qt::transparent);
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _tabs->setObjectName(QStringLiteral("quoteHSTabs"));
  _refresh = new ui::RefreshLoadingButton([] { return refreshTab(); }, this);
  _refresh->setObjectName(QStringLiteral("quoteHSRefresh"));
  theme::AppTheme::repaintOnChange(this);
}

QCoro::Task<void> QuoteHSTabBar::refreshTab() {
  // Not awaited: the button spins its minimum time whatever the blocks take.
  async::spawn(providers::RefreshManager::shared().refreshByGroup(kHSTabGroup));
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("沪深")).report();
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::sh);
}

QStringList QuoteHSTabBar::labels() const {
  QStringList out;
  for (core::QuoteHSCategory category : _model.categories()) out << hsTabName(category, this);
  return out;
}

void QuoteHSTabBar::resizeEvent(QResizeEvent*) {
  const theme::QuoteHKTabStyle& s = hsTabStyle();
  const QSize button = _refresh->sizeHint();
  const int buttonX = width() - s.refreshTrailing - button.width();
  _refresh->setGeometry(buttonX, (height() - button.height()) / 2, button.width(), button.height());
  _tabs->setGeometry(0, 0, std::max(0, buttonX), height());
}

void QuoteHSTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(labels());
  QWidget::changeEvent(event);
}

void QuoteHSTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

QuoteHSIndexPage::QuoteHSIndexPage(QuoteHSIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteHSIndexPage"));
  const int count = static_cast<int>(model.categories().size());
  _tabs = new ui::TabControllerBuilder(
      count, 0, [this](ui::TabController* controller) { return buildContent(controller); },
      [this](ui::TabController* controller) { _model.setController(controller); },
      [this](int index) {
        const core::QuoteHSCategory category = _model.categories().at(static_cast<std::size_t>(index));
        (void)config::statistic::QuoteEvents::clickQuoteHSTab(hsTabValueName(category)).report();
      },
      this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_tabs);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* QuoteHSIndexPage::buildBody(core::QuoteHSCategory category, QWidget* parent) {
  switch (category) {
    case core::QuoteHSCategory::overview:
      return new HSOverviewContainer(parent);
    case core::QuoteHSCategory::proportion:
      return new ProportionListPageContainer(core::MarketType::sh, kHSTabGroup, parent);
    default:
      return new MarketIndexListContainer(hsIndexSymbol(category), kHSTabGroup, parent);
  }
}

QWidget* QuoteHSIndexPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new QuoteHSTabBar(_model, controller, content);
  column->addWidget(_bar);
  column->addWidget(new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, hsTabStyle().divider, {},
                                         ui::ThemedColor::named(theme::ColorType::primaryDivider), content));
  const auto categories = _model.categories();
  _bodies = new ui::TabBarView(
      controller,
      [categories](int index, QWidget* parent) -> QWidget* {
        return buildBody(categories.at(static_cast<std::size_t>(index)), parent);
      },
      content);
  _bodies->setObjectName(QStringLiteral("quoteHSBodies"));
  _bodies->setSwipeEnabled(false);
  column->addWidget(_bodies, 1);
  return content;
}

ui::TabController* QuoteHSIndexPage::tabController() const { return _tabs->tabController(); }

void QuoteHSIndexPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
