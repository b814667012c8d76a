// The real application in a sub-window, with one more method of the group
// "common" ("function_probe"): the window that shows a broker page, its
// native id, title and size limits, and the page's address.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/utils/webview/desktop_web_view.h"

#include <QApplication>

namespace {

using namespace qorvi;

QCoro::Task<Json> probe(qint64, Json) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    auto* page = top->findChild<webview::DesktopWebView*>();
    if (page == nullptr) continue;
    co_return Json{{"winId", static_cast<qint64>(top->winId())},
                   {"title", top->windowTitle().toStdString()},
                   {"size", Json{top->width(), top->height()}},
                   {"minimum", Json{top->minimumWidth(), top->minimumHeight()}},
                   {"maximum", Json{top->maximumWidth(), top->maximumHeight()}},
                   {"url", page->url().value_or(QString()).toStdString()}};
  }
  co_return Json();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("function_probe"), &probe);
  });
}
