#include "app/widgets/button/focusable_button.h"

#include "app/widgets/button/pressable.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace qorvi::ui {

FocusableButton::FocusableButton(QWidget* button, Pressable* pressable, Options options, QWidget* parent)
    : QWidget(parent), _button(button), _pressable(pressable) {
  const theme::FocusRingStyle& ring = theme::AppTheme::of(parent).styles().focusRing;
  _ring = new FocusBorderWidget(button, ring.radius, ring.spacing);
  FocusTraversalWidget::Options focus;
  focus.autofocus = options.autofocus;
  focus.order = options.order;
  focus.keyHandler = [this](QWidget*, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return KeyEventResult::ignored;
    // A button that cannot be pressed lets Enter go on unhandled.
    if (!_pressable->canPress()) return KeyEventResult::ignored;
    _pressable->press();
    return KeyEventResult::handled;
  };
  _traversal = new FocusTraversalWidget(_ring, focus, [this](QWidget*, bool hasFocus) { _ring->setFocused(hasFocus); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_traversal);
}

bool FocusableButton::hasKeyboardFocus() const { return _traversal->nodeHasFocus(); }

}  // namespace qorvi::ui
