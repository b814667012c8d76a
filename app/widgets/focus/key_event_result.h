// What a key handler of a focus wrapper did with a key event.
#pragma once

namespace qorvi::ui {

// handled: the event stops here. ignored: it goes on (Tab moves the focus,
// other keys reach the widget itself and then the enclosing screen).
enum class KeyEventResult { handled, ignored };

}  // namespace qorvi::ui
