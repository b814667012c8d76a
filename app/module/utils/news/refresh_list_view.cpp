#include "app/module/utils/news/refresh_list_view.h"

#include "app/config/statistic/news_event.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_status_area.h"
#include "app/module/utils/news/info_view_item.h"
#include "app/module/utils/news/news_detail_address.h"
#include "app/module/utils/news/news_thumbnails.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/notice_item.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::news {

namespace {

constexpr std::chrono::seconds kTagCheck{1};

}  // namespace

RefreshListView::RefreshListView(OnFetch onFetch, Options options, QWidget* parent)
    : QWidget(parent),
      _onFetch(std::move(onFetch)),
      _options(std::move(options)),
      _clock(_options.clock ? *_options.clock : clock::defaultClock()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _list = new ui::StickyListView({}, _options.scrollController);
  _statusArea = new NewsStatusArea(true, [this] { fetchFirstPage(); });
  _list->setTrailingWidgets({_statusArea});
  QWidget* scrolled = _list;
  if (_options.hoverScrollBar) scrolled = new ui::MouseDetectorScrollBar(_list, nullptr, _clock);
  auto* loadMore = new ui::LoadMoreContainer(scrolled, Qt::Vertical, [this] { fetch(false); }, _clock);
  layout->addWidget(loadMore);
  connect(_list, &ui::StickyListView::itemTapped, this, [this](int index, QPointF) { tapRow(index); });
  connect(&NewsThumbnails::shared(), &NewsThumbnails::arrived, this, [this](const QString& url) {
    for (const auto& row : _list->element().renderItems()) {
      const auto* info = dynamic_cast<InfoViewItem*>(row->element.get());
      if (info && info->item().imageUrl == url) row->element->markNeedsPaint();
    }
    _list->viewport()->update();
  });
  _tagCheck.setInterval(kTagCheck);
  connect(&_tagCheck, &QTimer::timeout, this, &RefreshListView::refreshStaleTags);
  rebuild();
}

RefreshListView::~RefreshListView() = default;

void RefreshListView::setMeta(InfoMeta meta) {
  _meta = std::move(meta);
  rebuild();
}

void RefreshListView::setCategory(NewsCategory category) {
  if (category == _options.category) return;
  _options.category = category;
  if (_firstShown) QTimer::singleShot(0, this, &RefreshListView::fetchFirstPage);
}

NewsViewModel* RefreshListView::newsViewModel() const { return state::maybeRead<NewsViewModel>(this); }

void RefreshListView::rebuild() {
  const QDateTime now = _clock.nowUtc().toLocalTime();
  NewsViewModel* model = newsViewModel();
  const QString selected = model ? model->selectedId() : QString();
  ui::StickyListDelegate delegate;
  delegate.itemCount = int(_meta.dataList.size());
  delegate.isStickyItem = [](int) { return false; };
  delegate.itemBuilder = [this, now, selected](int index, ui::StickyListItemPtr recycled) -> ui::StickyListItemPtr {
    const InfoItem& item = _meta.dataList[std::size_t(index)];
    const QWidget* paintedOn = _list->viewport();
    NewsRowItem* row = nullptr;
    ui::StickyListItemPtr made;
    if (_options.tabIndex == 1) {
      if (dynamic_cast<NoticeItem*>(recycled.get())) {
        made = std::move(recycled);
      } else {
        made = std::make_unique<NoticeItem>(item, now, paintedOn);
      }
    } else if (dynamic_cast<InfoViewItem*>(recycled.get())) {
      made = std::move(recycled);
    } else {
      made = std::make_unique<InfoViewItem>(item, now, paintedOn);
    }
    row = static_cast<NewsRowItem*>(made.get());
    row->setItem(item, now);
    // Rows follow the page's selection; without a news view model none is selected.
    row->setSelected(!selected.isEmpty() && item.id == selected);
    return made;
  };
  _list->setDelegate(std::move(delegate));
  updateStatus();
  if (_meta.dataList.empty()) {
    _tagCheck.stop();
  } else if (!_tagCheck.isActive()) {
    _tagCheck.start();
  }
}

QWidget* RefreshListView::statusView() const { return _statusArea->view(); }

void RefreshListView::updateStatus() {
  _statusArea->setState(!_meta.dataList.empty(), _meta.status);
  _list->layoutIfNeeded();
}

void RefreshListView::fetch(bool isRefresh) {
  if (_onFetch) async::spawn(_onFetch(isRefresh));
}

void RefreshListView::fetchFirstPage() {
  if (!_onFetch) return;
  QPointer<RefreshListView> self(this);
  async::spawn([self, task = _onFetch(true)]() mutable -> QCoro::Task<> {
    const core::ListLoadState state = co_await std::move(task);
    // A list removed meanwhile tells nobody.
    if (!self) co_return;
    NewsViewModel* model = self->newsViewModel();
    if (auto* feed = state::maybeRead<HomePageModel>(self.data()); model && feed) {
      model->onFetchCompleted(*feed);
    }
    Q_EMIT self->firstPageLoaded(state);
  });
}

void RefreshListView::tapRow(int index) {
  if (index < 0 || index >= int(_meta.dataList.size())) return;
  const InfoItem& item = _meta.dataList[std::size_t(index)];
  const QString id = item.id;
  if (_options.tabIndex == 1) {
    // Announcements open in the browser; the page's selection stays.
    const QUrl address(noticeDetailAddress(item));
    UrlOpener open = _options.openUrl ? _options.openUrl : UrlOpener(&launchUrl);
    async::spawn([open = std::move(open), address]() -> QCoro::Task<> { (void)co_await open(address); });
  } else if (NewsViewModel* model = newsViewModel()) {
    if (_options.category == NewsCategory::zhuanLan) {
      model->updateZhuanLanSelect(index, id);
    } else {
      model->updateCurrentNewsInfo(index, id);
    }
  }
  (void)config::statistic::NewsEvent::clickNewsItem(id).report();
}

void RefreshListView::followSelection() {
  NewsViewModel* model = newsViewModel();
  const QString selected = model ? model->selectedId() : QString();
  for (const auto& row : _list->element().renderItems()) {
    if (auto* news = dynamic_cast<NewsRowItem*>(row->element.get())) {
      news->setSelected(!selected.isEmpty() && news->item().id == selected);
    }
  }
  _list->viewport()->update();
}

void RefreshListView::refreshStaleTags() {
  bool any = false;
  for (const auto& row : _list->element().renderItems()) {
    const auto* news = dynamic_cast<const NewsRowItem*>(row->element.get());
    if (news && news->tagsStale()) {
      _list->invalidateItem(row->index);
      any = true;
    }
  }
  if (any) _list->viewport()->update();
}

void RefreshListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (NewsViewModel* model = newsViewModel(); model != _watched) {
    if (_watched) disconnect(_watched, nullptr, this, nullptr);
    _watched = model;
    if (model) connect(model, &state::ChangeNotifier::changed, this, &RefreshListView::followSelection);
    followSelection();
  }
  if (_firstShown) return;
  _firstShown = true;
  // After the first frame.
  QTimer::singleShot(0, this, &RefreshListView::fetchFirstPage);
}

}  // namespace qorvi::module::news
