// Repaints a widget and every widget inside it after each theme change.
// A window-wide update leaves out what an opaque widget covers (a scroll
// area's viewport fills its own ground), and everything inside it: such
// content repaints only through its own updates.
#pragma once

#include "state/watch.h"

class QWidget;

namespace qorvi::ui {

// The widgets inside `root` are those of the moment of the change, so a
// rebuilt child is repainted too.
state::WatchHandle repaintTreeOnThemeChange(QWidget* root);

}  // namespace qorvi::ui
