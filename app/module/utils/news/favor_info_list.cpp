#include "app/module/utils/news/favor_info_list.h"

#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_detail_address.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/un_login_view.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/user_manager.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "state/provider_scope.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::news {

namespace {

constexpr int kRecommendsTop = 20;

}  // namespace

FavorInfoList::FavorInfoList(Options options, QWidget* parent) : QWidget(parent), _options(options) {
  setObjectName(QStringLiteral("favorInfoList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(&providers::UserManager::shared(), &state::ChangeNotifier::changed, this, &FavorInfoList::rebuild);
  connect(&watchlist::WatchlistManager::shared(), &state::ChangeNotifier::changed, this, &FavorInfoList::rebuild);
}

FavorInfoList::~FavorInfoList() = default;

RefreshListView* FavorInfoList::list() const {
  return _shown == Shown::list ? static_cast<RefreshListView*>(_content.data()) : nullptr;
}

void FavorInfoList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto* model = state::maybeRead<HomePageModel>(this); model != _model) {
    if (_model) disconnect(_model, nullptr, this, nullptr);
    _model = model;
    if (model) connect(model, &state::ChangeNotifier::changed, this, &FavorInfoList::rebuild);
  }
  rebuild();
}

void FavorInfoList::setContent(QWidget* content, Shown shown) {
  if (_content) {
    _content->hide();
    _content->deleteLater();
  }
  _content = content;
  _shown = shown;
  _listIndex = -1;
  layout()->addWidget(content);
  content->show();
}

void FavorInfoList::rebuild() {
  if (!providers::UserManager::shared().isLogin()) {
    if (_shown != Shown::prompt) setContent(new UnLoginView, Shown::prompt);
    return;
  }
  watchlist::WatchlistManager& manager = watchlist::WatchlistManager::shared();
  const auto all = manager.lookupGroup(watchlist::kAllGroupId);
  if ((all ? all->count : 0) < 1 && !manager.skipRecommends()) {
    if (_shown != Shown::recommends) {
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidget(new watchlist::WatchlistRecommends(watchlist::recommendAddAction(this), kRecommendsTop));
      QWidget* content = scroll;
      if (_options.hoverScrollBar) content = new ui::MouseDetectorScrollBar(scroll);
      setContent(content, Shown::recommends);
    }
    return;
  }
  if (!_model) return;
  const int index = _model->store().favoriteTabIndex.value();
  if (_shown != Shown::list || index != _listIndex) {
    // Another tab index is another list ("Favorite-" + index).
    QPointer<HomePageModel> model = _model;
    auto* view = new RefreshListView(
        [model](bool refresh) -> QCoro::Task<core::ListLoadState> {
          if (!model) co_return core::ListLoadState::failed;
          co_return co_await model->fetchFavoriteList(refresh);
        },
        {.category = NewsCategory::selfSelect,
         .tabIndex = index,
         .scrollController = _options.scrollController,
         .hoverScrollBar = _options.hoverScrollBar});
    view->setObjectName(QStringLiteral("Favorite-%1").arg(index));
    setContent(view, Shown::list);
    _listIndex = index;
  }
  list()->setMeta(_model->store().favoriteMeta.value());
  preselectDetail();
}

void FavorInfoList::preselectDetail() {
  auto* vm = state::maybeRead<NewsViewModel>(this);
  if (!vm || !_model) return;
  const InfoMeta& meta = _model->store().favoriteMeta.value();
  if (meta.dataList.empty() || vm->store().detailUrl.value()) return;
  vm->store().detailUrl = newsDetailAddress(QStringLiteral("/news/"), meta.dataList.front().id);
}

}  // namespace qorvi::module::news
