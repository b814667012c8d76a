// A button that can be pressed from the keyboard as well as by a click: the
// focus wrapper of a button (FocusableButton) calls press() on Enter.
#pragma once

namespace qorvi::ui {

class Pressable {
public:
  virtual ~Pressable() = default;
  // Runs the button's action under its own rules (disabled, throttle).
  virtual void press() = 0;
  // Whether a press now would be taken (enabled, not busy).
  [[nodiscard]] virtual bool canPress() const = 0;
};

}  // namespace qorvi::ui
