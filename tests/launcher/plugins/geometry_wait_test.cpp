#include "launcher/plugins/geometry_wait.h"

#include "plugin_fixture.h"
#include "plugin_host/method_codec.h"
#include "support/test_support.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using qorvi::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// A call's answer as the caller gets it.
struct CallAnswer {
  std::shared_ptr<std::optional<MethodReply>> reply = std::make_shared<std::optional<MethodReply>>();

  [[nodiscard]] qorvi::host::MethodResult result() const {
    return qorvi::host::MethodResult([slot = reply](std::optional<QByteArray> bytes) {
      *slot = qorvi::host::codec::decodeReply(bytes);
    });
  }
  [[nodiscard]] bool given() const { return reply->has_value(); }
};

class GeometryWaitTest : public ::testing::Test {
protected:
  GeometryWaitTest() {
    window.resize(400, 300);
    window.show();
    EXPECT_TRUE(waitUntil([&] { return window.windowHandle()->isExposed(); }));
    // Whatever the window system still had to say about the show is said.
    qorvi::test::drainEvents(10);
  }

  QWidget window;
};

TEST_F(GeometryWaitTest, AChangeIsAnsweredOnceTheWindowSystemReportsIt) {
  // Emitted as the window system reports the width.
  int reportedWidth = 0;
  QObject::connect(window.windowHandle(), &QWindow::widthChanged, &window, [&](int width) { reportedWidth = width; });
  GeometryWait wait(&window, 1h);
  CallAnswer answer;
  wait.apply(answer.result(), [&] { window.resize(640, 480); });
  EXPECT_FALSE(answer.given());
  EXPECT_TRUE(wait.waiting());
  ASSERT_TRUE(waitUntil([&] { return answer.given(); }));
  EXPECT_TRUE(answer.reply->value().isSuccess());
  EXPECT_EQ(reportedWidth, 640);
  EXPECT_FALSE(wait.waiting());
}

TEST_F(GeometryWaitTest, NothingToWaitForIsAnsweredAtOnce) {
  GeometryWait wait(&window, 1h);
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"no change", [] {}},
      {"the size it has", [&] { window.resize(window.size()); }},
      {"hidden, then resized", [&] {
         window.hide();
         window.resize(500, 350);
       }},
      {"hidden and moved", [&] { window.move(30, 40); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CallAnswer answer;
    wait.apply(answer.result(), c.change);
    ASSERT_TRUE(answer.given());
    EXPECT_TRUE(answer.reply->value().isSuccess());
  }
  EXPECT_EQ(window.size(), QSize(500, 350));
}

TEST_F(GeometryWaitTest, ShowIsAnsweredOnceTheWindowIsOnScreen) {
  window.hide();
  GeometryWait wait(&window, 1h);
  CallAnswer answer;
  wait.apply(answer.result(), [&] { window.show(); }, GeometryWait::Until::GeometryAndExposed);
  ASSERT_TRUE(waitUntil([&] { return answer.given(); }));
  EXPECT_TRUE(window.windowHandle()->isExposed());
}

TEST_F(GeometryWaitTest, AWindowSystemThatNeverConfirmsIsAnsweredAfterTheGuard) {
  // Not shown on screen: Qt resizes the widget and tells the window system nothing.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  GeometryWait wait(&window, 50ms);
  CallAnswer answer;
  wait.apply(answer.result(), [&] { window.resize(620, 410); });
  EXPECT_FALSE(answer.given());
  ASSERT_TRUE(waitUntil([&] { return answer.given(); }));
  EXPECT_TRUE(answer.reply->value().isSuccess());
}

TEST_F(GeometryWaitTest, ACallStillWaitingWhenTheWindowHidesIsAnswered) {
  GeometryWait wait(&window, 1h);
  CallAnswer answer;
  wait.apply(answer.result(), [&] { window.resize(700, 500); });
  window.hide();
  ASSERT_TRUE(waitUntil([&] { return answer.given(); }));
  EXPECT_TRUE(answer.reply->value().isSuccess());
}

}  // namespace
