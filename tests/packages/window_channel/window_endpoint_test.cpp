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

FrameHeader head(FrameKind kind, qint64 seq = 0, qint64 sender = 0, qint64 target = 0,
                 CallError code = CallError::None) {
  FrameHeader h;
  h.kind = kind;
  h.seq = seq;
  h.sender = sender;
  h.target = target;
  h.code = static_cast<quint8>(code);
  return h;
}

// The hub's side, spoken by hand.
class ScriptedHub {
public:
  ScriptedHub() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    _fd = fds[0];
    childFd = fds[1];
    ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) | O_NONBLOCK);
  }
  ~ScriptedHub() { closeNow(); }

  void send(const FrameHeader& h, const Json& payload = nullptr) { sendRaw(h, Payload::encode(payload).bytes()); }
  void sendRaw(const FrameHeader& h, const QByteArray& payload) { writeAll(*encodeFrame(h, payload)); }
  void hello(qint64 id, const Json& description = Json::object()) {
    send(head(FrameKind::Hello, 0, 0, id), description);
  }
  // Runs the loop while the socket is full, so the endpoint can read.
  void writeAll(const QByteArray& bytes) {
    qsizetype done = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
          const ssize_t n = ::write(_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
          done += n > 0 ? n : 0;
          return done == bytes.size();
        },
        10000));
  }
  void closeNow() {
    if (_fd >= 0) {
      ::close(_fd);
      _fd = -1;
    }
  }
  // The next frame the endpoint wrote, running the loop meanwhile.
  std::optional<Frame> read(int timeoutMs = 5000) {
    std::optional<Frame> frame;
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
  // The next reply: its sequence number and its answer, decoded.
  std::pair<qint64, CallResult> readReply() {
    std::optional<Frame> frame = read();
    EXPECT_TRUE(frame && frame->header.kind == FrameKind::Reply);
    if (!frame) {
      return {-1, CallResult::failure(CallError::Timeout, QStringLiteral("no reply"))};
    }
    const CallError error = callErrorFromCode(frame->header.code);
    if (error != CallError::None) {
      return {frame->header.seq, CallResult::failure(error, QString::fromUtf8(frame->payload))};
    }
    return {frame->header.seq, PayloadResult::success(Payload(frame->payload)).decode()};
  }

  int childFd = -1;

private:
  int _fd = -1;
  FrameReader _reader;
};

Payload nested(int depth) { return Payload(QByteArray(depth, '\x81') + '\xf6'); }

}  // namespace

TEST(WindowEndpointTest, HoldsCallsAndEventsUntilReadyThenDeliversInOrder) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(7, Json{{"type", "settings"}});
  hub.send(head(FrameKind::Event, 0, 0), "first");
  hub.send(head(FrameKind::Call, 41, 3), "second");
  hub.send(head(FrameKind::Event, 0, 3), "third");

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
  std::optional<Frame> ready = hub.read();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->header.kind, FrameKind::Ready);
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }, 5000));
  EXPECT_EQ(seen[0], std::make_pair(qint64(0), Json("first")));
  EXPECT_EQ(seen[1], std::make_pair(qint64(3), Json("second")));
  EXPECT_EQ(seen[2], std::make_pair(qint64(3), Json("third")));
  const auto [seq, answer] = hub.readReply();
  EXPECT_EQ(seq, 41);
  EXPECT_EQ(answer.value, (Json{{"echo", "second"}}));
}

TEST(WindowEndpointTest, UnansweredOrUnhandledCallsAnswerHandlerError) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(2);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  endpoint.markReady();
  ASSERT_TRUE(hub.read());  // ready

  hub.send(head(FrameKind::Call, 1));
  EXPECT_EQ(hub.readReply().second.error, CallError::HandlerError);

  endpoint.setCallHandler([](qint64, const Json&, Responder responder) {
    responder.reply(1);
    responder.reply(2);  // ignored: one answer per call
  });
  hub.send(head(FrameKind::Call, 2));
  const auto [seq, answer] = hub.readReply();
  EXPECT_EQ(seq, 2);
  EXPECT_EQ(answer.value, 1);

  endpoint.setCallHandler([](qint64, const Json&, Responder) {});
  hub.send(head(FrameKind::Call, 3));
  const auto [dropped, failure] = hub.readReply();
  EXPECT_EQ(dropped, 3);
  EXPECT_EQ(failure.error, CallError::HandlerError);
}

TEST(WindowEndpointTest, CallsGetTheirOwnAnswersAndFailWhenTheHubGoes) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(4);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  int hubGone = 0;
  QObject::connect(&endpoint, &WindowEndpoint::hubGone, [&] { ++hubGone; });

  std::vector<CallResult> results(3);
  std::vector<int> answers(3, 0);
  for (int i = 0; i < 3; ++i) {
    endpoint.call(i, Json{{"n", i}}, [&, i](CallResult r) {
      results[i] = r;
      ++answers[i];
    }, 1500 + i);
  }
  std::vector<qint64> seqs;
  for (int i = 0; i < 3; ++i) {
    std::optional<Frame> call = hub.read();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->header.kind, FrameKind::Call);
    EXPECT_EQ(call->header.target, i);
    EXPECT_EQ(call->header.timeoutMs, 1500u + i);
    EXPECT_EQ(Payload(call->payload).decode(), (Json{{"n", i}}));
    seqs.push_back(call->header.seq);
  }
  hub.sendRaw(head(FrameKind::Reply, seqs[1], 0, 0, CallError::NoSuchWindow), "no window 1");
  hub.send(head(FrameKind::Reply, seqs[0]), "zero");
  hub.send(head(FrameKind::Reply, seqs[0]), "again");  // stale: ignored
  ASSERT_TRUE(waitUntil([&] { return answers[0] && answers[1]; }, 5000));
  EXPECT_EQ(results[0].value, "zero");
  EXPECT_EQ(results[1].error, CallError::NoSuchWindow);
  EXPECT_EQ(results[1].message, QStringLiteral("no window 1"));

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
  hub.hello(5);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  std::vector<Json> ops;
  std::vector<std::pair<qint64, QString>> gone;
  QObject::connect(&endpoint, &WindowEndpoint::controlRequested, [&](const Json& op) { ops.push_back(op); });
  QObject::connect(&endpoint, &WindowEndpoint::windowGone,
                   [&](qint64 id, const QString& reason) { gone.emplace_back(id, reason); });
  hub.send(head(FrameKind::Windows), Json{3, 5, 8});
  hub.send(head(FrameKind::Control), Json{{"op", "setTitle"}, {"title", "行情"}});
  hub.sendRaw(head(FrameKind::Gone, 0, 0, 3), "exited");
  hub.sendRaw(head(static_cast<FrameKind>(200)), "something newer");
  ASSERT_TRUE(waitUntil([&] { return !gone.empty(); }, 5000));
  EXPECT_EQ(endpoint.windowIds(), (QList<qint64>{3, 5, 8}));
  EXPECT_EQ(ops, (std::vector<Json>{{{"op", "setTitle"}, {"title", "行情"}}}));
  EXPECT_EQ(gone, (std::vector<std::pair<qint64, QString>>{{3, QStringLiteral("exited")}}));
  EXPECT_TRUE(endpoint.isConnected());
}

TEST(WindowEndpointTest, WindowIdsAboveTwoToThe31CrossIntact) {
  const qint64 self = qint64(1) << 40;
  const qint64 other = (qint64(1) << 35) + 3;
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(self);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  EXPECT_EQ(endpoint.windowId(), self);
  qint64 caller = 0;
  endpoint.setCallHandler([&](qint64 from, const Json&, Responder responder) {
    caller = from;
    responder.reply(from);
  });
  endpoint.markReady();
  ASSERT_TRUE(hub.read());  // ready
  hub.send(head(FrameKind::Windows), Json{other, self});
  hub.send(head(FrameKind::Call, 9, other), nullptr);
  EXPECT_EQ(hub.readReply().second.value, other);
  EXPECT_EQ(caller, other);
  EXPECT_EQ(endpoint.windowIds(), (QList<qint64>{other, self}));
  endpoint.sendEvent(other, "to the other");
  std::optional<Frame> event = hub.read();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->header.target, other);
}

TEST(WindowEndpointTest, APayloadNestedTooDeepIsRefusedAndTheNextOneServed) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(6);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  std::vector<Json> events;
  int calls = 0;
  endpoint.setEventHandler([&](qint64, const Json& event) { events.push_back(event); });
  endpoint.setCallHandler([&](qint64, const Json&, Responder responder) {
    ++calls;
    responder.reply("served");
  });
  endpoint.markReady();
  ASSERT_TRUE(hub.read());  // ready

  const Payload deep = nested(200000);
  hub.sendRaw(head(FrameKind::Event, 0, 2), deep.bytes());
  hub.sendRaw(head(FrameKind::Call, 1, 2), deep.bytes());
  hub.sendRaw(head(FrameKind::Call, 2, 2), QByteArray("\xff\x00", 2));
  hub.send(head(FrameKind::Event, 0, 2), "fine");
  hub.send(head(FrameKind::Call, 3, 2), "fine");
  for (qint64 seq : {1, 2}) {
    const auto [answered, result] = hub.readReply();
    EXPECT_EQ(answered, seq);
    EXPECT_EQ(result.error, CallError::BadPayload) << result.message.toStdString();
  }
  const auto [seq, served] = hub.readReply();
  EXPECT_EQ(seq, 3);
  EXPECT_EQ(served.value, "served");
  EXPECT_EQ(events, std::vector<Json>{"fine"});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(endpoint.isConnected());
}

TEST(WindowEndpointTest, CallsWaitingForReadyAreBounded) {
  ScriptedHub hub;
  WindowEndpoint endpoint(hub.childFd);
  hub.hello(8);
  ASSERT_TRUE(endpoint.waitForDescription(5000));
  int served = 0;
  endpoint.setCallHandler([&](qint64, const Json&, Responder responder) {
    ++served;
    responder.reply(true);
  });
  QByteArray calls;
  for (qint64 seq = 1; seq <= qint64(kMaxHeldOperations) + 1; ++seq) {
    calls += *encodeFrame(head(FrameKind::Call, seq), Payload::encode(nullptr).bytes());
  }
  hub.writeAll(calls);
  // The one over the limit is refused at once, without waiting for ready.
  const auto [refused, result] = hub.readReply();
  EXPECT_EQ(refused, qint64(kMaxHeldOperations) + 1);
  EXPECT_EQ(result.error, CallError::HandlerError);
  endpoint.markReady();
  EXPECT_TRUE(waitUntil([&] { return served == int(kMaxHeldOperations); }, 10000));
}

TEST(WindowEndpointTest, ABrokenHubIsTreatedAsGone) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool describedFirst;
  };
  QByteArray otherVersion = encodeHeader(head(FrameKind::Event), 0);
  otherVersion[4] = 2;
  QByteArray deepHello = *encodeFrame(head(FrameKind::Hello, 0, 0, 1), nested(kMaxPayloadDepth + 1).bytes());
  for (const Case& c : {Case{"not a description first", *encodeFrame(head(FrameKind::Event)), false},
                        Case{"a description nested too deep", deepHello, false},
                        Case{"another protocol version", otherVersion, true},
                        Case{"oversize", encodeHeader(head(FrameKind::Event), kMaxFramePayload + 1), true}}) {
    SCOPED_TRACE(c.name);
    ScriptedHub hub;
    WindowEndpoint endpoint(hub.childFd);
    QString reason;
    QObject::connect(&endpoint, &WindowEndpoint::hubGone, [&](const QString& r) { reason = r; });
    if (c.describedFirst) {
      hub.hello(1);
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
