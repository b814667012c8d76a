// The news of one feed category as a painted list: articles (InfoViewItem),
// or announcements (NoticeItem) on the watchlist's announcements tab (list
// index 1). The first page loads after the first frame the list is shown in
// and again after a change of category; the next one when the user scrolls
// within 50 px of the end (at most every 500 ms). With no rows the list
// shows the skeleton (rows with picture blocks), the empty view or the error
// view, whose button loads the first page again.
//
// Everything shown comes from the paging state the host hands in with
// setMeta() whenever the feed changes. On the desktop news page a
// NewsViewModel is offered above the list: the rows follow its selection, a
// tap selects through it, and a first page completes with onFetchCompleted.
// Without one a tap only reports the click.
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/module/utils/news/info_meta.h"
#include "app/module/utils/news/news_category.h"
#include "app/module/utils/base/jump_to_target.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class StickyListController;
class StickyListView;
}  // namespace qorvi::ui

namespace qorvi::module::news {

class NewsStatusArea;
class NewsViewModel;

class RefreshListView final : public QWidget {
  Q_OBJECT

public:
  using OnFetch = std::function<QCoro::Task<core::ListLoadState>(bool isRefresh)>;

  struct Options {
    NewsCategory category = NewsCategory::hk;
    // 1: the watchlist's announcements; 0 everywhere else.
    int tabIndex = 0;
    // The host's scroll controller; none: the list's own.
    ui::StickyListController* scrollController = nullptr;
    clock::Clock* clock = nullptr;
    // Opens an announcement page; unset: the system browser.
    UrlOpener openUrl;
    // The thin scroll bar that shows while the pointer is over the list.
    bool hoverScrollBar = false;
  };

  RefreshListView(OnFetch onFetch, Options options, QWidget* parent = nullptr);
  ~RefreshListView() override;

  void setMeta(InfoMeta meta);
  [[nodiscard]] const InfoMeta& meta() const { return _meta; }
  // Another category loads its first page after the next frame; the same
  // category changes nothing.
  void setCategory(NewsCategory category);
  [[nodiscard]] NewsCategory category() const { return _options.category; }
  [[nodiscard]] int tabIndex() const { return _options.tabIndex; }
  void setOnFetch(OnFetch onFetch) { _onFetch = std::move(onFetch); }

  [[nodiscard]] ui::StickyListView* list() const { return _list; }
  // The status area under the rows: null while rows show.
  [[nodiscard]] QWidget* statusView() const;
  // Runs the action of the row at `index` as a tap does.
  void tapRow(int index);

Q_SIGNALS:
  // A first page asked for by the list completed (after onFetchCompleted).
  void firstPageLoaded(core::ListLoadState state);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  void updateStatus();
  void fetch(bool isRefresh);
  void fetchFirstPage();
  void followSelection();
  void refreshStaleTags();
  [[nodiscard]] NewsViewModel* newsViewModel() const;

  OnFetch _onFetch;
  Options _options;
  clock::Clock& _clock;
  InfoMeta _meta;
  ui::StickyListView* _list = nullptr;
  NewsStatusArea* _statusArea = nullptr;
  bool _firstShown = false;
  QPointer<NewsViewModel> _watched;
  // Names and changes of the chips arrive with the quotes, after the rows.
  QTimer _tagCheck;
};

}  // namespace qorvi::module::news
