#include "app/widgets/focus/typed_focus_node.h"

#include <QVariant>
#include <QWidget>

namespace qorvi::ui {

namespace {
constexpr char kTypeProperty[] = "qorviFocusType";
}

void TypedFocusNode::input(QWidget* widget) {
  if (widget) widget->setProperty(kTypeProperty, int(FocusType::input));
}

bool TypedFocusNode::isTyped(const QWidget* widget) { return widget && widget->property(kTypeProperty).isValid(); }

QString TypedFocusNode::describe(FocusType type) {
  Q_UNUSED(type);
  return QStringLiteral("TypedFocusNode{_type: FocusType.input}");
}

bool isGlobalSearchEnable(const QWidget* node) {
  // A custom input may hand the focus to an inner part of itself.
  for (const QWidget* w = node; w; w = w->parentWidget()) {
    if (TypedFocusNode::isTyped(w)) return false;
    if (w->isWindow()) break;
  }
  return true;
}

}  // namespace qorvi::ui
