#include "app/widgets/focus/focus_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::ui {

FocusWidget::FocusWidget(QWidget* field, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (field) layout->addWidget(field);
  setField(field);
}

FocusWidget::~FocusWidget() {
  // The application-wide watch must never outlive this wrapper.
  if (_watching) qApp->removeEventFilter(this);
  if (_field) _field->removeEventFilter(this);
}

void FocusWidget::setField(QWidget* field) {
  if (_field) _field->removeEventFilter(this);
  _field = field;
  if (_field) _field->installEventFilter(this);
  refreshWatch();
}

QRect FocusWidget::fieldRect() const {
  if (!_field) return {};
  return QRect(_field->mapToGlobal(QPoint(0, 0)), _field->size());
}

void FocusWidget::refreshWatch() {
  const bool want = _field && _field->hasFocus();
  if (want == _watching) return;
  _watching = want;
  if (want) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

void FocusWidget::unfocus() {
  if (_field) _field->clearFocus();
  refreshWatch();
}

bool FocusWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // The field's focus flag is already current while its focus events are sent.
    refreshWatch();
    return false;
  }
  if (!_watching || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      // The rectangle is read now, so a field that moved or scrolled counts where it is.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!fieldRect().contains(mouse->globalPosition().toPoint())) unfocus();
      break;
    }
    case QEvent::MouseMove:
      if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) unfocus();
      break;
    default:
      break;
  }
  return false;  // the event goes on to its receiver
}

QSize FocusWidget::sizeHint() const { return _field ? _field->sizeHint() : QWidget::sizeHint(); }

QSize FocusWidget::minimumSizeHint() const { return _field ? _field->minimumSizeHint() : QWidget::minimumSizeHint(); }

}  // namespace qorvi::ui
