#include "launcher/sub_window.h"

#include "launcher/engine_view.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace qorvi::launcher {

SubWindow::SubWindow(QWidget* parent) : QWidget(parent), _view(new EngineView) {
  setObjectName(QStringLiteral("SubWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  // The engine's view has no size of its own: a window shown before App sized
  // it would shrink to its layout's 0 × 0 and never be mapped. Keep Qt's
  // default window size until App sets one.
  resize(size());
}

void SubWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Q_EMIT visibilityChanged(true);
}

void SubWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Q_EMIT visibilityChanged(false);
}

void SubWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  Q_EMIT closed();
}

}  // namespace qorvi::launcher
