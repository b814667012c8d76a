// A button with a place in the keyboard order of its scope: a focus ring
// (the theme's focusRing style, inside a 1-px border in `secondary`) while it
// holds the focus, Tab order by `order`, and Enter or keypad Enter pressing it when it
// can be pressed. What dialog action rows are made of.
#pragma once

#include "app/widgets/focus/focus_traversal_widget.h"

#include <QWidget>

namespace qorvi::ui {

class FocusBorderWidget;
class Pressable;

class FocusableButton final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    qreal order = 0;
    bool autofocus = false;
  };

  // `button` is a widget that implements Pressable (PrimaryButton, QORVButton).
  template <class Button>
  FocusableButton(Button* button, Options options, QWidget* parent = nullptr)
      : FocusableButton(static_cast<QWidget*>(button), static_cast<Pressable*>(button), options, parent) {}

  [[nodiscard]] QWidget* button() const { return _button; }
  [[nodiscard]] FocusTraversalWidget* traversal() const { return _traversal; }
  [[nodiscard]] FocusBorderWidget* ring() const { return _ring; }
  [[nodiscard]] bool hasKeyboardFocus() const;

private:
  FocusableButton(QWidget* button, Pressable* pressable, Options options, QWidget* parent);

  QWidget* _button;
  Pressable* _pressable;
  FocusBorderWidget* _ring;
  FocusTraversalWidget* _traversal;
};

}  // namespace qorvi::ui
