// Timing a real sub-window's first frame from the main window of a bench
// (tests/support/main_window_app.h): the probe library the children load
// answers `probeMethod` of the group "common" with "firstFrameMs" (ms since
// the epoch, 0 before the first frame) and closes the window on
// {"action": "close"}.
#pragma once

#include "app/core/window/window_manager.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

namespace qorvi::bench {

inline Json probeWindow(const QString& probeMethod, qint64 child, Json data = Json::object()) {
  return window::wtest::await(window::WindowManager::instance().invokeMethod(
      window::WMethod{probeMethod, QStringLiteral("common"), std::move(data)}, child));
}

// Opens a window through `open`, answers the ms from the call to its first
// frame (negative when it never came), then closes it.
template <typename Open>
double timeToFirstFrame(const QString& probeMethod, Open open) {
  auto& manager = window::WindowManager::instance();
  const QList<qint64> before = manager.readySubWindowIds();
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  open();
  qint64 child = 0;
  qint64 frame = 0;
  test::waitUntil(
      [&] {
        if (child == 0) {
          for (qint64 id : manager.readySubWindowIds()) {
            if (!before.contains(id)) child = id;
          }
        }
        if (child != 0) frame = probeWindow(probeMethod, child).value("firstFrameMs", qint64{0});
        return frame != 0;
      },
      test::MainWindowApp::kStartTimeoutMs);
  if (child != 0) {
    probeWindow(probeMethod, child, Json{{"action", "close"}});
    test::waitUntil([&] { return !manager.readySubWindowIds().contains(child); }, test::MainWindowApp::kStartTimeoutMs);
  }
  return frame == 0 ? -1 : static_cast<double>(frame - start);
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace qorvi::bench
