// App's window frame on a real window: the launcher's window-frame plug-in on
// an engine's top-level window, and App's typed client on that engine.
#pragma once

#include "app/core/window_frame.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/plugin_fixture.h"
#include "launcher/plugins/window_manager_plugin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace qorvi::test {

class FrameFixture : public ::testing::Test {
protected:
  FrameFixture() { engine.add<launcher::WindowManagerPlugin>("WindowManagerPlugin"); }

  QWidget& window() { return *engine.window; }

  // Shows the window through the frame, then follows what the window system
  // reports of its native window from there on.
  void showWindow() {
    ASSERT_TRUE(async::blockingWait(frame.show()).ok());
    followReports();
  }

  void followReports() {
    QWindow* native = window().windowHandle();
    ASSERT_NE(native, nullptr);
    reported = native->geometry();
    QObject::connect(native, &QWindow::xChanged, &window(), [this](int x) { reported.moveLeft(x); });
    QObject::connect(native, &QWindow::yChanged, &window(), [this](int y) { reported.moveTop(y); });
    QObject::connect(native, &QWindow::widthChanged, &window(), [this](int w) { reported.setWidth(w); });
    QObject::connect(native, &QWindow::heightChanged, &window(), [this](int h) { reported.setHeight(h); });
  }

  // How far the window's frame is from the middle of its screen's free area.
  QPoint offCentre() {
    const QScreen* screen = window().screen() != nullptr ? window().screen() : QGuiApplication::primaryScreen();
    return window().frameGeometry().center() - screen->availableGeometry().center();
  }

  launcher::test::Engine engine;
  core::WindowFrame frame{engine.app};
  // The native window's geometry as the window system last reported it.
  QRect reported;
};

}  // namespace qorvi::test
