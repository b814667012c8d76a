#include "trade_page_shell_fixture.h"

#include <X11/Xlib.h>

namespace qorvi::module::main::test {

QString TradePageShellFixture::rootWindowId() {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return QString();
  const QString root = QString::number(DefaultRootWindow(display));
  XCloseDisplay(display);
  return root;
}

}  // namespace qorvi::module::main::test
