// The real application in the IPO window, with two more methods of the group
// "common": "ipo_window_probe" reads the window (its start arguments as the
// engine got them, description, frame and limits, native title, and the
// navigator's pages with what each shows), "ipo_window_texts" what it paints
// and where on the screen, "ipo_window_new_listed" the newly listed table's
// first row, "ipo_window_resize" and
// "ipo_window_full_screen" ask the window for a size and for full screen as
// the system's controls would.
#include "support/probe_app.h"

#include "app/core/controller/global_navigator_key.h"
#include "app/core/window/common_method_handler.h"
#include "app/core/window/sub_window_entry.h"
#include "app/core/window/sub_window_hand_over.h"
#include "app/module/ipo/pages/ipo_center/hk_stocks.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_widget.h"
#include "app/module/ipo/pages/ipo_center/new_listed_widget.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/module/ipo/window_info.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"

#include <QApplication>
#include <QScreen>

namespace {

using namespace qorvi;
using module::ipo::IPOWindowInfo;

QString& startArguments() {
  static QString text;
  return text;
}

QWidget* ipoWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->findChild<window::SubWindowEntry*>() != nullptr) return top;
  }
  return nullptr;
}

// The page itself, or inside the window's first page (its frame holds it).
template <class T>
T* shown(QWidget* widget) {
  if (auto* page = qobject_cast<T*>(widget)) return page;
  return widget->findChild<T*>();
}

// What one page shows: its kind and the values it was opened on.
Json pageOf(const navigator::Route& route) {
  Json page{{"name", route.name().toStdString()}};
  const navigator::RouteArguments& arguments = route.settings().arguments;
  if (arguments.isMap()) {
    const std::optional<qint64> tab = arguments.getOrNull<qint64>(QStringLiteral("tabIndex"));
    if (tab) page["tabIndex"] = *tab;
  }
  QWidget* widget = route.widget();
  if (widget == nullptr) return page;
  if (auto* form = shown<module::ipo::IpoOfferingPage>(widget)) {
    page["kind"] = "apply";
    page["stockCode"] = form->viewModel().stockCode().toStdString();
  } else if (auto* record = shown<module::ipo::IpoRecordDetail>(widget)) {
    page["kind"] = "record";
    page["showAppBar"] = record->showAppBar();
  } else if (shown<module::ipo::IpoCenterPage>(widget)) {
    page["kind"] = "center";
  }
  return page;
}

Json state() {
  QWidget* window = ipoWindow();
  if (window == nullptr) return Json::object();
  auto info = std::dynamic_pointer_cast<IPOWindowInfo>(window::WindowManager::instance().currentWindowInfo());
  Json pages = Json::array();
  if (navigator::Navigator* nav = controller::globalNavigatorKey().currentState()) {
    for (const navigator::RoutePtr& route : nav->routes()) pages.push_back(pageOf(*route));
  }
  const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
  return Json{{"kind", "ipo_window"},
              {"arguments", startArguments().toStdString()},
              {"entryType", info ? info->entryType().toStdString() : std::string()},
              {"tabIndex", info && info->tabIndex() ? Json(*info->tabIndex()) : Json()},
              {"title", window->windowTitle().toStdString()},
              {"winId", qint64(window->winId())},
              {"fullScreen", window->isFullScreen()},
              {"frame",
               {{"x", window->x()},
                {"y", window->y()},
                {"width", window->width()},
                {"height", window->height()},
                {"minWidth", window->minimumWidth()},
                {"minHeight", window->minimumHeight()},
                {"maxWidth", window->maximumWidth()},
                {"maxHeight", window->maximumHeight()}}},
              {"screen", {{"width", screen.width()}, {"height", screen.height()}}},
              {"pages", pages}};
}

QCoro::Task<Json> probe(qint64, Json) { co_return state(); }

// Every text the window paints now, with its centre on the screen.
QCoro::Task<Json> texts(qint64, Json) {
  Json out = Json::array();
  if (QWidget* window = ipoWindow()) {
    for (const test::PaintedText& t : test::paintedTextsOfTree(window)) {
      const QPoint at = window->mapToGlobal(t.rect.center().toPoint());
      out.push_back(Json{{"text", t.text.toStdString()}, {"x", at.x()}, {"y", at.y()}});
    }
  }
  co_return out;
}

// The newly listed table of the centre on top: its first row's symbol and cells.
QCoro::Task<Json> newListed(qint64, Json) {
  navigator::Navigator* nav = controller::globalNavigatorKey().currentState();
  if (nav == nullptr || nav->routes().empty() || nav->topRoute()->widget() == nullptr) co_return Json::object();
  module::ipo::IpoCenterPage* page = shown<module::ipo::IpoCenterPage>(nav->topRoute()->widget());
  if (page == nullptr || page->body() == nullptr || page->body()->centerWidget() == nullptr) co_return Json::object();
  auto* table = qobject_cast<module::ipo::NewListedWidget*>(page->body()->centerWidget()->tab(3));
  const auto& rows = page->body()->viewModel().store().rankList.value();
  if (table == nullptr || rows.empty()) {
    co_return Json{{"table", table != nullptr}, {"rows", rows.size()},
                   {"tab", page->body()->viewModel().store().tabIndex.value()}};
  }
  Json cells = Json::array();
  for (int column = 0; column < int(module::ipo::NewListedWidget::columns().size()); ++column) {
    cells.push_back(table->cellAt(0, column).text.toStdString());
  }
  const module::ipo::IPOCenterViewModel& model = page->body()->viewModel();
  co_return Json{{"symbol", rows.front().symbol.toStdString()},
                 {"cells", cells},
                 {"tab", model.store().tabIndex.value()},
                 {"observing", model.isObservingQuotes()}};
}

// A resize as the user's drag asks for it; the window keeps its limits.
QCoro::Task<Json> resize(qint64, Json size) {
  if (QWidget* window = ipoWindow()) window->resize(size.value("width", 0), size.value("height", 0));
  co_return Json(nullptr);
}

QCoro::Task<Json> fullScreen(qint64, Json) {
  if (QWidget* window = ipoWindow()) window->showFullScreen();
  co_return Json(nullptr);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  // What the window's code reads: the description without the settings the
  // main window handed over with it.
  if (argc >= 3) {
    if (std::optional<Json> description = json::parse(QByteArray(argv[2]))) {
      if (description->is_object()) description->erase(window::kHandOverKey);
      startArguments() = json::toQString(*description);
    }
  }
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("ipo_window_probe"), &probe);
    window::CommonMethodHandler::registerMethod(QStringLiteral("ipo_window_texts"), &texts);
    window::CommonMethodHandler::registerMethod(QStringLiteral("ipo_window_new_listed"), &newListed);
    window::CommonMethodHandler::registerMethod(QStringLiteral("ipo_window_resize"), &resize);
    window::CommonMethodHandler::registerMethod(QStringLiteral("ipo_window_full_screen"), &fullScreen);
  });
}
