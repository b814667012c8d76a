// The hand cursor over a widget.
#pragma once

class QWidget;

namespace qorvi::ui {

// Puts the hand cursor on `widget` and returns it, for use inline where a
// widget is built.
QWidget* mouseCursor(QWidget* widget);

}  // namespace qorvi::ui
