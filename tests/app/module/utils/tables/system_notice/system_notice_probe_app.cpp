// The real application in a sub-window, with one more method of the group
// "common" ("system_notice_probe") through which the tests read the notice
// window: its text, title and frame, and where its button sits (window
// coordinates); {"action": "tap"} presses the button as a click would.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/utils/tables/system_notice/system_notice_page.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

using namespace qorvi;
using module::SystemNoticePage;

SystemNoticePage* page() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<SystemNoticePage*>()) return found;
  }
  return nullptr;
}

QString windowTitle(const QWidget* window) {
  const auto* label = window->findChild<const QLabel*>(QStringLiteral("subWindowTitle"));
  return label ? label->text() : QString();
}

bool titleIsPlainText(const QWidget* window) {
  const auto* label = window->findChild<const QLabel*>(QStringLiteral("subWindowTitle"));
  return label != nullptr && label->textFormat() == Qt::PlainText;
}

Json state() {
  SystemNoticePage* p = page();
  if (p == nullptr) return Json::object();
  const QWidget* window = p->window();
  const QWidget* button = p->button();
  const QPoint centre = button->mapTo(window, button->rect().center());
  return Json{{"content", p->textView()->text().toStdString()},
              {"title", windowTitle(window).toStdString()},
              {"plainTitle", titleIsPlainText(window)},
              {"width", window->width()},
              {"height", window->height()},
              {"fixed", window->minimumSize() == window->maximumSize()},
              {"button", {{"x", centre.x()}, {"y", centre.y()}}},
              {"id", std::to_string(window->winId())}};
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "tap") {
    if (SystemNoticePage* p = page()) {
      QWidget* button = p->button();
      const QPointF at = QRectF(button->rect()).center();
      QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
      QCoreApplication::sendEvent(button, &release);
    }
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("system_notice_probe"), &probe);
  });
}
