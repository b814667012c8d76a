// The main window: hidden until App shows it, hides instead of closing, and
// comes back on a re-open unless it is visible or minimised.
#include "launcher/app_delegate.h"
#include "launcher/engine_view.h"
#include "launcher/generated_plugin_registrant.h"
#include "launcher/main_window.h"

#include <QCloseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace qorvi::launcher;

class MainWindowTest : public testing::Test {
protected:
  void SetUp() override {
    // No App in these tests: the engine's entry fails quietly.
    qputenv("QORVI_APP_LIBRARY", "/nonexistent/libApp.so");
  }
};

TEST_F(MainWindowTest, AwakeKeepsTheInterfaceFrameAndStaysHidden) {
  MainWindow window;
  const QRect before = window.geometry();
  window.awakeFromNib();
  EXPECT_EQ(window.geometry(), before);
  EXPECT_EQ(window.size(), MainWindow::kInitialSize);
  EXPECT_FALSE(window.isVisible());
  ASSERT_NE(window.viewController(), nullptr);
  EXPECT_EQ(window.viewController()->registry().registeredKeys(), mainWindowPluginKeys());
}

TEST_F(MainWindowTest, CloseOnlyHides) {
  MainWindow window;
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_FALSE(window.isVisible());
  // A re-open brings the same window back.
  AppDelegate delegate;
  delegate.setMainWindow(&window);
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, ReopenLeavesVisibleAndMinimisedWindowsAlone) {
  AppDelegate delegate;
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));  // no window at all

  MainWindow window;
  delegate.setMainWindow(&window);
  window.show();
  const QRect frame = window.geometry();
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(true));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), frame);

  window.showMinimized();
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(true));
  EXPECT_TRUE(window.isMinimized());

  // A window of another class is left alone.
  QWidget other;
  delegate.setMainWindow(&other);
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
  EXPECT_FALSE(other.isVisible());
}

}  // namespace
