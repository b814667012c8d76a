#include "app/main.h"

#include "app/app_main.h"
#include "app/core/engine_host.h"
#include "app/core/window/sub_window_entry.h"
#include "app/core/window/window_manager.h"
#include "app/core/window_frame.h"
#include "json/json.h"

#include <QLayout>
#include <QTimer>

namespace qorvi {

namespace {

// The main window's start-up: the root component, then, once its first frame
// is ready, the signed-out size and the window shown.
void startMainWindow() {
  window::setupMainWindow();
  QWidget* view = core::EngineHost::instance().view();
  auto* root = new AppMain(view);
  if (view->layout() != nullptr) {
    view->layout()->addWidget(root);
  }
  root->ensurePolished();
  // The frame is ready once the queued layout and polish events have run.
  QTimer::singleShot(0, root, [] {
    core::WindowFrame frame(core::EngineHost::instance().messenger());
    frame.applySignedOutSize();
    frame.setTitle(QString::fromUtf8(kMainWindowTitle));
    frame.show();
  });
}

}  // namespace

QString subWindowFlag(const QStringList& arguments) {
  const QString fallback = QStringLiteral("sub_window");
  if (arguments.size() < 3) {
    return fallback;
  }
  const auto description = json::parse(arguments.at(2).toUtf8());
  if (!description || !description->is_object()) {
    return fallback;
  }
  const auto type = description->find("type");
  if (type == description->end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
    return fallback;
  }
  return QString::fromStdString(type->get<std::string>());
}

void runSubWindow(const QStringList& arguments) {
  window::runSubWindow(arguments, subWindowFlag(arguments), core::EngineHost::instance().view());
}

void main(const QStringList& arguments) {
  if (!arguments.isEmpty() && arguments.first() == QLatin1String("multi_window")) {
    runSubWindow(arguments);
    return;
  }
  startMainWindow();
}

}  // namespace qorvi
