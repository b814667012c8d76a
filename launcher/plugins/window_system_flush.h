// Qt's GLib event loop writes the X connection's buffer only when X events
// come in or the loop is woken: a window raised, shown or moved from a
// socket's notifier (a window-channel frame, a page's answer) would wait in
// the buffer for the next X traffic, which on a quiet screen may never come,
// and a window asked to the front would stay behind. This writes it out each
// time the loop is about to wait.
#pragma once

namespace qorvi::launcher {

// For the calling thread's event loop; once per thread, nothing off X11.
void flushWindowSystemBeforeEachWait();

}  // namespace qorvi::launcher
