#include "app/module/main/pages/news/news_index_top_bar.h"

#include "app/config/statistic/news_event.h"
#include "app/core/enums/component_enums.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/main/pages/quote/index/quote_index_tab_item.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_page_style.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::main {

using NewsBarStyle = theme::NewsIndexTopBarStyle;

NewsIndexTopBar::NewsIndexTopBar(NewsIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("newsIndexTopBar"));
  setFixedHeight(NewsBarStyle::kHeight);
  _controller = new ui::TabController(model.cateCount(), 0, this, this);
  ui::CustomTabBar::Options options = QuoteIndexTabItem::barOptions(labels());
  options.verticalPadding = NewsBarStyle::kLabelPaddingV;
  options.selectedWeight = NewsBarStyle::kSelectedWeight;
  options.unselectedWeight = NewsBarStyle::kOtherWeight;
  options.tabController = _controller;
  options.onTap = [this](int index) {
    const NewsCategory category = _model.cates().at(std::size_t(index));
    _model.onTapCategory(category);
    (void)config::statistic::NewsEvent::clickNewsTab(newsCategoryName(category, this)).report();
  };
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _fold = new ui::FoldIcon(
      core::FoldDirection::right,
      [this] {
        _model.toggleRightFold();
        (void)config::statistic::NewsEvent::clickNewsFoldStockDetail().report();
      },
      !_model.isRightFolded(), this);
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

QStringList NewsIndexTopBar::labels() const {
  QStringList out;
  for (NewsCategory category : _model.cates()) out << newsCategoryName(category, this);
  return out;
}

void NewsIndexTopBar::rebuild() {
  _fold->setExpanded(!_model.isRightFolded());
  const auto& cates = _model.cates();
  const auto at = std::find(cates.begin(), cates.end(), _model.store().currentCategory.value());
  if (at != cates.end() && _controller->index() != int(at - cates.begin())) _controller->setIndex(int(at - cates.begin()));
  const bool refreshable = _model.isNewsInfoContent();
  if (refreshable && !_refresh) {
    // Runs the refresh containers on screen (the category's list) and waits for them.
    _refresh = new ui::RefreshLoadingButton(
        []() -> QCoro::Task<void> { co_await providers::RefreshManager::shared().refresh(); }, this);
    _refresh->setObjectName(QStringLiteral("newsIndexRefresh"));
    _refresh->show();
  } else if (!refreshable && _refresh) {
    delete _refresh;
    _refresh = nullptr;
  }
  place();
}

void NewsIndexTopBar::place() { placeTopBarRow(*this, _tabs, NewsBarStyle::kTabRowWidth, _fold, _refresh); }

void NewsIndexTopBar::resizeEvent(QResizeEvent*) { place(); }

void NewsIndexTopBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(labels());
  QWidget::changeEvent(event);
}

void NewsIndexTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.tintBackground);
  p.fillRect(QRect(0, height() - 1, width(), 1), palette.primaryDivider);
}

}  // namespace qorvi::module::main
