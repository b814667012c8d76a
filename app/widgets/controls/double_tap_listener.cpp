#include "app/widgets/controls/double_tap_listener.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>

namespace qorvi::ui {

DoubleTapListener::DoubleTapListener(QWidget* child, std::function<void()> onDoubleTap, QWidget* parent,
                                     clock::Clock& clock)
    : QWidget(parent), _child(child), _onDoubleTap(std::move(onDoubleTap)), _clock(clock) {
  if (_child) {
    _child->setParent(this);
    _child->installEventFilter(this);
  }
}

QSize DoubleTapListener::sizeHint() const { return _child ? _child->sizeHint() : QSize(); }
QSize DoubleTapListener::minimumSizeHint() const { return _child ? _child->minimumSizeHint() : QSize(); }

void DoubleTapListener::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_child) _child->setGeometry(rect());
}

bool DoubleTapListener::eventFilter(QObject* watched, QEvent* event) {
  // The toolkit turns a quick second press into a double-click event: both are presses.
  if (watched == _child && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    press();
  }
  return QWidget::eventFilter(watched, event);
}

void DoubleTapListener::press() {
  ++_count;
  if (_count == 2 && _onDoubleTap) _onDoubleTap();
  _reset = _clock.singleShot(kResetAfter, [this] { _count = 0; });
}

DoubleTapTextField::DoubleTapTextField(QLineEdit* textField, QWidget* parent, clock::Clock& clock)
    : DoubleTapListener(textField, [this] { doubleTapped(); }, parent, clock), _field(textField), _clock(clock) {}

void DoubleTapTextField::doubleTapped() {
  const QString text = _field->text();
  if (text.isEmpty()) return;
  if (_field->cursorPosition() < text.size()) return;
  _select = _clock.singleShot(kSelectAfter, [field = QPointer<QLineEdit>(_field)] {
    if (field) field->setSelection(0, static_cast<int>(field->text().size()));
  });
}

}  // namespace qorvi::ui
