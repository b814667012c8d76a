#include "app/module/_main/pages/home/home_page.h"

#include "app/config/statistic/click_events.h"
#include "app/module/_main/pages/home/index_quote_model.h"
#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/research_view.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/tab_layout_pages_style.h"
#include "frame/first_frame.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

namespace {

using news::NewsCategory;

const theme::HomePageStyle& pageStyle() {
  static const theme::HomePageStyle s;
  return s;
}

// The feed of each tab, in tab order.
constexpr std::array<NewsCategory, HomePage::kTabCount> kCategories = {
    NewsCategory::seven24, NewsCategory::selfSelect, NewsCategory::hk,      NewsCategory::us,
    NewsCategory::hs,      NewsCategory::ipo,        NewsCategory::research};

// The model's fetch of `category`, answering failed once the model is gone.
template <class Fetch>
Fetch guardedFetch(news::HomePageModel& model, NewsCategory category) {
  QPointer<news::HomePageModel> guard(&model);
  return [guard, category](bool refresh) -> QCoro::Task<core::ListLoadState> {
    if (!guard) co_return core::ListLoadState::failed;
    co_return co_await guard->fetchOperation(category)(refresh);
  };
}

}  // namespace

HomePage::HomePage(QWidget* parent)
    : QWidget(parent),
      _model(std::make_unique<news::HomePageModel>()),
      _indexQuoteModel(std::make_unique<IndexQuoteModel>()) {
  setObjectName(QStringLiteral("homePage"));
  state::ProviderScope::of(this).provide<news::HomePageModel>(_model.get()).provide<IndexQuoteModel>(
      _indexQuoteModel.get());
  const theme::HomePageStyle& s = pageStyle();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _tabController = new ui::TabController(kTabCount, 0, this, this);
  _barArea = new QWidget(this);
  _barArea->setObjectName(QStringLiteral("homeTabBarArea"));
  _barArea->setFixedHeight(s.tabBarHeight);
  auto* barRow = new QHBoxLayout(_barArea);
  barRow->setContentsMargins(0, 0, 0, 0);
  ui::CustomTabBar::Options options;
  options.tabs = tabLabels();
  options.tabController = _tabController;
  options.onTap = [](int index) { doTrack(index); };
  // Packed from the start, as wide as their labels.
  options.isScrollable = true;
  options.fontSize = s.labelPx;
  _tabBar = new ui::CustomTabBar(std::move(options), _barArea);
  _tabBar->setObjectName(QStringLiteral("homeTabBar"));
  barRow->addWidget(_tabBar);
  column->addWidget(_barArea);

  _tabView = new ui::TabBarView(
      _tabController, [this](int index, QWidget* tabParent) { return buildTab(index, tabParent); }, this);
  column->addWidget(_tabView, 1);

  connect(_model.get(), &state::ChangeNotifier::changed, this, &HomePage::followFeed);
  l10n::L10nProvider::shared().listen(this, [this] { _tabBar->setTabs(tabLabels()); });
  frame::afterFirstFrame(this, [this] { async::spawn(_model->initInfoCache()); });
  theme::AppTheme::repaintOnChange(this);
  doTrack(0);
}

HomePage::~HomePage() {
  // The lists go before the models they read.
  delete _tabView;
  _model->dispose();
  _indexQuoteModel->dispose();
}

QStringList HomePage::tabLabels() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return {texts.newsTab_tabBar2(), texts.newsTab_tabBar3(), texts.newsTab_tabBar4(), texts.newsTab_tabBar5(),
          texts.newsTab_tabBar8(), texts.newsTab_tabBar6(), texts.newsTab_tabBar7()};
}

QWidget* HomePage::content(int index) const {
  if (index < 0 || index >= kTabCount) return nullptr;
  return _contents[std::size_t(index)];
}

void HomePage::doTrack(int index) {
  if (const auto* event = config::statistic::ClickEvents::homepageTabAt(index)) {
    (void)event->report();
  }
}

QWidget* HomePage::buildTab(int index, QWidget* parent) {
  const NewsCategory category = kCategories[std::size_t(std::clamp(index, 0, kTabCount - 1))];
  QWidget* built = nullptr;
  switch (category) {
    case NewsCategory::seven24: {
      auto* list = new news::StickyHeaderRefreshListview(
          guardedFetch<news::StickyHeaderRefreshListview::OnFetch>(*_model, category), clock::defaultClock(), parent);
      list->setMeta(_model->store().allDaysMeta.value());
      built = list;
      break;
    }
    case NewsCategory::selfSelect:
      built = new news::FavorInfoList({}, parent);
      break;
    case NewsCategory::research:
      built = new news::ResearchView(parent);
      break;
    default: {
      auto* list = new news::RefreshListView(guardedFetch<news::RefreshListView::OnFetch>(*_model, category),
                                             {.category = category}, parent);
      list->setMeta(_model->infoMetaOf(category)->value());
      built = list;
      break;
    }
  }
  _contents[std::size_t(index)] = built;
  return built;
}

void HomePage::followFeed() {
  for (int index = 0; index < kTabCount; ++index) {
    QWidget* built = _contents[std::size_t(index)];
    if (!built) continue;
    const NewsCategory category = kCategories[std::size_t(index)];
    if (auto* timeLine = qobject_cast<news::StickyHeaderRefreshListview*>(built)) {
      const news::AllDaysMeta& meta = _model->store().allDaysMeta.value();
      if (!(timeLine->meta() == meta)) timeLine->setMeta(meta);
    } else if (auto* list = qobject_cast<news::RefreshListView*>(built)) {
      const news::InfoMeta& meta = _model->infoMetaOf(category)->value();
      if (!(list->meta() == meta)) list->setMeta(meta);
    }
  }
}

void HomePage::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.contentBackground);
  // The bar's elevation, as a line under the tab bar.
  const QRect bar = _barArea->geometry();
  p.fillRect(QRectF(bar.left(), bar.bottom() + 1 - pageStyle().shadow, bar.width(), pageStyle().shadow),
             palette.primaryDivider);
}

}  // namespace qorvi::module::main2
