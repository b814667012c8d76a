#include "app/widgets/focus/focus_scope_widget.h"

#include "app/widgets/focus/focus_traversal_widget.h"
#include "frame/first_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace qorvi::ui {

FocusScopeWidget::FocusScopeWidget(QWidget* child, KeyHandler keyHandler, QWidget* parent)
    : QWidget(parent), _child(child), _keyHandler(std::move(keyHandler)) {
  // Reached by requestFocus only, never by Tab or a click.
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  frame::afterFirstFrame(this, [this] { requestFocus(); });
}

bool FocusScopeWidget::hasFocusInside() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused && (focused == this || isAncestorOf(focused));
}

void FocusScopeWidget::requestFocus() {
  if (hasFocusInside()) return;
  for (FocusTraversalWidget* w : findChildren<FocusTraversalWidget*>()) {
    // The autofocus control of this scope (not of a nested one) gets it.
    if (FocusTraversalWidget::scopeOf(w) != this || !w->canTakeFocus()) continue;
    if (w->autofocus()) {
      w->requestFocus();
      return;
    }
  }
  setFocus(Qt::OtherFocusReason);
}

bool FocusScopeWidget::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (_keyHandler) {
      QWidget* node = QApplication::focusWidget();
      if (_keyHandler(node ? node : this, key) == KeyEventResult::handled) {
        key->accept();
        return true;
      }
    }
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
      auto* from = qobject_cast<FocusTraversalWidget*>(QApplication::focusWidget());
      if (FocusTraversalWidget::traverse(this, from, forward)) {
        key->accept();
        return true;
      }
    }
    key->ignore();
    return false;
  }
  return QWidget::event(event);
}

QSize FocusScopeWidget::sizeHint() const { return _child ? _child->sizeHint() : QWidget::sizeHint(); }

QSize FocusScopeWidget::minimumSizeHint() const {
  return _child ? _child->minimumSizeHint() : QWidget::minimumSizeHint();
}

}  // namespace qorvi::ui
