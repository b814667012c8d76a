#include "launcher/plugins/window_manager_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using qorvi::test::waitUntil;

namespace {

// The launcher's main window: closing it hides it.
class HidingWindow final : public QWidget {
protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    hide();
  }
};

class WindowManagerTest : public ::testing::Test {
protected:
  WindowManagerTest() : engine(new HidingWindow) {
    engine.window->resize(600, 400);
    engine.add<WindowManagerPlugin>("WindowManagerPlugin");
    engine.app.setMessageHandler(QStringLiteral("window_manager_events"),
                                 [this](const QByteArray& message, qorvi::host::BinaryMessenger::Reply reply) {
                                   auto call = qorvi::host::codec::decodeCall(message);
                                   if (call && call->method == u"onEvent") {
                                     events << QString::fromStdString(call->arguments.value("eventName", ""));
                                   }
                                   reply(qorvi::host::codec::encodeReply(MethodReply::success(nullptr)));
                                 });
  }

  MethodReply call(const char* method, json args = nullptr) {
    return engine.call(QStringLiteral("window_manager"), QString::fromLatin1(method), std::move(args));
  }

  QWidget& window() { return *engine.window; }

  Engine engine;
  QStringList events;
};

json size(double w, double h) { return json{{"width", w}, {"height", h}}; }

TEST_F(WindowManagerTest, SizeLimitsBoundAndReturnTheContentSize) {
  ASSERT_TRUE(call("setSize", size(640, 480)).isSuccess());
  EXPECT_EQ(call("getSize").value, size(640, 480));

  ASSERT_TRUE(call("setMinimumSize", size(500, 450)).isSuccess());
  call("setSize", size(300, 300));
  EXPECT_EQ(call("getSize").value, size(500, 450));

  // Fractional limits are logical pixels rounded to whole ones.
  ASSERT_TRUE(call("setMaximumSize", size(627, 1180.5)).isSuccess());
  call("setSize", size(2000, 2000));
  EXPECT_EQ(call("getSize").value, size(627, 1181));

  // A zero maximum lifts the limit.
  call("setMaximumSize", size(0, 0));
  call("setSize", size(2000, 1500));
  EXPECT_EQ(call("getSize").value, size(2000, 1500));
}

TEST_F(WindowManagerTest, NotResizablePinsTheSizeUntilAppChangesIt) {
  call("setMinimumSize", size(200, 100));
  ASSERT_TRUE(call("setResizable", json{{"isResizable", false}}).isSuccess());
  EXPECT_EQ(call("isResizable").value, false);
  EXPECT_EQ(window().minimumSize(), window().maximumSize());

  // App may still size the window itself.
  call("setSize", size(700, 500));
  EXPECT_EQ(call("getSize").value, size(700, 500));
  EXPECT_EQ(window().minimumSize(), QSize(700, 500));
  EXPECT_EQ(window().maximumSize(), QSize(700, 500));

  // Becoming resizable again brings back App's own limits.
  call("setResizable", json{{"isResizable", true}});
  EXPECT_EQ(window().minimumSize(), QSize(200, 100));
  EXPECT_EQ(window().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(WindowManagerTest, BoundsRoundTripAndPartialUpdates) {
  window().show();
  ASSERT_TRUE(call("setBounds", json{{"x", 40}, {"y", 30}, {"width", 500}, {"height", 350}}).isSuccess());
  EXPECT_EQ(call("getBounds").value, (json{{"x", 40.0}, {"y", 30.0}, {"width", 500.0}, {"height", 350.0}}));

  call("setBounds", json{{"width", 420}});
  EXPECT_EQ(call("getBounds").value, (json{{"x", 40.0}, {"y", 30.0}, {"width", 420.0}, {"height", 350.0}}));

  // setPosition moves without resizing, even when handed a size.
  call("setPosition", json{{"x", 5}, {"y", 6}, {"width", 100}});
  EXPECT_EQ(call("getBounds").value, (json{{"x", 5.0}, {"y", 6.0}, {"width", 420.0}, {"height", 350.0}}));
}

TEST_F(WindowManagerTest, CenterPutsTheFrameInTheMiddleOfTheAvailableArea) {
  window().show();
  call("setSize", size(400, 300));
  ASSERT_TRUE(call("center").isSuccess());
  const QPoint middle = window().screen()->availableGeometry().center();
  const QPoint centre = window().frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - middle.x()), 1);
  EXPECT_LE(std::abs(centre.y() - middle.y()), 1);
}

TEST_F(WindowManagerTest, BadArgumentsChangeNothing) {
  call("setBounds", json{{"x", 10}, {"y", 10}, {"width", 500}, {"height", 300}});
  window().setWindowTitle(QStringLiteral("qorvi"));
  const struct {
    const char* method;
    json args;
  } cases[] = {
      {"setSize", size(-1, 300)},
      {"setSize", size(0, 300)},
      {"setSize", json{{"width", "500"}, {"height", 300}}},
      {"setSize", json{{"width", 1e12}, {"height", 300}}},
      {"setSize", json::array({500, 300})},
      {"setSize", nullptr},
      {"setMinimumSize", json{{"width", 10}}},
      {"setMaximumSize", json{{"height", 10}}},
      {"setBounds", json{{"x", 20}, {"y", 1e12}}},
      {"setBounds", json{{"x", 20}, {"width", -5}}},
      {"setBounds", json::object()},
      {"setTitle", json{{"title", 5}}},
      {"setFullScreen", json::object()},
      {"setResizable", json{{"isResizable", "no"}}},
      {"setAlwaysOnTop", json{{"isAlwaysOnTop", 1}}},
      {"setOpacity", json{{"opacity", 2}}},
      {"startResizing", json{{"resizeEdge", "middle"}}},
      {"setTitleBarStyle", json{{"titleBarStyle", "fancy"}}},
  };
  for (const auto& c : cases) {
    const MethodReply reply = call(c.method, c.args);
    EXPECT_EQ(reply.kind, MethodReply::Kind::Error) << c.method << " " << c.args.dump();
    EXPECT_EQ(reply.code, QStringLiteral("bad_args")) << c.method << " " << c.args.dump();
  }
  EXPECT_EQ(call("getBounds").value, (json{{"x", 10.0}, {"y", 10.0}, {"width", 500.0}, {"height", 300.0}}));
  EXPECT_EQ(call("getTitle").value, "qorvi");
  EXPECT_TRUE(call("isResizable").value.get<bool>());
  EXPECT_FALSE(call("isFullScreen").value.get<bool>());
  EXPECT_EQ(call("noSuchMethod").kind, MethodReply::Kind::NotImplemented);
}

TEST_F(WindowManagerTest, StateChangesReachAppAsEvents) {
  call("show");
  ASSERT_TRUE(waitUntil([&] { return events.contains(QStringLiteral("show")); }));
  EXPECT_TRUE(call("isVisible").value.get<bool>());

  const struct {
    const char* method;
    json args;
    const char* event;
  } steps[] = {
      {"setSize", size(500, 320), "resize"},
      {"setPosition", json{{"x", 70}, {"y", 80}}, "move"},
      {"maximize", nullptr, "maximize"},
      {"unmaximize", nullptr, "unmaximize"},
      {"minimize", nullptr, "minimize"},
      {"restore", nullptr, "restore"},
      {"setFullScreen", json{{"isFullScreen", true}}, "enter-full-screen"},
      {"setFullScreen", json{{"isFullScreen", false}}, "leave-full-screen"},
      {"hide", nullptr, "hide"},
  };
  for (const auto& s : steps) {
    events.clear();
    ASSERT_TRUE(call(s.method, s.args).isSuccess()) << s.method;
    EXPECT_TRUE(waitUntil([&] { return events.contains(QLatin1String(s.event)); }, 3000))
        << s.method << " gave " << events.join(QLatin1Char(',')).toStdString();
  }
}

TEST_F(WindowManagerTest, MaximizeAndMinimizeAreReadBack) {
  window().show();
  call("maximize");
  EXPECT_TRUE(call("isMaximized").value.get<bool>());
  call("minimize");
  EXPECT_TRUE(call("isMinimized").value.get<bool>());
  call("restore");
  EXPECT_FALSE(call("isMinimized").value.get<bool>());
  call("unmaximize");
  EXPECT_FALSE(call("isMaximized").value.get<bool>());
}

TEST_F(WindowManagerTest, CloseIsReportedAndTheMainWindowOnlyHides) {
  call("show");
  events.clear();
  ASSERT_TRUE(call("close").isSuccess());
  EXPECT_EQ(events.value(0), QStringLiteral("close"));
  EXPECT_TRUE(events.contains(QStringLiteral("hide")));
  EXPECT_FALSE(call("isVisible").value.get<bool>());
}

TEST_F(WindowManagerTest, ChromeChangesKeepTheWindowShownWithoutSpuriousEvents) {
  call("show");
  events.clear();
  ASSERT_TRUE(call("setAlwaysOnTop", json{{"isAlwaysOnTop", true}}).isSuccess());
  ASSERT_TRUE(call("setAsFrameless").isSuccess());
  EXPECT_TRUE(call("isAlwaysOnTop").value.get<bool>());
  EXPECT_TRUE(window().windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(call("isVisible").value.get<bool>());
  EXPECT_FALSE(events.contains(QStringLiteral("hide"))) << events.join(QLatin1Char(',')).toStdString();
}

}  // namespace
