#include "app/module/main/pages/quote/index/top_tab_bar.h"

#include "app/config/statistic/quote_events.h"
#include "app/core/enums/component_enums.h"
#include "app/module/main/pages/quote/index/quote_index_tab_item.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/quote_tab_category.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::main {

using BarStyle = TopTabBarStyle;

namespace {

const QString kRefreshGroup = QStringLiteral("quote/index");

}  // namespace

TopTabBar::TopTabBar(QuoteIndexViewModel& model, ui::TabController* controller, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteTopTabBar"));
  setFixedHeight(BarStyle::kHeight);
  ui::CustomTabBar::Options options = QuoteIndexTabItem::barOptions(labels());
  options.tabController = controller;
  options.onTap = [this](int index) {
    const core::QuoteTabCategory category = _model.tabs().at(static_cast<std::size_t>(index));
    _model.onTapTab(category);
    (void)config::statistic::QuoteEvents::clickQuoteTab(tabValueName(category)).report();
  };
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _fold = new ui::FoldIcon(
      core::FoldDirection::right,
      [this] {
        _model.onTapShowDetail();
        (void)config::statistic::QuoteEvents::clickShowStockDetail().report();
      },
      _model.store().showDetail.value(), this);
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

QStringList TopTabBar::labels() const {
  QStringList out;
  for (core::QuoteTabCategory category : _model.tabs()) out << tabName(category, this);
  return out;
}

void TopTabBar::rebuild() {
  _fold->setExpanded(_model.store().showDetail.value());
  const bool global = _model.store().currentTab.value() == core::QuoteTabCategory::global;
  if (global && !_refresh) {
    _refresh = new ui::RefreshLoadingButton(
        []() -> QCoro::Task<void> {
          co_await providers::RefreshManager::shared().refreshByGroup(kRefreshGroup);
          (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("全球指数")).report();
        },
        this);
    _refresh->setObjectName(QStringLiteral("quoteIndexRefresh"));
    _refresh->show();
  } else if (!global && _refresh) {
    delete _refresh;
    _refresh = nullptr;
  }
  place();
}

void placeTopBarRow(QWidget& bar, QWidget* tabs, int tabRowWidth, QWidget* fold, QWidget* refresh) {
  const int width = bar.width();
  const int height = bar.height();
  tabs->setGeometry(0, 0, std::min(tabRowWidth, width), height);
  const QSize arrow = fold->sizeHint();
  const int foldX = width - TopTabBarStyle::kTrailingInset - arrow.width();
  fold->setGeometry(foldX, (height - arrow.height()) / 2, arrow.width(), arrow.height());
  if (refresh != nullptr) {
    const int size = TopTabBarStyle::kRefreshIcon;
    refresh->setGeometry(foldX - TopTabBarStyle::kIconGap - size, (height - size) / 2, size, size);
  }
}

void TopTabBar::place() { placeTopBarRow(*this, _tabs, BarStyle::kTabRowWidth, _fold, _refresh); }

void TopTabBar::resizeEvent(QResizeEvent*) { place(); }

void TopTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(labels());
  QWidget::changeEvent(event);
}

void TopTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().tintBackground);
}

}  // namespace qorvi::module::main
