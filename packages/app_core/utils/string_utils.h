// Text helpers shared by the house libraries and the application.
#pragma once

#include <QString>

namespace qorvi::app_core {

// Full-width forms to their narrow forms: U+FF01..U+FF5E become U+0021..U+007E,
// the ideographic space a space, U+2500 (box-drawing line) a "-"; every other
// code unit is kept. Text typed with a Chinese input method reads as ASCII.
[[nodiscard]] QString toSBC(const QString& text);

}  // namespace qorvi::app_core
