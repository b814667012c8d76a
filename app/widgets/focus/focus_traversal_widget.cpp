#include "app/widgets/focus/focus_traversal_widget.h"

#include "app/widgets/focus/focus_scope_widget.h"
#include "frame/first_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::ui {

namespace {

bool isTabKey(const QKeyEvent* key, bool* forward) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
    *forward = false;
    return true;
  }
  if (key->key() == Qt::Key_Tab) {
    *forward = true;
    return true;
  }
  return false;
}

}  // namespace

FocusTraversalWidget::FocusTraversalWidget(QWidget* child, Options options, Update update, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _child(child), _update(std::move(update)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  attach(_options.focusNode);
  if (_update) _update(_child, false);
}

FocusTraversalWidget::~FocusTraversalWidget() { detach(); }

QWidget* FocusTraversalWidget::focusNode() const {
  return _node ? _node.data() : const_cast<FocusTraversalWidget*>(this);
}

void FocusTraversalWidget::setFocusNode(QWidget* node) {
  if (node == _node.data()) return;
  detach();
  attach(node);
  focusChanged();
}

void FocusTraversalWidget::attach(QWidget* node) {
  _node = node == this ? nullptr : node;
  if (_node) {
    setFocusPolicy(Qt::NoFocus);
    _node->installEventFilter(this);
  } else {
    setFocusPolicy(Qt::TabFocus);
  }
}

void FocusTraversalWidget::detach() {
  if (_node) _node->removeEventFilter(this);
}

bool FocusTraversalWidget::nodeHasFocus() const { return focusNode()->hasFocus(); }

void FocusTraversalWidget::requestFocus() { focusNode()->setFocus(Qt::TabFocusReason); }

bool FocusTraversalWidget::canTakeFocus() const {
  const QWidget* node = focusNode();
  return node->isEnabled() && node->isVisible();
}

QWidget* FocusTraversalWidget::scopeOf(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (qobject_cast<FocusScopeWidget*>(w)) return w;
    if (w->isWindow()) return w;
  }
  return widget ? widget->window() : nullptr;
}

QList<FocusTraversalWidget*> FocusTraversalWidget::traversalOrder(QWidget* scope) {
  QList<FocusTraversalWidget*> out;
  if (!scope) return out;
  for (FocusTraversalWidget* w : scope->findChildren<FocusTraversalWidget*>()) {
    if (scopeOf(w) == scope && !w->skipsTraversal() && w->canTakeFocus()) out.append(w);
  }
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
  return out;
}

bool FocusTraversalWidget::traverse(QWidget* scope, FocusTraversalWidget* from, bool forward) {
  const QList<FocusTraversalWidget*> order = traversalOrder(scope);
  if (order.isEmpty()) return false;
  const qsizetype n = order.size();
  const qsizetype at = from ? order.indexOf(from) : -1;
  qsizetype next;
  if (at < 0) {
    next = forward ? 0 : n - 1;
  } else {
    next = forward ? (at + 1) % n : (at - 1 + n) % n;
  }
  order[next]->requestFocus();
  return true;
}

bool FocusTraversalWidget::eventFilter(QObject* watched, QEvent* event) {
  if (_node && watched == _node && handleNodeEvent(event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool FocusTraversalWidget::event(QEvent* event) {
  // This wrapper as the node: its own events come here before QWidget's Tab handling.
  if (!_node && handleNodeEvent(event)) return true;
  return QWidget::event(event);
}

bool FocusTraversalWidget::handleNodeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // After the node has seen it, so its own look is current too.
      QMetaObject::invokeMethod(this, &FocusTraversalWidget::focusChanged, Qt::QueuedConnection);
      break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::KeyPress && _options.keyHandler &&
          _options.keyHandler(focusNode(), key) == KeyEventResult::handled) {
        key->accept();
        return true;
      }
      bool forward = true;
      if (isTabKey(key, &forward)) {
        if (event->type() == QEvent::ShortcutOverride) {
          // Keep Tab from becoming a shortcut of something else.
          key->accept();
          return true;
        }
        if (traverse(scopeOf(this), this, forward)) {
          key->accept();
          return true;
        }
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void FocusTraversalWidget::focusChanged() {
  const bool focus = nodeHasFocus();
  if (focus == _lastFocus) return;
  _lastFocus = focus;
  if (_update) _update(_child, focus);
}

void FocusTraversalWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_options.autofocus || _autofocusDone) return;
  _autofocusDone = true;
  // The toolkit gives a new window's focus to its first focusable widget on its
  // own; the autofocus control takes it from there once the window is drawn.
  frame::afterFirstFrame(this, [this] { requestFocus(); });
}

FocusTraversalWidget* addTraversalStop(QWidget* node, qreal order) {
  FocusTraversalWidget::Options o;
  o.focusNode = node;
  o.order = order;
  auto* stop = new FocusTraversalWidget(nullptr, o, {}, node);
  stop->hide();
  return stop;
}

QSize FocusTraversalWidget::sizeHint() const { return _child ? _child->sizeHint() : QWidget::sizeHint(); }

QSize FocusTraversalWidget::minimumSizeHint() const {
  return _child ? _child->minimumSizeHint() : QWidget::minimumSizeHint();
}

}  // namespace qorvi::ui
