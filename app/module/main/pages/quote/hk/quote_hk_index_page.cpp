#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/quote_hk_category.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_hk_style.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kHKTabGroup = QStringLiteral("quote/hk");

const theme::QuoteHKTabStyle& hkTabStyle() {
  static const theme::QuoteHKTabStyle s;
  return s;
}

}  // namespace

QuoteHKTabBar::QuoteHKTabBar(QuoteHKIndexViewModel& model, ui::TabController* controller, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteHKTabBar"));
  const theme::QuoteHKTabStyle& s = hkTabStyle();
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
  // The selected label is marked by weight and colour only (a pen of width
  // 0 would still draw a hairline).
  options.indicatorThickness = 0;
  options.indicatorColor = QColor(Qt::transparent);
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _tabs->setObjectName(QStringLiteral("quoteHKTabs"));
  _refresh = new ui::RefreshLoadingButton([] { return refreshTab(); }, this);
  _refresh->setObjectName(QStringLiteral("quoteHKRefresh"));
  theme::AppTheme::repaintOnChange(this);
}

QCoro::Task<void> QuoteHKTabBar::refreshTab() {
  co_await providers::RefreshManager::shared().refreshByGroup(kHKTabGroup);
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("港股")).report();
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::hk);
}

QStringList QuoteHKTabBar::labels() const {
  QStringList out;
  for (core::QuoteHKCategory category : _model.categories()) out << hkTabName(category, this);
  return out;
}

void QuoteHKTabBar::resizeEvent(QResizeEvent*) {
  const theme::QuoteHKTabStyle& s = hkTabStyle();
  const QSize button = _refresh->sizeHint();
  const int buttonX = width() - s.refreshTrailing - button.width();
  _refresh->setGeometry(buttonX, (height() - button.height()) / 2, button.width(), button.height());
  _tabs->setGeometry(0, 0, std::max(0, buttonX), height());
}

void QuoteHKTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(labels());
  QWidget::changeEvent(event);
}

void QuoteHKTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

QuoteHKIndexPage::QuoteHKIndexPage(QuoteHKIndexViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteHKIndexPage"));
  _context.isBMP = providers::PermissionManager::shared().isBMP(core::MarketType::hk);
  const int count = static_cast<int>(model.categories().size());
  _tabs = new ui::TabControllerBuilder(
      count, 0, [this](ui::TabController* controller) { return buildContent(controller); },
      [this](ui::TabController* controller) { _model.setTabController(controller); },
      [this](int index) {
        const core::QuoteHKCategory category = _model.categories().at(static_cast<std::size_t>(index));
        (void)config::statistic::QuoteEvents::clickQuoteHKTab(hkTabValueName(category)).report();
      },
      this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_tabs);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* QuoteHKIndexPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new QuoteHKTabBar(_model, controller, content);
  column->addWidget(_bar);
  column->addWidget(new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, hkTabStyle().divider, {},
                                         ui::ThemedColor::named(theme::ColorType::primaryDivider), content));
  const auto categories = _model.categories();
  const QuoteHKBodyContext context = _context;
  _bodies = new ui::TabBarView(
      controller,
      [categories, context](int index, QWidget* parent) -> QWidget* {
        return QuoteHKBodies::build(categories.at(static_cast<std::size_t>(index)), context, parent);
      },
      content);
  _bodies->setObjectName(QStringLiteral("quoteHKBodies"));
  _bodies->setSwipeEnabled(false);
  column->addWidget(_bodies, 1);
  return content;
}

ui::TabController* QuoteHKIndexPage::tabController() const { return _tabs->tabController(); }

void QuoteHKIndexPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
