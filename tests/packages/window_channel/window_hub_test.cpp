// The hub against real child processes (window_channel_child).
#include "window_channel/frame.h"
#include "window_channel/payload.h"
#include "window_channel/window_hub.h"

#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QCoro/QCoroTask>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/types.h>

using namespace qorvi;
using namespace qorvi::wc;
using qorvi::test::waitUntil;

namespace {

// The stand-in sub-window, built beside this test.
QString childProgram() { return qorvi::test::builtFile(QStringLiteral(WINDOW_CHANNEL_CHILD)); }

// Gone for good: no such process, or a zombie nobody reaps (its parent died).
bool processGone(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

QByteArray procFile(qint64 pid, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowHubTest : public testing::Test {
protected:
  void SetUp() override { watch(hub); }

  void watch(WindowHub& h) {
    QObject::connect(&h, &WindowHub::windowReady, [this](qint64 id) { ready.insert(id); });
    QObject::connect(&h, &WindowHub::windowGone, [this](qint64 id, const QString& reason) {
      ++goneCount[id];
      goneReason[id] = reason;
    });
  }

  qint64 openReady(const Json& description = Json::object()) {
    const qint64 id = hub.createWindow(description);
    EXPECT_TRUE(waitUntil([&] { return ready.count(id) > 0; }, 10000)) << "window " << id << " never got ready";
    return id;
  }

  // Answers are collected into shared state: a late answer must not write to a dead frame.
  std::shared_ptr<std::optional<CallResult>> callLater(qint64 id, const Json& payload, int timeoutMs = 10000) {
    auto slot = std::make_shared<std::optional<CallResult>>();
    auto count = answers;
    hub.call(
        id, payload,
        [slot, count](CallResult r) {
          ++*count;
          *slot = std::move(r);
        },
        timeoutMs);
    return slot;
  }

  CallResult callSync(qint64 id, const Json& payload, int timeoutMs = 10000) {
    auto slot = callLater(id, payload, timeoutMs);
    if (!waitUntil([&] { return slot->has_value(); }, 15000)) {
      return CallResult::failure(CallError::Timeout, QStringLiteral("the test gave up"));
    }
    return **slot;
  }

  Json record(qint64 id) {
    const CallResult r = callSync(id, Json{{"cmd", "record"}});
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return r.value;
  }

  // The main window's own handlers: what reaches it is recorded, a call answered "taken".
  void recordMainWindow() {
    hub.setEventHandler([this](qint64 from, const Json& event) { mainEvents.emplace_back(from, event); });
    hub.setCallHandler([this](qint64 from, const Json&, Responder responder) {
      mainCalls.push_back(from);
      responder.reply("taken");
    });
  }

  WindowHub hub{childProgram(), {QStringLiteral("multi_window")}};
  std::vector<std::pair<qint64, Json>> mainEvents;
  std::vector<qint64> mainCalls;
  std::set<qint64> ready;
  std::map<qint64, int> goneCount;
  std::map<qint64, QString> goneReason;
  std::shared_ptr<int> answers = std::make_shared<int>(0);
};

TEST_F(WindowHubTest, IdsRiseFromOneAndAreNeverReused) {
  const qint64 a = hub.createWindow(Json::object());
  const qint64 b = hub.createWindow(Json::object());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{1, 2}));
  ASSERT_TRUE(waitUntil([&] { return ready.size() == 2; }, 10000));

  ASSERT_TRUE(hub.kill(a));
  EXPECT_FALSE(hub.isAlive(a));
  EXPECT_EQ(goneCount[a], 1);
  EXPECT_FALSE(hub.kill(a));

  const qint64 c = openReady();
  EXPECT_EQ(c, 3);
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{2, 3}));
  // Every child hears of the live windows.
  EXPECT_EQ(record(c)["windows"], Json({2, 3}));
  EXPECT_EQ(record(b)["windows"], Json({2, 3}));
}

TEST_F(WindowHubTest, TheDescriptionTravelsOverTheChannelOnly) {
  const std::string marker = "order-4711-private-description";
  const Json description{{"type", "order_detail"}, {"orderNo", marker}, {"price", NAN}};
  const qint64 id = openReady(description);
  const Json got = record(id);
  EXPECT_EQ(got["id"], id);
  EXPECT_EQ(got["description"], (Json{{"type", "order_detail"}, {"orderNo", marker}, {"price", nullptr}}));

  const qint64 pid = hub.processId(id);
  ASSERT_GT(pid, 0);
  const QByteArray cmdline = procFile(pid, "cmdline");
  EXPECT_EQ(cmdline.split('\0').mid(1, 2), (QByteArrayList{"multi_window", QByteArray::number(id)}));
  EXPECT_FALSE(cmdline.contains(marker.c_str()));
  const QByteArray environ = procFile(pid, "environ");
  EXPECT_FALSE(environ.isEmpty());
  EXPECT_FALSE(environ.contains(marker.c_str()));
}

TEST_F(WindowHubTest, EveryCallGetsExactlyOneAnswerOfTheRightKind) {
  const qint64 id = openReady();
  struct Case {
    const char* name;
    qint64 target;
    Json payload;
    int timeoutMs;
    CallError error;
    Json value;
  };
  const std::vector<Case> cases{
      {"echo", id, {{"cmd", "echo"}, {"value", {{"k", "中文"}, {"n", 1.5}}}}, 10000, CallError::None, {{"k", "中文"}, {"n", 1.5}}},
      {"handler fails", id, {{"cmd", "fail"}}, 10000, CallError::HandlerError, nullptr},
      {"handler drops the call", id, {{"cmd", "drop"}}, 10000, CallError::HandlerError, nullptr},
      {"no answer in time", id, {{"cmd", "sleep"}}, 150, CallError::Timeout, nullptr},
      {"unknown window", 99, {{"cmd", "echo"}}, 10000, CallError::NoSuchWindow, nullptr},
      {"main without a handler", kMainWindowId, {{"cmd", "echo"}}, 10000, CallError::HandlerError, nullptr},
      {"over the frame limit", id, {{"cmd", "echo"}, {"value", std::string(kMaxFramePayload, 'x')}}, 10000,
       CallError::TooLarge, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = *answers;
    auto slot = callLater(c.target, c.payload, c.timeoutMs);
    EXPECT_FALSE(slot->has_value()) << "answered inside the call";
    ASSERT_TRUE(waitUntil([&] { return slot->has_value(); }, 10000));
    EXPECT_EQ((*slot)->error, c.error) << (*slot)->message.toStdString();
    EXPECT_EQ((*slot)->value, c.value);
    EXPECT_EQ(*answers, before + 1);
  }
  EXPECT_EQ(callSync(id, Json{{"cmd", "fail"}}).message, QStringLiteral("asked to fail"));

  // The window is still fine after all of that; the coroutine form gives the same answers.
  EXPECT_EQ(QCoro::waitFor(hub.callAsync(id, Json{{"cmd", "echo"}, {"value", 7}})).value, 7);
  EXPECT_EQ(QCoro::waitFor(hub.callAsync(42, nullptr)).error, CallError::NoSuchWindow);

  // A call to the main window reaches this process's own handler.
  hub.setCallHandler([](qint64 from, const Json& payload, Responder responder) {
    responder.reply(Json{{"from", from}, {"got", payload}});
  });
  EXPECT_EQ(callSync(kMainWindowId, "self").value, (Json{{"from", 0}, {"got", "self"}}));
  const int settled = *answers;
  QCoreApplication::processEvents();
  EXPECT_EQ(*answers, settled);
}

TEST_F(WindowHubTest, LargeFramesCrossBothWays) {
  const qint64 id = openReady();
  // Several times what the socket buffers hold at once, so both sides queue.
  const std::string big(1024 * 1024, 'q');
  EXPECT_EQ(callSync(id, Json{{"cmd", "echo"}, {"value", big}}).value, big);
  EXPECT_EQ(callSync(id, Json{{"cmd", "bigEcho"}, {"size", 2 * 1024 * 1024}}).value.get_ref<const std::string&>().size(),
            2u * 1024 * 1024);
  EXPECT_TRUE(hub.isAlive(id));
}

TEST_F(WindowHubTest, TheHubStampsTheSenderWhateverTheChildClaims) {
  std::vector<std::pair<qint64, Json>> mainCalls;
  hub.setCallHandler([&](qint64 from, const Json& payload, Responder responder) {
    mainCalls.emplace_back(from, payload);
    responder.reply(Json{{"answeredFor", from}});
  });
  const qint64 a = openReady();
  const qint64 b = openReady();
  const qint64 c = openReady();

  // Child to main, honestly and with a forged sender: the main window's id,
  // another live window's, one nobody has.
  const CallResult viaChild = callSync(a, Json{{"cmd", "callMain"}, {"payload", "hello"}});
  EXPECT_EQ(viaChild.value["value"], (Json{{"answeredFor", a}}));
  EXPECT_TRUE(callSync(a, Json{{"cmd", "forgeCall"}, {"claim", 0}, {"payload", "forged"}}).ok());
  EXPECT_TRUE(callSync(c, Json{{"cmd", "forgeCall"}, {"claim", a}, {"payload", "as a"}}).ok());
  EXPECT_TRUE(callSync(c, Json{{"cmd", "forgeCall"}, {"claim", 4242}, {"payload", "as nobody"}}).ok());
  ASSERT_TRUE(waitUntil([&] { return mainCalls.size() == 4; }, 5000));
  EXPECT_EQ(mainCalls[0], std::make_pair(a, Json("hello")));
  EXPECT_EQ(mainCalls[1], std::make_pair(a, Json("forged")));
  EXPECT_EQ(mainCalls[2], std::make_pair(c, Json("as a")));
  EXPECT_EQ(mainCalls[3], std::make_pair(c, Json("as nobody")));

  // Child to child through the hub.
  EXPECT_EQ(callSync(a, Json{{"cmd", "callWindow"}, {"target", b}, {"payload", {{"cmd", "from"}}}}).value["value"], a);
  EXPECT_EQ(callSync(a, Json{{"cmd", "callWindow"}, {"target", a}, {"payload", {{"cmd", "from"}}}}).value["value"], a);
  EXPECT_TRUE(callSync(a, Json{{"cmd", "forgeEvent"}, {"target", b}, {"claim", 0}, {"payload", "lie"}}).ok());
  EXPECT_TRUE(callSync(c, Json{{"cmd", "forgeEvent"}, {"target", b}, {"claim", a}, {"payload", "lie as a"}}).ok());
  EXPECT_TRUE(callSync(c, Json{{"cmd", "forgeEvent"}, {"target", b}, {"claim", b}, {"payload", "lie as b"}}).ok());
  const Json events = record(b)["events"];
  EXPECT_EQ(events, Json::array({Json{{"from", a}, {"data", "lie"}}, Json{{"from", c}, {"data", "lie as a"}},
                                 Json{{"from", c}, {"data", "lie as b"}}}));
  EXPECT_EQ(callSync(a, Json{{"cmd", "callWindow"}, {"target", 77}, {"payload", nullptr}}).value["error"],
            "no_such_window");
}

TEST_F(WindowHubTest, OnlyTheWindowAskedMayAnswer) {
  const qint64 a = openReady();
  const qint64 b = openReady();
  const qint64 c = openReady();
  // Calls waiting on b: one of the main window's, one relayed for c.
  auto direct = callLater(b, Json{{"cmd", "sleep"}}, 0);
  auto relayed = callLater(c, Json{{"cmd", "callWindow"}, {"target", b}, {"payload", {{"cmd", "sleep"}}},
                                   {"timeoutMs", 0}});
  // Frames are handled in order: once these answer, both calls are with b.
  record(c);
  record(b);

  // a answers every sequence number the hub can have handed out by now.
  EXPECT_TRUE(callSync(a, Json{{"cmd", "forgeReplies"}, {"from", 1}, {"to", 1000}, {"value", "forged"}}).ok());
  EXPECT_FALSE(direct->has_value()) << (*direct)->value.dump();
  EXPECT_FALSE(relayed->has_value()) << (*relayed)->value.dump();

  EXPECT_TRUE(callSync(b, Json{{"cmd", "wake"}, {"value", "real"}}).ok());
  ASSERT_TRUE(waitUntil([&] { return direct->has_value() && relayed->has_value(); }, 5000));
  EXPECT_EQ((*direct)->value, "real");
  EXPECT_EQ((*relayed)->value["value"], "real");
  EXPECT_TRUE(hub.isAlive(a));
}

TEST_F(WindowHubTest, APayloadNestedTooDeepIsRefusedByItsReceiverAndTheHubLivesOn) {
  recordMainWindow();
  const qint64 a = openReady();
  const qint64 b = openReady();
  // About 200 KB of brackets: far past what a recursive walk survives.
  constexpr int kDepth = 200000;
  const std::vector<std::pair<const char*, qint64>> sends{{"broadcast", 0}, {"event", kMainWindowId}, {"event", b}};
  for (const auto& [how, target] : sends) {
    SCOPED_TRACE(std::string(how) + " to " + std::to_string(target));
    EXPECT_EQ(callSync(a, Json{{"cmd", "deep"}, {"how", how}, {"target", target}, {"depth", kDepth}}).value, true);
  }
  for (qint64 target : {kMainWindowId, b}) {
    SCOPED_TRACE("call to " + std::to_string(target));
    const CallResult r = callSync(a, Json{{"cmd", "deep"}, {"how", "call"}, {"target", target}, {"depth", kDepth}});
    EXPECT_EQ(r.value["error"], "bad_payload") << r.value.dump();
  }
  // An answer nested too deep is refused by its caller the same way.
  EXPECT_EQ(callSync(b, Json{{"cmd", "deepReply"}, {"depth", kDepth}}).error, CallError::BadPayload);
  EXPECT_EQ(callSync(b, Json{{"cmd", "deepReply"}, {"depth", kMaxPayloadDepth + 1}}).error, CallError::BadPayload);
  EXPECT_EQ(callSync(b, Json{{"cmd", "deepReply"}, {"depth", kMaxPayloadDepth}}).error, CallError::None);

  // Nobody took any of it; everybody carries on.
  EXPECT_TRUE(mainEvents.empty());
  EXPECT_TRUE(mainCalls.empty());
  EXPECT_TRUE(callSync(a, Json{{"cmd", "broadcast"}, {"event", "after"}}).ok());
  ASSERT_TRUE(waitUntil([&] { return !mainEvents.empty(); }, 5000));
  EXPECT_EQ(mainEvents, (std::vector<std::pair<qint64, Json>>{{a, "after"}}));
  EXPECT_EQ(record(b)["events"], Json::array({Json{{"from", a}, {"data", "after"}}}));
  EXPECT_EQ(callSync(a, Json{{"cmd", "callMain"}, {"payload", 1}}).value["value"], "taken");
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{a, b}));
  EXPECT_TRUE(goneCount.empty());
}

// Peak resident memory of this process, in KiB.
long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One frame of 16 M empty arrays is a few bytes each on the wire and tens of
// bytes each decoded: refused as a bad payload once it passes the value cap,
// without the receiver ever building it; the sender's call fails as for any
// bad payload and everyone carries on.
TEST_F(WindowHubTest, APayloadOfTooManyValuesIsRefusedWithoutBuildingIt) {
  recordMainWindow();
  const qint64 a = openReady();
  const qint64 b = openReady();
  const qint64 count = kMaxFramePayload - 9;
  const long before = peakResidentKiB();
  const CallResult r = callSync(a, Json{{"cmd", "flood"}, {"how", "call"}, {"target", kMainWindowId}, {"count", count}},
                                60000);
  EXPECT_EQ(r.value["error"], "bad_payload") << r.value.dump();
  EXPECT_EQ(callSync(a, Json{{"cmd", "flood"}, {"how", "event"}, {"target", kMainWindowId}, {"count", count}}).value,
            true);
  // The frame itself is 16 MiB and passes through a few buffers; the values
  // it stands for would be a gigabyte.
  EXPECT_LT(peakResidentKiB() - before, 100 * 1024);
  // Into another window: refused there the same way.
  const CallResult toB = callSync(a, Json{{"cmd", "flood"}, {"how", "call"}, {"target", b}, {"count", count}}, 60000);
  EXPECT_EQ(toB.value["error"], "bad_payload") << toB.value.dump();
  // Exactly at the cap still decodes.
  const CallResult atCap = callSync(
      a, Json{{"cmd", "flood"}, {"how", "call"}, {"target", kMainWindowId}, {"count", qint64(kMaxPayloadValues) - 1}},
      60000);
  EXPECT_TRUE(atCap.value["ok"].get<bool>()) << atCap.value.dump();

  EXPECT_TRUE(mainEvents.empty());
  EXPECT_EQ(mainCalls, std::vector<qint64>{a});
  EXPECT_EQ(callSync(a, Json{{"cmd", "callMain"}, {"payload", 1}}).value["value"], "taken");
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{a, b}));
  EXPECT_TRUE(goneCount.empty());
}

TEST_F(WindowHubTest, WindowIdsAboveTwoToThe31CrossIntact) {
  const qint64 first = (qint64(1) << 33) + 5;
  hub.raiseNextId(first);
  hub.raiseNextId(7);  // never lowers them
  const qint64 a = openReady();
  const qint64 b = openReady();
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, first + 1);
  const Json atA = record(a);
  EXPECT_EQ(atA["id"], a);
  EXPECT_EQ(atA["windows"], Json({a, b}));
  // The sender the hub stamps, from child to child and to the main window.
  EXPECT_EQ(callSync(a, Json{{"cmd", "callWindow"}, {"target", b}, {"payload", {{"cmd", "from"}}}}).value["value"], a);
  std::vector<qint64> senders;
  hub.setEventHandler([&](qint64 from, const Json&) { senders.push_back(from); });
  EXPECT_TRUE(callSync(b, Json{{"cmd", "sendEvents"}, {"n", 1}}).ok());
  EXPECT_EQ(senders, std::vector<qint64>{b});
  ASSERT_TRUE(hub.kill(a));
  EXPECT_EQ(goneCount[a], 1);
  EXPECT_EQ(record(b)["gone"], Json({a}));
}

TEST_F(WindowHubTest, OperationsWaitingForAWindowThatIsNotReadyAreBounded) {
  const qint64 id = hub.createWindow(Json{{"neverReady", true}});
  for (std::size_t i = 0; i < kMaxHeldOperations; ++i) {
    ASSERT_TRUE(hub.setTitle(id, QString::number(i))) << i;
  }
  EXPECT_FALSE(hub.show(id));
  EXPECT_FALSE(hub.control(id, Json{{"op", "setResizable"}}));
  EXPECT_TRUE(hub.isAlive(id));
}

TEST_F(WindowHubTest, FramesFromOneSenderArriveInOrder) {
  std::vector<std::pair<qint64, Json>> events;
  hub.setEventHandler([&](qint64 from, const Json& event) { events.emplace_back(from, event); });
  const qint64 a = openReady();
  const qint64 b = openReady();
  constexpr int kCount = 300;

  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(hub.sendEvent(a, Json{{"n", i}}));
  }
  const Json got = record(a)["events"];
  ASSERT_EQ(got.size(), size_t(kCount));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(got[i], (Json{{"from", 0}, {"data", {{"n", i}}}}));
  }

  // The answer comes after every event the child sent before it.
  EXPECT_EQ(callSync(a, Json{{"cmd", "sendEvents"}, {"n", kCount}}).value, kCount);
  ASSERT_EQ(events.size(), size_t(kCount));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(events[i], std::make_pair(a, Json{{"n", i}}));
  }

  // Child to child, relayed.
  EXPECT_TRUE(callSync(a, Json{{"cmd", "sendEvents"}, {"n", kCount}, {"target", b}}).ok());
  ASSERT_TRUE(waitUntil([&] { return record(b)["events"].size() == size_t(kCount); }, 5000));
  const Json relayed = record(b)["events"];
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(relayed[i], (Json{{"from", a}, {"data", {{"n", i}}}}));
  }

  // Broadcasts reach everybody but the sender; the main window's own only on request.
  events.clear();
  EXPECT_TRUE(callSync(b, Json{{"cmd", "broadcast"}, {"event", "from b"}}).ok());
  hub.broadcast("from main");
  hub.broadcast("from main, to me too", true);
  ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }, 5000));
  EXPECT_EQ(events[0], std::make_pair(b, Json("from b")));
  EXPECT_EQ(events[1], std::make_pair(kMainWindowId, Json("from main, to me too")));
  const Json atA = record(a)["events"];
  EXPECT_EQ(atA[kCount], (Json{{"from", b}, {"data", "from b"}}));
  EXPECT_EQ(atA[kCount + 1], (Json{{"from", 0}, {"data", "from main"}}));
  EXPECT_EQ(record(b)["events"].size(), size_t(kCount + 2));
}

TEST_F(WindowHubTest, AKilledChildFailsEveryCallOnItAndIsAnnouncedOnce) {
  const qint64 a = openReady();
  const qint64 b = openReady();
  const qint64 c = openReady();
  auto direct = callLater(a, Json{{"cmd", "sleep"}}, 0);
  auto relayed = callLater(b, Json{{"cmd", "callWindow"}, {"target", a}, {"payload", {{"cmd", "sleep"}}},
                                   {"timeoutMs", 0}});
  // b handles frames in order: once it answers this, its call to a is with the hub.
  record(b);
  record(a);

  ASSERT_EQ(::kill(static_cast<pid_t>(hub.processId(a)), SIGKILL), 0);
  ASSERT_TRUE(waitUntil([&] { return direct->has_value() && relayed->has_value(); }, 10000));
  EXPECT_EQ((*direct)->error, CallError::PeerGone);
  EXPECT_EQ((*relayed)->value["error"], "peer_gone");
  ASSERT_TRUE(waitUntil([&] { return goneCount[a] == 1; }, 5000));
  EXPECT_TRUE(goneReason[a].contains(QStringLiteral("killed"))) << goneReason[a].toStdString();

  const Json atC = record(c);
  EXPECT_EQ(atC["gone"], Json({a}));
  EXPECT_EQ(atC["windows"], Json({b, c}));
  EXPECT_EQ(callSync(a, Json{{"cmd", "echo"}}).error, CallError::NoSuchWindow);
  // Give a late duplicate every chance to show up.
  record(b);
  EXPECT_EQ(goneCount[a], 1);
  EXPECT_EQ(goneCount.size(), 1u);
}

TEST_F(WindowHubTest, EveryWayOfDyingIsAnnouncedOnceAndSparesTheOthers) {
  struct Case {
    Json command;
    QString reason;
  };
  const std::vector<Case> cases{
      {{{"cmd", "crash"}}, QStringLiteral("crashed (signal %1)").arg(SIGABRT)},
      {{{"cmd", "exit"}, {"code", 3}}, QStringLiteral("exited with code 3")},
      {{{"cmd", "garbage"}}, QStringLiteral("protocol error")},
      {{{"cmd", "oversize"}}, QStringLiteral("protocol error")},
  };
  const qint64 healthy = openReady();
  std::vector<qint64> ids;
  std::vector<qint64> pids;
  std::vector<std::shared_ptr<std::optional<CallResult>>> calls;
  for (size_t i = 0; i < cases.size(); ++i) {
    ids.push_back(openReady());
    pids.push_back(hub.processId(ids.back()));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    calls.push_back(callLater(ids[i], cases[i].command, 0));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].command.dump());
    ASSERT_TRUE(waitUntil([&] { return calls[i]->has_value() && goneCount[ids[i]] == 1; }, 10000));
    EXPECT_EQ((*calls[i])->error, CallError::PeerGone);
    EXPECT_TRUE(goneReason[ids[i]].startsWith(cases[i].reason)) << goneReason[ids[i]].toStdString();
    EXPECT_FALSE(hub.isAlive(ids[i]));
    EXPECT_TRUE(waitUntil([&] { return processGone(pids[i]); }, 5000));
  }
  EXPECT_EQ(callSync(healthy, Json{{"cmd", "echo"}, {"value", "still here"}}).value, "still here");
  EXPECT_EQ(record(healthy)["gone"].size(), cases.size());
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{healthy}));
}

TEST_F(WindowHubTest, ACallRacingACloseFailsAsPeerGone) {
  const qint64 id = openReady();
  auto before = callLater(id, Json{{"cmd", "echo"}, {"value", 1}});
  ASSERT_TRUE(hub.close(id));
  auto racing = callLater(id, Json{{"cmd", "echo"}, {"value", 2}}, 0);
  ASSERT_TRUE(waitUntil([&] { return goneCount[id] == 1 && racing->has_value(); }, 10000));
  EXPECT_EQ((*before)->value, 1) << (*before)->message.toStdString();
  EXPECT_EQ((*racing)->error, CallError::PeerGone);
  EXPECT_EQ(goneReason[id], QStringLiteral("exited with code 0"));
  EXPECT_EQ(callSync(id, nullptr).error, CallError::NoSuchWindow);
  EXPECT_FALSE(hub.show(id));
}

TEST_F(WindowHubTest, WindowOperationsWaitForReadyAndKeepTheirOrder) {
  std::vector<std::pair<qint64, bool>> visibility;
  std::vector<bool> anyVisible;
  QObject::connect(&hub, &WindowHub::visibilityChanged,
                   [&](qint64 id, bool visible) { visibility.emplace_back(id, visible); });
  QObject::connect(&hub, &WindowHub::anyVisibleChanged, [&](bool any) { anyVisible.push_back(any); });

  const qint64 id = hub.createWindow(Json{{"readyDelayMs", 200}});
  EXPECT_TRUE(hub.setTitle(id, QStringLiteral("自选股")));
  EXPECT_TRUE(hub.setFrame(id, QRect(10, 20, 300, 400)));
  EXPECT_TRUE(hub.center(id));
  EXPECT_TRUE(hub.control(id, Json{{"op", "setResizable"}, {"value", false}}));
  EXPECT_TRUE(hub.show(id));
  EXPECT_FALSE(hub.control(id, Json{{"noop", true}}));
  EXPECT_FALSE(hub.isReady(id));
  EXPECT_FALSE(hub.anyVisible());

  ASSERT_TRUE(waitUntil([&] { return hub.isReady(id); }, 10000));
  const Json ops = record(id)["ops"];
  EXPECT_EQ(ops, Json::parse(R"([{"op":"setTitle","title":"自选股"},
                                 {"op":"setFrame","x":10,"y":20,"width":300,"height":400},
                                 {"op":"center"},{"op":"setResizable","value":false},{"op":"show"}])"));

  // The child reported itself shown when it applied "show".
  ASSERT_TRUE(waitUntil([&] { return hub.anyVisible(); }, 5000));
  EXPECT_TRUE(hub.isVisible(id));
  hub.hideAll();
  ASSERT_TRUE(waitUntil([&] { return !hub.anyVisible(); }, 5000));
  hub.setMainVisible(true);
  EXPECT_TRUE(hub.anyVisible());
  hub.showAll();
  ASSERT_TRUE(waitUntil([&] { return hub.isVisible(id); }, 5000));
  hub.setMainVisible(false);
  EXPECT_TRUE(hub.anyVisible());
  ASSERT_TRUE(hub.kill(id));
  EXPECT_FALSE(hub.anyVisible());
  EXPECT_EQ(visibility, (std::vector<std::pair<qint64, bool>>{
                            {id, true}, {id, false}, {0, true}, {id, true}, {0, false}, {id, false}}));
  EXPECT_EQ(anyVisible, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowHubTest, ManyChildrenAnswerConcurrently) {
  std::vector<qint64> ids;
  for (int i = 0; i < 5; ++i) {
    ids.push_back(hub.createWindow(Json::object()));
  }
  std::vector<std::shared_ptr<std::optional<CallResult>>> calls;
  for (int round = 0; round < 20; ++round) {
    for (qint64 id : ids) {
      calls.push_back(callLater(id, Json{{"cmd", "echo"}, {"value", {id, round}}}));
    }
  }
  ASSERT_TRUE(waitUntil([&] { return *answers == int(calls.size()); }, 10000));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ((*calls[i])->value, Json({ids[i % ids.size()], int(i / ids.size())}));
  }
}

TEST_F(WindowHubTest, DestroyingTheHubEndsItsChildrenAndItsCalls) {
  auto local = std::make_unique<WindowHub>(childProgram(), QStringList{QStringLiteral("multi_window")});
  bool readyNow = false;
  const qint64 id = local->createWindow(Json::object());
  QObject::connect(local.get(), &WindowHub::windowReady, [&] { readyNow = true; });
  ASSERT_TRUE(waitUntil([&] { return readyNow; }, 10000));
  const qint64 pid = local->processId(id);
  std::optional<CallResult> pending;
  local->call(id, Json{{"cmd", "sleep"}}, [&](CallResult r) { pending = r; }, 0);
  local.reset();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->error, CallError::PeerGone);
  EXPECT_TRUE(processGone(pid));
}

TEST_F(WindowHubTest, ASpareBecomesTheNextWindowOfAnyKindAndAnotherIsStartedAfterIt) {
  hub.keepSpare(true);
  ASSERT_TRUE(waitUntil([&] { return hub.spareProcessId() != 0; }, 5000));
  const qint64 sparePid = hub.spareProcessId();
  // Waiting longer than a window waits for its description: a spare waits for good.
  QTest::qWait(200);
  EXPECT_FALSE(processGone(sparePid));
  EXPECT_TRUE(hub.windowIds().isEmpty());
  EXPECT_TRUE(goneCount.empty());

  const Json description{{"type", "settings"}, {"initialIndex", 2}};
  const qint64 id = openReady(description);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(hub.processId(id), sparePid);
  const Json got = record(id);
  EXPECT_EQ(got["id"], id);
  EXPECT_EQ(got["description"], description);
  EXPECT_EQ(got["windows"], Json({id}));
  // Started before its id existed: the id came with the description only.
  EXPECT_EQ(procFile(sparePid, "cmdline").split('\0').mid(1, 2), (QByteArrayList{"multi_window", ""}));

  // The next spare comes a little later, and the one after that takes the next window.
  ASSERT_TRUE(waitUntil([&] { return hub.spareProcessId() != 0; }, 10000));
  const qint64 nextPid = hub.spareProcessId();
  EXPECT_NE(nextPid, sparePid);
  EXPECT_EQ(hub.windowIds(), (QList<qint64>{id}));
  EXPECT_EQ(record(id)["windows"], Json({id}));
  const qint64 second = openReady(Json{{"type", "message_center"}});
  EXPECT_EQ(hub.processId(second), nextPid);
  EXPECT_EQ(record(second)["description"], (Json{{"type", "message_center"}}));

  // Turned off, the waiting spare goes and windows start as they always did.
  ASSERT_TRUE(waitUntil([&] { return hub.spareProcessId() != 0; }, 10000));
  const qint64 dropped = hub.spareProcessId();
  hub.keepSpare(false);
  EXPECT_EQ(hub.spareProcessId(), 0);
  EXPECT_TRUE(waitUntil([&] { return processGone(dropped); }, 5000));
  const qint64 third = openReady();
  EXPECT_NE(hub.processId(third), dropped);
  EXPECT_TRUE(goneCount.empty());
}

TEST_F(WindowHubTest, ASpareThatDiedUnusedIsNeverGivenAWindow) {
  hub.keepSpare(true);
  ASSERT_TRUE(waitUntil([&] { return hub.spareProcessId() != 0; }, 5000));
  const qint64 sparePid = hub.spareProcessId();
  ASSERT_TRUE(waitUntil([&] { return procFile(sparePid, "environ").contains(kWindowSpareVariable); }, 5000));
  ::kill(static_cast<pid_t>(sparePid), SIGKILL);
  ASSERT_TRUE(waitUntil([&] { return hub.spareProcessId() == 0; }, 5000));

  const qint64 id = openReady(Json{{"type", "settings"}});
  EXPECT_NE(hub.processId(id), sparePid);
  EXPECT_EQ(record(id)["description"], (Json{{"type", "settings"}}));
  // A spare's end is nobody's window gone.
  EXPECT_TRUE(goneCount.empty());
}

TEST_F(WindowHubTest, DestroyingTheHubEndsItsSpare) {
  auto local = std::make_unique<WindowHub>(childProgram(), QStringList{QStringLiteral("multi_window")});
  local->keepSpare(true);
  ASSERT_TRUE(waitUntil([&] { return local->spareProcessId() != 0; }, 5000));
  const qint64 pid = local->spareProcessId();
  local.reset();
  EXPECT_TRUE(waitUntil([&] { return processGone(pid); }, 5000));
}

TEST(WindowHubProcessTest, AChildThatCannotStartIsGoneOnce) {
  WindowHub hub(QStringLiteral("/nonexistent/qorvi-window"), {QStringLiteral("multi_window")});
  std::vector<std::pair<qint64, QString>> gone;
  QObject::connect(&hub, &WindowHub::windowGone,
                   [&](qint64 id, const QString& reason) { gone.emplace_back(id, reason); });
  std::optional<CallResult> result;
  const qint64 id = hub.createWindow(Json::object());
  EXPECT_EQ(id, 1);
  hub.call(id, nullptr, [&](CallResult r) { result = r; }, 0);
  EXPECT_TRUE(gone.empty()) << "reported before createWindow returned";
  ASSERT_TRUE(waitUntil([&] { return !gone.empty() && result; }, 5000));
  // Time for a second report to show up, were there one.
  QCoreApplication::processEvents();
  hub.createWindow(Json::object());
  ASSERT_TRUE(waitUntil([&] { return gone.size() == 2; }, 5000));
  EXPECT_EQ(gone[0].first, 1);
  EXPECT_EQ(gone[1].first, 2);
  EXPECT_TRUE(gone[0].second.startsWith(QStringLiteral("failed to start"))) << gone[0].second.toStdString();
  EXPECT_EQ(result->error, CallError::PeerGone);
  EXPECT_FALSE(hub.isAlive(id));
}

TEST(WindowHubProcessTest, ChildrenDieWithTheMainProcess) {
  QProcess hubProcess;
  hubProcess.setProgram(childProgram());
  hubProcess.setArguments({QStringLiteral("hub_mode")});
  hubProcess.start();
  ASSERT_TRUE(waitUntil([&] { return hubProcess.canReadLine(); }, 10000)) << "the hub never reported its child";
  const QByteArray line = hubProcess.readLine().trimmed();
  ASSERT_TRUE(line.startsWith("pid "));
  const qint64 childPid = line.mid(4).toLongLong();
  ASSERT_GT(childPid, 0);
  EXPECT_FALSE(processGone(childPid));

  ::kill(static_cast<pid_t>(hubProcess.processId()), SIGKILL);
  ASSERT_TRUE(hubProcess.waitForFinished(5000));
  EXPECT_TRUE(waitUntil([&] { return processGone(childPid); }, 5000));
}

}  // namespace
