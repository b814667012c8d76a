// The signed-in shell on an X server (the tests that use it run under Xvfb):
// the main window starts as the entry starts it, inside the test process
// over the launcher's view and against the simulated broker, with the
// desktop's hot keys; the fixture user signs in. Sub-windows are real
// `qorvi multi_window` children loading the suite's probe library. Keys and
// clicks are real presses through xdotool, on whichever window has the X
// input focus. Without an X server or xdotool every test skips itself.
#pragma once

#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/user_manager.h"
#include "hot_keys/hot_keys_manager.h"
#include "launcher/plugins/hot_keys_plugin.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {

class ShellX11Fixture : public testing::Test {
protected:
  struct Start {
    const char* program;
    const char* probeLibrary;
    // The main window's own browsers become real windows (the test must
    // have called test::prepareWebPages() before the application object).
    bool webPages = false;
    // Runs once the simulator is up, before the window starts: the routes
    // and books the suite needs.
    std::function<void(sim::Simulator&, sim::UserBook&)> broker;
  };

  // From the suite's SetUpTestSuite; later tests see started().
  static void startShell(const Start& start) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qorvi::test::haveXdotool()) return;
    QString error;
    const auto plugins = [&](host::PluginRegistry& registry) {
      launcher::HotKeysPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("HotKeysPlugin")));
      if (start.webPages) {
        launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
      }
      if (start.broker) start.broker(qorvi::test::MainWindowApp::sim(), qorvi::test::MainWindowApp::users());
    };
    if (!qorvi::test::MainWindowApp::start(qorvi::test::builtFile(QString::fromUtf8(start.program)),
                                           qorvi::test::builtFile(QString::fromUtf8(start.probeLibrary)), &error,
                                           plugins)) {
      ADD_FAILURE() << "main window not started: " << error.toStdString();
      return;
    }
    if (!qorvi::test::MainWindowApp::signIn()) {
      ADD_FAILURE() << "the fixture user did not sign in";
      return;
    }
    if (!qorvi::test::waitUntil([] { return hot_keys::HotKeysManager::instance().getHotKey(QStringLiteral("toNextTab")).has_value(); },
                                10000)) {
      ADD_FAILURE() << "the main window's hot keys were never set up";
      return;
    }
    _started = true;
  }
  static void stopShell() {
    if (_started) qorvi::test::MainWindowApp::closeSubWindows();
  }

  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(_started);
  }

  [[nodiscard]] static bool started() { return _started; }
  [[nodiscard]] static launcher::EngineView& view() { return qorvi::test::MainWindowApp::view(); }
  [[nodiscard]] static sim::Simulator& sim() { return qorvi::test::MainWindowApp::sim(); }
  [[nodiscard]] static QString mainWindowId() { return QString::number(view().window()->winId()); }

  // Raises the widget's window and clicks at `local`.
  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(qorvi::test::clickWidget(widget, local)); }
  // A real click on the side bar's tab of `key` ("market", "home", …).
  static void clickSideBar(const QString& key) {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(key));
    ASSERT_GE(index, 0) << key.toStdString();
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
  }

private:
  static inline bool _started = false;
};

}  // namespace qorvi::module::main::test
