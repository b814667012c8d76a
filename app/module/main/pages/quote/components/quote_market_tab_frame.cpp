#include "app/module/main/pages/quote/components/quote_market_tab_frame.h"

#include "app/widgets/focus/focus_area.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_hk_style.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// The market tabs share the bar's metrics.
const theme::QuoteHKTabStyle& marketTabStyle() {
  static const theme::QuoteHKTabStyle s;
  return s;
}

}  // namespace

QuoteMarketTabBar::QuoteMarketTabBar(const QuoteMarketTabSpec& spec, ui::TabController* controller, QWidget* parent,
                                     const std::function<void(ui::CustomTabBar::Options&)>& adjust)
    : QWidget(parent), _labels(spec.labels) {
  setObjectName(spec.name + QStringLiteral("TabBar"));
  const theme::QuoteHKTabStyle& s = marketTabStyle();
  setFixedHeight(s.barHeight);
  ui::CustomTabBar::Options options;
  options.tabs = _labels(this);
  options.tabController = controller;
  options.isScrollable = true;
  options.fontSize = s.labelPx;
  options.horizontalPadding = s.labelPadding;
  options.labelColor = ui::ThemedColor::named(theme::ColorType::primary);
  options.unselectedLabelColor = ui::ThemedColor::named(theme::ColorType::primaryText);
  // The selected label is marked by weight and colour only (a pen of width
  // 0 would still draw a hairline).
  options.indicatorThickness = 0;
  options.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  if (adjust) adjust(options);
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _tabs->setObjectName(spec.name + QStringLiteral("Tabs"));
  _refresh = new ui::RefreshLoadingButton(spec.refresh, this);
  _refresh->setObjectName(spec.name + QStringLiteral("Refresh"));
  theme::AppTheme::repaintOnChange(this);
}

void QuoteMarketTabBar::resizeEvent(QResizeEvent*) {
  const theme::QuoteHKTabStyle& s = marketTabStyle();
  const QSize button = _refresh->sizeHint();
  const int buttonX = width() - s.refreshTrailing - button.width();
  _refresh->setGeometry(buttonX, (height() - button.height()) / 2, button.width(), button.height());
  _tabs->setGeometry(0, 0, std::max(0, buttonX), height());
}

void QuoteMarketTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(_labels(this));
  QWidget::changeEvent(event);
}

void QuoteMarketTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

QuoteMarketTabPage::QuoteMarketTabPage(QuoteMarketTabSpec spec, QWidget* parent)
    : QWidget(parent), _spec(std::move(spec)) {
  setObjectName(_spec.name + QStringLiteral("IndexPage"));
  _tabs = new ui::TabControllerBuilder(
      _spec.count, 0, [this](ui::TabController* controller) { return buildContent(controller); },
      [this](ui::TabController* controller) {
        if (_spec.onController) _spec.onController(controller);
      },
      [this](int index) {
        if (_spec.onChanged) _spec.onChanged(index);
      },
      this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_tabs);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* QuoteMarketTabPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = _spec.makeBar ? _spec.makeBar(_spec, controller, content) : new QuoteMarketTabBar(_spec, controller, content);
  column->addWidget(new ui::FocusArea(_bar));
  column->addWidget(new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, marketTabStyle().divider, {},
                                         ui::ThemedColor::named(theme::ColorType::primaryDivider), content));
  _bodies = new ui::TabBarView(controller, _spec.body, content);
  _bodies->setObjectName(_spec.name + QStringLiteral("Bodies"));
  _bodies->setSwipeEnabled(false);
  column->addWidget(_bodies, 1);
  return content;
}

ui::TabController* QuoteMarketTabPage::tabController() const { return _tabs->tabController(); }

void QuoteMarketTabPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
