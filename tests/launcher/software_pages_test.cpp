// A page on a display without DRI (Xvfb here, remote desktops) composites
// with the raster engine, and shows: through software GL every repaint of its
// window was a composited frame of the whole window. No GL library is loaded
// for it.
#include "launcher/plugins/cef_initial.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QQuickWindow>
#include <QWebEngineView>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using qorvi::launcher::CefInitial;

// As the terminal's start does: the choice before the application object. The
// test environment turns the GPU off for every test; here the launcher must.
const bool kChosen = [] {
  qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qunsetenv("QT_QUICK_BACKEND");
  qunsetenv("QSG_RHI_BACKEND");
  qunsetenv("QT_XCB_GL_INTEGRATION");
  CefInitial::beforeApplication();
  return true;
}();

TEST(SoftwarePages, WithoutDriOnTheDisplayAPageCompositesWithTheRasterEngineAndShows) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X server";
  ASSERT_TRUE(kChosen);
  ASSERT_TRUE(CefInitial::softwareGlOnly()) << "Xvfb offers no DRI";
  EXPECT_TRUE(CefInitial::softwarePages());
  EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");
  EXPECT_TRUE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--disable-gpu"));
  EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "none");
  CefInitial::startRuntime();

  // Inside a window, as the terminal's pages are.
  QWidget window;
  window.resize(320, 200);
  auto& view = *new QWebEngineView(&window);
  view.resize(320, 200);
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.setHtml(QStringLiteral("<html><body style='margin:0;background:#2a9d8f'></body></html>"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QColor page(0x2a, 0x9d, 0x8f);
  QColor shown;
  for (int i = 0; i < 1500; ++i) {
    if (loaded) {
      const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
      shown = screen.pixelColor(screen.width() / 2, screen.height() / 2);
      if (shown == page) break;
    }
    QTest::qWait(20);
  }
  EXPECT_TRUE(loaded);
  EXPECT_EQ(shown.name().toStdString(), page.name().toStdString()) << "the page never showed";
  EXPECT_EQ(QQuickWindow::sceneGraphBackend().toStdString(), "software");
  // Nothing of GL was loaded for it: no driver, no shader compiler.
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_FALSE(mapped.contains("swrast_dri")) << "Mesa's software driver is mapped";
  EXPECT_FALSE(mapped.contains("libLLVM")) << "the shader compiler is mapped";
}

}  // namespace
