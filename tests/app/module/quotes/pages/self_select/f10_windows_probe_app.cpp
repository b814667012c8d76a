// The real application in a sub-window, with one more method of the group
// "common" ("f10_probe") through which the tests read the company-data
// window: its frame, the security and tab shown, which header and page are
// on screen (to tell a rebuilt one from a kept one), the selected tab's
// status and table, and where each tab row sits (window coordinates). With
// {"action": "ask", "name"} the window asks the main window's "f10" group
// itself and reports the answer; {"action": "close"} closes the window as
// its close button does.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/self_select/f10_index_page.h"
#include "app/module/quotes/pages/self_select/f10_index_view_model.h"
#include "app/module/quotes/pages/self_select/f10_list_widget.h"
#include "app/module/quotes/pages/self_select/stock_info_widget.h"
#include "app/module/utils/self_select/f10_window_method_group.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/qorv_table.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

namespace {

using namespace qorvi;
using namespace qorvi::module::quotes;

F10IndexContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<F10IndexContainer*>()) return found;
  }
  return nullptr;
}

std::string idOf(const void* p) { return std::to_string(reinterpret_cast<quintptr>(p)); }

Json state() {
  Json out = Json::object();
  F10IndexContainer* root = container();
  if (!root || !root->page()) return out;
  const QWidget* window = root->window();
  out["window"] = Json{{"width", window->width()},
                       {"height", window->height()},
                       {"minWidth", window->minimumWidth()},
                       {"minHeight", window->minimumHeight()},
                       {"title", window->windowTitle().toStdString()},
                       {"id", std::to_string(window->winId())}};
  F10IndexPage* page = root->page();
  out["symbol"] = root->model()->quote().symbol.toStdString();
  out["tab"] = root->model()->tabIndex();
  out["statement"] = root->model()->statementIndex();
  out["header"] = idOf(page->header());
  out["headerName"] = page->header()->parts().name.toStdString();
  QWidget* current = page->currentPage();
  out["page"] = idOf(current);
  out["pageKind"] = current ? current->metaObject()->className() : "";
  const auto* status = current ? current->findChild<ui::StatusContainer*>() : nullptr;
  out["status"] = status ? static_cast<int>(status->status()) : -1;
  const auto* table = current ? current->findChild<table::QorvTable*>() : nullptr;
  out["columns"] = table ? static_cast<int>(table->config().columns.size()) : -1;
  out["rows"] = table ? table->config().rowCount : -1;
  Json tabs = Json::array();
  for (F10Type type : F10TypeExtension::kAll) {
    const QPoint at = page->list()->mapTo(window, page->list()->rowRect(type).center());
    tabs.push_back(Json{{"x", at.x()}, {"y", at.y()}});
  }
  out["tabs"] = tabs;
  return out;
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "ask") {
    window::WMethod method{QString::fromStdString(data.value("name", std::string())), qorvi::module::self_select::F10WindowMethodGroup::kGroup,
                           Json(data.value("symbol", std::string()))};
    QCoro::Task<Json> asked = window::WindowManager::instance().invokeMethod(std::move(method));
    const Json answer = co_await std::move(asked);
    co_return Json{{"answer", answer}};
  }
  if (action == "close") {
    if (F10IndexContainer* root = container()) {
      QPointer<QWidget> window = root->window();
      QTimer::singleShot(50, window, [window] {
        if (window) window->close();
      });
    }
    co_return Json{{"closing", true}};
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv,
                                  [] { window::CommonMethodHandler::registerMethod(QStringLiteral("f10_probe"), &probe); });
}
