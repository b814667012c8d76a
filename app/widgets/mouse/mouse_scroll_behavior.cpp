#include "app/widgets/mouse/mouse_scroll_behavior.h"

#include "app/widgets/mouse/mouse_detector_scroll_bar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScroller>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

constexpr const char* kApplied = "qorviMouseScrollBehaviorApplied";

bool isTextEditor(const QAbstractScrollArea* area) {
  return qobject_cast<const QTextEdit*>(area) != nullptr || qobject_cast<const QPlainTextEdit*>(area) != nullptr;
}

// Dragging with the mouse scrolls; a press reaches the content at once.
void enableDragScrolling(QAbstractScrollArea* area) {
  QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
  QScroller* scroller = QScroller::scroller(area->viewport());
  QScrollerProperties properties = scroller->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
  properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
  properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
  scroller->setScrollerProperties(properties);
}

// The hover bar around the area, in the area's place in its parent's layout.
// An area placed by hand (no layout) keeps the platform's bar.
void wrapInHoverBar(QAbstractScrollArea* area) {
  QWidget* parent = area->parentWidget();
  QLayout* layout = parent != nullptr ? parent->layout() : nullptr;
  if (layout == nullptr || layout->indexOf(area) < 0) return;
  // The holder takes the area's place among its siblings' stacking too, so
  // a sibling laid over the area (a page's bottom bar) keeps the mouse.
  QWidget* above = nullptr;
  const QObjectList& siblings = parent->children();
  for (qsizetype i = siblings.indexOf(area) + 1; i < siblings.size() && above == nullptr; ++i) {
    auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
    if (sibling != nullptr && !sibling->isWindow()) above = sibling;
  }
  auto* holder = new QWidget(parent);
  if (above != nullptr) holder->stackUnder(above);
  holder->setSizePolicy(area->sizePolicy());
  delete layout->replaceWidget(area, holder);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new MouseDetectorScrollBar(area, holder);
  holderLayout->addWidget(bar);
  holder->show();
  bar->show();
  area->show();
}

}  // namespace

MouseScrollBehavior::MouseScrollBehavior(QWidget* shell) : QObject(shell), _shell(shell) {
  qApp->installEventFilter(this);
}

MouseScrollBehavior* MouseScrollBehavior::install(QWidget* shell) { return new MouseScrollBehavior(shell); }

bool MouseScrollBehavior::isVertical(const QAbstractScrollArea* area) {
  if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return false;
  if (const auto* list = qobject_cast<const QListView*>(area)) {
    return list->flow() == QListView::TopToBottom;
  }
  return true;
}

void MouseScrollBehavior::apply(QAbstractScrollArea* area) {
  if (area == nullptr || area->property(kApplied).toBool()) return;
  area->setProperty(kApplied, true);
  const QVariant optIn = area->property(kOptOut);
  if ((optIn.isValid() && !optIn.toBool()) || isTextEditor(area)) return;
  if (qobject_cast<QScrollArea*>(area) != nullptr) enableDragScrolling(area);
  if (isVertical(area) && qobject_cast<MouseDetectorScrollBar*>(area->parentWidget()) == nullptr) {
    wrapInHoverBar(area);
  }
}

bool MouseScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(watched)) {
      if (!area->property(kApplied).toBool() && _shell != nullptr && _shell->isAncestorOf(area)) {
        // Not inside the area's own show: wrapping moves it to a new parent.
        QMetaObject::invokeMethod(area, [area] { apply(area); }, Qt::QueuedConnection);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qorvi::ui
