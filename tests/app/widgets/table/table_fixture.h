// Shared set-up of the table tests: a window on a fake clock whose frames the
// test runs by hand, and a theme of the chosen kind.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

namespace qorvi::table::test {

inline std::unique_ptr<theme::AppTheme> makeTheme(bool dark) {
  theme::AppTheme::Options o;
  o.defaultThemeType = dark ? &theme::pcDarkTheme() : &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return std::make_unique<theme::AppTheme>(std::move(o));
}

class TableFixture {
public:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;

  frame::FrameClock& frames() { return frame::FrameClock::of(&window); }
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) time.advance(frames().interval());
  }
  void showWindow(QSize size) {
    window.resize(size);
    frames();
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowExposed(&window);
    runFrames(1);
  }
};

// A wheel turn over `target` by `dy` pixels (negative: down the content).
inline void wheel(QWidget* target, QPoint pos, int dy) {
  QWheelEvent e(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(0, dy), QPoint(0, dy), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &e);
}

}  // namespace qorvi::table::test
