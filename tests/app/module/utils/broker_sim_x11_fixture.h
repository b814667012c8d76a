// A simulated broker for a test in a real window under Xvfb, driven through
// xdotool: skipped elsewhere or without the tool; a click lands where a user
// would put the pointer.
#pragma once

#include "broker_sim_fixture.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QWidget>

namespace qorvi::module::test {

class BrokerSimX11Fixture : public BrokerSimFixture {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    BrokerSimFixture::SetUp();
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    if (sim) BrokerSimFixture::TearDown();
  }
  // Raises the widget's window and clicks at `local`.
  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(qorvi::test::clickWidget(widget, local)); }
};

}  // namespace qorvi::module::test
