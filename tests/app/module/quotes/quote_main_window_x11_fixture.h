// The real main window under Xvfb, signed in against the simulated broker
// with real-time quotes in every market as the demo users have them: where the
// quote pages' real-window tests start. A suite calls startSignedIn() from
// its SetUpTestSuite, with its own broker parts added before the sign-in.
#pragma once

#include "simulator/quote_rule_routes.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>

namespace qorvi::test {

class QuoteMainWindowX11Test : public testing::Test {
protected:
  static void startSignedIn(const std::function<void()>& beforeSignIn = {}) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (!started) return;
    static auto* rules = new sim::QuoteRuleBook(MainWindowApp::sim());  // lives as long as the simulator
    const sim::QuoteRuleBook::Levels realTime{QStringLiteral("LV2"), QStringLiteral("LV1"), QStringLiteral("LV1")};
    rules->setDefaultRule(sim::QuoteRuleBook::rule(realTime, realTime));
    if (beforeSignIn) beforeSignIn();
    started = MainWindowApp::signIn();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static void clickOn(const QWidget* widget, QPoint local, int times = 1) {
    ASSERT_TRUE(clickWidget(widget, local, times));
  }

  static inline bool started = false;
};

}  // namespace qorvi::test
