// The child's endpoint against a scripted hub on the other end of a socketpair.
#include "window_channel/frame.h"
#include "window_channel/window_endpoint.h"

#include "support/test_support.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qorvi;
using namespace qorvi::wc;
using qorvi::test::waitUntil;

namespace {

// The hub's side, spoken by hand.
class ScriptedHub {
public:
  ScriptedHub() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    _fd = fds[0];
    childFd = fds[1];
  }
  ~ScriptedHub() { closeNow(); }

  void send(const Json& frame) { writeAll(*encodeFrame(frame)); }
  void writeAll(const QByteArray& bytes) {
    ASSERT_EQ(::write(_fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
  }
  void closeNow() {
    if (_fd >= 0) {
      ::close(_fd);
      _fd = -1;
    }
  }
  // The next frame the endpoint wrote, running the loop meanwhile.
  std::optional<Json> read(int timeoutMs = 5000) {
    std::optional<Json> frame;
    waitUntil(
        [&] {
          frame = _reader.next();
          if (frame) {
            return true;
          }
          pollfd p{_fd, POLLIN, 0};
          if (::poll(&p, 1, 0) > 0) {
            char buf[4096];
            const ssize_t n = ::read(_fd, buf, sizeof buf);
            if (n > 0) {
              _reader.append(QByteArrayView(buf, n));
            }
          }
          return false;
        },
        timeoutMs);
    return frame;
  }

  int childFd = -1;

private:
  int _fd = -1;
  FrameReader _reader;
};

Json hello(qint64 id, Json description = Json::object()) {
  return Json{{"t", "hello"}, {"id", id}, {"description", std::move(description)}};
}

}  // namespace

TEST(WindowEndpointTest, HoldsCallsAndEventsUntilReadyThenDeliversInOrder) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.send(hello(7, Json{{"type", "settings"}}));
  hub.send(Json{{"t", "event"}, {"from", 0}, {"data", "first"}});
  hub.send(Json{{"t", "call"}, {"seq", 41}, {"from", 3}, {"data", "second"}});
  hub.send(Json{{"t", "event"}, {"from", 3}, {"data", "third"}});

  ASSERT_TRUE(endpoint.waitForDescription(5000));
  EXPECT_EQ(endpoint.windowId(), 7);
  EXPECT_EQ(endpoint.description(), (Json{{"type", "settings"}}));

  std::vector<std::pair<qint64, Json>> seen;
  endpoint.setEventHandler([&](qint64 from, const Json& event) { seen.emplace_back(from, event); });
  endpoint.setCallHandler([&](qint64 from, const Json& payload, Responder responder) {
    seen.emplace_back(from, payload);
    responder.reply(Json{{"echo", payload}});
  });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.empty()) << "delivered before ready";

  endpoint.markReady();
  EXPECT_EQ(hub.read(), (Json{{"t", "ready"}}));
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }, 5000));
  EXPECT_EQ(seen[0], std::make_pair(qint64(0), Json("first")));
  EXPECT_EQ(seen[1], std::make_pair(qint64(3), Json("second")));
  EXPECT_EQ(seen[2], std::make_pair(qint64(3), Json("third")));
  EXPECT_EQ(hub.read(), (Json{{"t", "reply"}, {"seq", 41}, {"value", Json{{"echo", "second"}}}}));
}

TEST(WindowEndpointTest, UnansweredOrUnhandledCallsAnswerHandlerError) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.send(hello(2));
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  endpoint.markReady();
  ASSERT_TRUE(hub.read());  // ready

  hub.send(Json{{"t", "call"}, {"seq", 1}, {"from", 0}, {"data", nullptr}});
  std::optional<Json> reply = hub.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["error"], "handler_error") << reply->dump();

  endpoint.setCallHandler([](qint64, const Json&, Responder responder) {
    responder.reply(1);
    responder.reply(2);  // ignored: one answer per call
  });
  hub.send(Json{{"t", "call"}, {"seq", 2}, {"from", 0}, {"data", nullptr}});
  reply = hub.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, (Json{{"t", "reply"}, {"seq", 2}, {"value", 1}}));

  endpoint.setCallHandler([](qint64, const Json&, Responder) {});

  hub.send(Json{{"t", "call"}, {"seq", 3}, {"from", 0}, {"data", nullptr}});
  reply = hub.read();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["seq"], 3);
  EXPECT_EQ((*reply)["error"], "handler_error");
}

TEST(WindowEndpointTest, CallsGetTheirOwnAnswersAndFailWhenTheHubGoes) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.send(hello(4));
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  int hubGone = 0;
  QObject::connect(&endpoint, &WindowEndpoint::hubGone, [&] { ++hubGone; });

  std::vector<CallResult> results(3);
  std::vector<int> answers(3, 0);
  for (int i = 0; i < 3; ++i) {
    endpoint.call(i, Json{{"n", i}}, [&, i](CallResult r) {
      results[i] = r;
      ++answers[i];
    });
  }
  std::vector<qint64> seqs;
  for (int i = 0; i < 3; ++i) {
    std::optional<Json> call = hub.read();
    ASSERT_TRUE(call);
    EXPECT_EQ((*call)["t"], "call");
    EXPECT_EQ((*call)["to"], i);
    EXPECT_EQ((*call)["data"], (Json{{"n", i}}));
    seqs.push_back((*call)["seq"].get<qint64>());
  }
  hub.send(Json{{"t", "reply"}, {"seq", seqs[1]}, {"error", "no_such_window"}, {"message", "no window 1"}});
  hub.send(Json{{"t", "reply"}, {"seq", seqs[0]}, {"value", "zero"}});
  hub.send(Json{{"t", "reply"}, {"seq", seqs[0]}, {"value", "again"}});  // stale: ignored
  ASSERT_TRUE(waitUntil([&] { return answers[0] && answers[1]; }, 5000));
  EXPECT_EQ(results[0].value, "zero");
  EXPECT_EQ(results[1].error, CallError::NoSuchWindow);

  hub.closeNow();
  ASSERT_TRUE(waitUntil([&] { return hubGone == 1; }, 5000));
  EXPECT_EQ(results[2].error, CallError::PeerGone);
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 1}));

  bool late = false;
  endpoint.call(0, nullptr, [&](CallResult r) { late = r.error == CallError::PeerGone; });
  EXPECT_FALSE(late) << "answered inside the call";
  EXPECT_TRUE(waitUntil([&] { return late; }, 5000));
  EXPECT_EQ(hubGone, 1);
}

TEST(WindowEndpointTest, ControlWindowListAndGoneFramesBecomeSignals) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.send(hello(5));
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  std::vector<Json> ops;
  std::vector<qint64> gone;
  QObject::connect(&endpoint, &WindowEndpoint::controlRequested, [&](const Json& op) { ops.push_back(op); });
  QObject::connect(&endpoint, &WindowEndpoint::windowGone, [&](qint64 id, const QString&) { gone.push_back(id); });
  hub.send(Json{{"t", "windows"}, {"ids", {3, 5, 8}}});
  hub.send(Json{{"t", "control"}, {"op", {{"op", "setTitle"}, {"title", "行情"}}}});
  hub.send(Json{{"t", "gone"}, {"id", 3}, {"reason", "exited"}});
  hub.send(Json{{"t", "something_newer"}});
  ASSERT_TRUE(waitUntil([&] { return !gone.empty(); }, 5000));
  EXPECT_EQ(endpoint.windowIds(), (QList<qint64>{3, 5, 8}));
  EXPECT_EQ(ops, (std::vector<Json>{{{"op", "setTitle"}, {"title", "行情"}}}));
  EXPECT_EQ(gone, (std::vector<qint64>{3}));
  EXPECT_TRUE(endpoint.isConnected());
}

TEST(WindowEndpointTest, ABrokenHubIsTreatedAsGone) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool describedFirst;
  };
  const QByteArray oversize = QByteArray("\x01\x00\x00\x01", 4);
  for (const Case& c : {Case{"not a description first", *encodeFrame(Json{{"t", "event"}}), false},
                        Case{"garbage", QByteArray("\0\0\0\3abc", 7), true},
                        Case{"oversize", oversize, true}}) {
    SCOPED_TRACE(c.name);
    ScriptedHub hub;
    WindowEndpoint endpoint(hub.childFd);
    QString reason;
    QObject::connect(&endpoint, &WindowEndpoint::hubGone, [&](const QString& r) { reason = r; });
    if (c.describedFirst) {
      hub.send(hello(1));
      ASSERT_TRUE(endpoint.waitForDescription(5000));
    }
    hub.writeAll(c.bytes);
    if (!c.describedFirst) {
      EXPECT_FALSE(endpoint.waitForDescription(5000));
    }
    ASSERT_TRUE(waitUntil([&] { return !reason.isEmpty(); }, 5000));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("protocol error"))) << reason.toStdString();
    EXPECT_FALSE(endpoint.isConnected());
  }
}

TEST(WindowEndpointTest, FromEnvironmentTakesOnlyAnInheritedSocket) {
  qunsetenv(kWindowFdVariable);
  EXPECT_EQ(WindowEndpoint::fromEnvironment(), nullptr);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  qputenv(kWindowFdVariable, QByteArray::number(pipeFds[0]));
  EXPECT_EQ(WindowEndpoint::fromEnvironment(), nullptr);
  EXPECT_FALSE(qEnvironmentVariableIsSet(kWindowFdVariable));
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);

  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  qputenv(kWindowFdVariable, QByteArray::number(fds[1]));
  std::unique_ptr<WindowEndpoint> endpoint = WindowEndpoint::fromEnvironment();
  ASSERT_NE(endpoint, nullptr);
  // Not passed on to whatever this process starts.
  EXPECT_FALSE(qEnvironmentVariableIsSet(kWindowFdVariable));
  EXPECT_TRUE(::fcntl(fds[1], F_GETFD) & FD_CLOEXEC);
  endpoint.reset();
  ::close(fds[0]);
}
