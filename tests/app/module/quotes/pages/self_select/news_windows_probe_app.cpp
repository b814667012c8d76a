// The real application in a sub-window, with one more method of the group
// "common" ("news_probe") through which the tests read the news or
// announcement window: its frame, the rows read so far, the selected row,
// the page address the browser shows, the paging flags, and where the list
// and its rows sit (window coordinates), and what the browser shows: the
// loaded document's title and address.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/quotes/pages/self_select/news_detail_page.h"
#include "app/module/quotes/pages/self_select/news_detail_view_model.h"
#include "app/module/quotes/pages/self_select/news_detail_window_info.h"
#include "app/module/utils/webview/desktop_web_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using namespace qorvi;
using namespace qorvi::module::quotes;

template <class Container>
Container* find() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<Container*>()) return found;
  }
  return nullptr;
}

Json pageState(const QWidget* root, InfoDetailViewModelBase& model, InfoDetailPage& page) {
  const QWidget* window = root->window();
  Json out = Json::object();
  out["window"] = Json{{"id", std::to_string(window->winId())}, {"title", window->windowTitle().toStdString()}};
  out["count"] = model.itemCount();
  int selected = -1;
  for (int i = 0; i < model.itemCount(); ++i) {
    if (model.isSelectedAt(i)) selected = i;
  }
  out["selected"] = selected;
  out["currentUrl"] = model.currentUrl().toStdString();
  out["browserUrl"] = page.browser()->url().value_or(QString()).toStdString();
  if (const auto* view = window->findChild<QWebEngineView*>()) {
    // The title is the document's once it loaded; an error page has none of its own.
    out["page"] = Json{{"title", view->title().toStdString()}, {"url", view->url().toString().toStdString()}};
  }
  out["loading"] = model.isLoading();
  out["noMore"] = model.noMore();
  InfoDetailList* list = page.list();
  out["listShown"] = list != nullptr && list->isVisible();
  if (!list) return out;
  out["loadingRow"] = list->showsLoadingRow();
  out["scroll"] = list->verticalScrollBar()->value();
  out["scrollMax"] = list->verticalScrollBar()->maximum();
  const QWidget* viewport = list->viewport();
  const QPoint middle = viewport->mapTo(window, viewport->rect().center());
  out["list"] = Json{{"x", middle.x()}, {"y", middle.y()}};
  Json rows = Json::array();
  for (int i = 0; i < model.itemCount(); ++i) {
    const QRect r = list->rowRect(i);
    if (!viewport->rect().contains(r)) continue;
    const QPoint at = viewport->mapTo(window, r.center());
    rows.push_back(Json{{"index", i}, {"x", at.x()}, {"y", at.y()}});
  }
  out["rows"] = rows;
  return out;
}

Json state() {
  if (auto* news = find<NewsDetailContainer>()) {
    Json out = pageState(news, *news->model(), *news->page());
    out["kind"] = "news";
    Json items = Json::array();
    for (const auto& item : news->model()->items()) items.push_back(Json{{"id", item.id.toStdString()}, {"title", item.title.toStdString()}});
    out["items"] = items;
    return out;
  }
  if (auto* notices = find<NoticeDetailContainer>()) {
    Json out = pageState(notices, *notices->model(), *notices->page());
    out["kind"] = "notice";
    Json items = Json::array();
    for (const auto& item : notices->model()->items()) {
      items.push_back(Json{{"id", item.noticeId.toStdString()}, {"title", item.title.toStdString()}});
    }
    out["items"] = items;
    return out;
  }
  return Json::object();
}

QCoro::Task<Json> probe(qint64, Json) { co_return state(); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv,
                                  [] { window::CommonMethodHandler::registerMethod(QStringLiteral("news_probe"), &probe); });
}
