#include "launcher/main_window.h"

#include "launcher/engine_view.h"
#include "launcher/generated_plugin_registrant.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace qorvi::launcher {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainWindow"));
  if (windowFrameConfiguration() & kAppDrawnTitleBar) {
    setWindowFlag(Qt::FramelessWindowHint);
  }
  // The interface's own frame: the signed-out size, centred on the primary screen.
  QRect frame(QPoint(0, 0), kInitialSize);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    frame.moveCenter(screen->availableGeometry().center());
  }
  setGeometry(frame);

  auto* quit = new QAction(this);
  quit->setShortcut(QKeySequence::Quit);
  quit->setShortcutContext(Qt::ApplicationShortcut);
  connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
  addAction(quit);
}

void MainWindow::awakeFromNib() {
  if (_view != nullptr) {
    return;
  }
  // 1. The view controller and its engine.
  _view = new EngineView;
  // 2-4. Adopting the view must not change the window's frame.
  const QRect frame = geometry();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  setGeometry(frame);
  // 5. The main window's plug-ins, then 6-7. the sub-window hooks.
  RegisterGeneratedPlugins(_view->registry());
  installSubWindowHooks();
  // The engine runs App with an empty argument list once set-up is complete.
  _view->startEngine({});
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides: the process, its engines and the browser keep running.
  hide();
  event->ignore();
}

}  // namespace qorvi::launcher
