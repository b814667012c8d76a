#include "app/module/main/pages/news/news_page.h"

#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/widgets/sticky_list/sticky_list_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_page_style.h"
#include "state/provider_scope.h"

#include <QPainter>

namespace qorvi::module::main {

using news::NewsCategory;

NewsPage::NewsPage(news::NewsViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("newsPage"));
  _scroll = new ui::StickyListController(this);
  connect(&_model, &state::ChangeNotifier::changed, this, &NewsPage::showDetail);
  theme::AppTheme::repaintOnChange(this);
}

NewsPage::~NewsPage() = default;

news::RefreshListView* NewsPage::refreshList() const { return qobject_cast<news::RefreshListView*>(_list.data()); }
news::FavorInfoList* NewsPage::favorList() const { return qobject_cast<news::FavorInfoList*>(_list.data()); }

webview::DesktopWebView* NewsPage::detail() const { return _detail; }

void NewsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchFeed();
  if (!_list) rebuild();
}

void NewsPage::watchFeed() {
  if (_watching) return;
  _feed = state::maybeRead<news::HomePageModel>(this);
  if (!_feed) return;
  _watching = true;
  // The list follows its category's state in the feed model.
  connect(_feed, &state::ChangeNotifier::changed, this, [this] {
    if (news::RefreshListView* list = refreshList(); list && _feed) {
      news::InfoMeta meta = _model.filter(*_feed);
      if (!(meta == list->meta())) list->setMeta(std::move(meta));
    }
  });
}

void NewsPage::rebuild() {
  watchFeed();
  if (!_feed) return;
  const NewsCategory category = _model.category();
  const bool watchlist = category == NewsCategory::selfSelect;
  if (watchlist && !favorList()) {
    delete _list;
    _list = new news::FavorInfoList({.scrollController = _scroll, .hoverScrollBar = true}, this);
  } else if (!watchlist) {
    news::RefreshListView* list = refreshList();
    QPointer<news::HomePageModel> feed = _feed;
    news::NewsViewModel* vm = &_model;
    news::RefreshListView::OnFetch fetch = [feed, vm](bool refresh) -> QCoro::Task<core::ListLoadState> {
      if (!feed) co_return core::ListLoadState::failed;
      co_return co_await vm->fetchInfoData(*feed)(refresh);
    };
    if (!list) {
      delete _list;
      list = new news::RefreshListView(
          fetch, {.category = category, .scrollController = _scroll, .hoverScrollBar = true}, this);
      _list = list;
    } else {
      list->setOnFetch(fetch);
      list->setCategory(category);
    }
    list->setMeta(_model.filter(*_feed));
  }
  _list->show();
  place();
  showDetail();
}

void NewsPage::showDetail() {
  const std::optional<QString>& url = _model.store().detailUrl.value();
  if (url == _shownUrl && _detail) return;
  _shownUrl = url;
  // A new page for every address: the old one's history and scripts go with it.
  delete _detail;
  _detail = nullptr;
  if (!url) return;
  _detail = new webview::DesktopWebView(url, {}, {}, this);
  _detail->show();
  place();
}

void NewsPage::place() {
  const int listWidth = std::min(theme::NewsPageStyle::kListWidth, width());
  if (_list) _list->setGeometry(0, 0, listWidth, height());
  const int detailLeft = listWidth + theme::NewsPageStyle::kLine;
  if (_detail) _detail->setGeometry(detailLeft, 0, std::max(0, width() - detailLeft), height());
}

void NewsPage::resizeEvent(QResizeEvent*) { place(); }

void NewsPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.contentBackground);
  p.fillRect(QRect(std::min(theme::NewsPageStyle::kListWidth, width()), 0, theme::NewsPageStyle::kLine, height()),
             palette.primaryDivider);
}

}  // namespace qorvi::module::main
