#include "app/module/main/pages/news/news_index_page.h"

#include "app/module/main/pages/news/news_container.h"
#include "app/module/main/pages/news/news_index_top_bar.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/research_view.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/module/utils/tables/common_card/right_detail.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_page_style.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace qorvi::module::main {

NewsIndexPage::NewsIndexPage(NewsIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("newsIndexPage"));
  auto* centre = new QWidget;
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new NewsIndexTopBar(_model, centre);
  column->addWidget(_bar);
  _content = new QWidget(centre);
  auto* stack = new QStackedLayout(_content);
  stack->setStackingMode(QStackedLayout::StackOne);
  column->addWidget(_content, 1);
  _right = new RightDetail;
  _frame = new ui::LeftCenterRightLayout(nullptr, centre, _right,
                                         {.leftWidth = 0,
                                          .rightWidth = theme::NewsIndexPageStyle::kDetailWidth,
                                          .showLeft = false,
                                          .showRight = !_model.isRightFolded()},
                                         this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_frame);
  theme::AppTheme::repaintOnChange(this);
}

NewsContainer* NewsIndexPage::newsContainer() const { return _news; }
news::StickyHeaderRefreshListview* NewsIndexPage::timeLine() const { return _timeLine; }
news::ResearchView* NewsIndexPage::research() const { return _research; }

void NewsIndexPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void NewsIndexPage::followFeed() {
  if (_followingFeed) return;
  auto* feed = state::maybeRead<news::HomePageModel>(this);
  if (!feed) return;
  _followingFeed = true;
  // The time line shows the feed's 7×24 state whenever it changes.
  connect(feed, &state::ChangeNotifier::changed, this, [this, feed] {
    if (_timeLine && !(_timeLine->meta() == feed->store().allDaysMeta.value())) {
      _timeLine->setMeta(feed->store().allDaysMeta.value());
    }
  });
}

void NewsIndexPage::rebuild() {
  followFeed();
  _bar->rebuild();
  _frame->setShowRight(!_model.isRightFolded());
  auto* stack = static_cast<QStackedLayout*>(_content->layout());
  const NewsCategory category = _model.store().currentCategory.value();
  auto* feed = state::maybeRead<news::HomePageModel>(this);
  QWidget* shown = nullptr;
  if (_model.isNewsInfoContent()) {
    if (!_news) {
      _news = new NewsContainer(category);
      stack->addWidget(_news);
    } else {
      _news->setCategory(category);
    }
    shown = _news;
  } else if (_model.isSeven24()) {
    if (!_timeLine && feed) {
      QPointer<news::HomePageModel> guard(feed);
      _timeLine = new news::StickyHeaderRefreshListview([guard](bool refresh) -> QCoro::Task<core::ListLoadState> {
        if (!guard) co_return core::ListLoadState::failed;
        co_return co_await guard->fetchAllDayList(refresh);
      });
      _timeLine->setMeta(feed->store().allDaysMeta.value());
      stack->addWidget(_timeLine);
    }
    shown = _timeLine;
  } else if (_model.isResearch()) {
    if (!_research) {
      _research = new news::ResearchView;
      stack->addWidget(_research);
    }
    shown = _research;
  }
  if (shown) stack->setCurrentWidget(shown);
}

void NewsIndexPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
