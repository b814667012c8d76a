// The hover and press flags that the mouse wrappers hand to the code that
// draws their content.
#pragma once

#include <QString>

namespace qorvi::ui {

struct MouseState {
  bool isMouseOver = false;
  bool isMouseDown = false;

  // "isMouseDown: false - isMouseOver: true"
  [[nodiscard]] QString toString() const;

  friend bool operator==(const MouseState&, const MouseState&) = default;
};

}  // namespace qorvi::ui
