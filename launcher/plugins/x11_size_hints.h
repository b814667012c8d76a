// A window's width : height ratio as its X11 size hints (WM_NORMAL_HINTS,
// minimum aspect = maximum aspect), so that a window manager keeps the
// proportions while the user drags. Qt rewrites the hints without an aspect
// whenever the frame's limits or geometry change, so the owner applies it
// again after each.
#pragma once

class QWidget;

namespace qorvi::launcher {

// Sets the aspect of `window` to `ratio` (width over height); 0 clears it.
// Does nothing off X11 or before the window has a native handle.
void applyX11AspectHint(QWidget* window, double ratio);

}  // namespace qorvi::launcher
