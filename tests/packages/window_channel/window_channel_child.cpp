// A sub-window stand-in for the window channel tests. What it does is chosen
// by the description it receives and by the calls it gets:
//   description {"readyDelayMs": n, "neverReady": bool}
//   calls {"cmd": "echo" | "from" | "sleep" | "wake" | "drop" | "fail" | "crash"
//          | "exit" | "callMain" | "callWindow" | "forgeCall" | "forgeEvent"
//          | "forgeReplies" | "deep" | "flood" | "deepReply" | "sendEvents" | "garbage"
//          | "oversize" | "record" | "visible" | "bigEcho", ...}
// Run with "hub_mode" instead, it is a hub with one child of its own and
// prints that child's process id (for the parent-death test).
#include "window_channel/frame.h"
#include "window_channel/window_endpoint.h"
#include "window_channel/window_hub.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace qorvi;
using namespace qorvi::wc;

namespace {

Json resultJson(const CallResult& r) {
  return Json{{"ok", r.ok()}, {"value", r.value}, {"error", callErrorName(r.error).toStdString()},
              {"message", r.message.toStdString()}};
}

// A value nested `depth` arrays deep, as a hostile window would encode it.
Payload nested(int depth) { return Payload(QByteArray(depth, '\x81') + '\xf6'); }

// An array of `count` empty arrays: one byte each on the wire, tens of bytes
// each once decoded.
Payload flood(qint64 count) {
  QByteArray bytes(9, '\0');
  bytes[0] = '\x9b';
  for (int i = 0; i < 8; ++i) bytes[8 - i] = static_cast<char>((count >> (8 * i)) & 0xff);
  bytes.append(QByteArray(count, '\x80'));
  return Payload(std::move(bytes));
}

FrameHeader rawHeader(FrameKind kind, qint64 seq, qint64 sender, qint64 target) {
  return FrameHeader{.kind = kind, .seq = seq, .sender = sender, .target = target};
}

void writeRaw(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) {
      return;
    }
    done += n;
  }
}

int runHub(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  WindowHub hub(QCoreApplication::applicationFilePath(), {QStringLiteral("multi_window")});
  const qint64 id = hub.createWindow(Json::object());
  QObject::connect(&hub, &WindowHub::windowReady, &app, [&hub, id](qint64 ready) {
    if (ready == id) {
      std::printf("pid %lld\n", static_cast<long long>(hub.processId(id)));
      std::fflush(stdout);
    }
  });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "hub_mode") == 0) {
    return runHub(argc, argv);
  }
  QCoreApplication app(argc, argv);
  // Kept before the endpoint consumes the variable: some commands write raw bytes.
  const int rawFd = qEnvironmentVariableIntValue(kWindowFdVariable);
  std::unique_ptr<WindowEndpoint> endpoint = WindowEndpoint::fromEnvironment();
  if (!endpoint || !endpoint->waitForDescription(10000)) {
    std::fprintf(stderr, "window_channel_child: no window channel\n");
    return 2;
  }
  WindowEndpoint& ep = *endpoint;
  const Json description = ep.description();

  Json controlOps = Json::array();
  Json events = Json::array();
  Json gone = Json::array();
  std::vector<Responder> sleeping;

  QObject::connect(&ep, &WindowEndpoint::hubGone, &app, [] { QCoreApplication::exit(3); });
  QObject::connect(&ep, &WindowEndpoint::windowGone, &app,
                   [&gone](qint64 id, const QString&) { gone.push_back(id); });
  QObject::connect(&ep, &WindowEndpoint::controlRequested, &app, [&](const Json& op) {
    controlOps.push_back(op);
    const std::string name = op.value("op", std::string());
    if (name == "show") {
      ep.reportVisibility(true);
    } else if (name == "hide") {
      ep.reportVisibility(false);
    } else if (name == "close") {
      // Straight out, like a window whose process ends: nothing after this is handled.
      ep.flush(1000);
      std::_Exit(0);
    }
  });
  ep.setEventHandler([&events](qint64 from, const Json& event) { events.push_back(Json{{"from", from}, {"data", event}}); });
  ep.setCallHandler([&](qint64 from, const Json& payload, Responder responder) {
    const std::string cmd = payload.value("cmd", std::string());
    if (cmd == "echo") {
      responder.reply(payload.value("value", Json()));
    } else if (cmd == "from") {
      responder.reply(from);
    } else if (cmd == "sleep") {
      sleeping.push_back(responder);
    } else if (cmd == "wake") {
      for (const Responder& sleeper : sleeping) {
        sleeper.reply(payload.value("value", Json()));
      }
      sleeping.clear();
      responder.reply(true);
    } else if (cmd == "drop") {
      // Dropped unanswered on purpose.
    } else if (cmd == "fail") {
      responder.fail(QStringLiteral("asked to fail"));
    } else if (cmd == "crash") {
      std::abort();
    } else if (cmd == "exit") {
      ep.flush(1000);
      std::_Exit(payload.value("code", 0));
    } else if (cmd == "callMain" || cmd == "callWindow") {
      const qint64 target = cmd == "callMain" ? 0 : payload.value("target", qint64(-1));
      ep.call(target, payload.value("payload", Json()),
              [responder](CallResult r) { responder.reply(resultJson(r)); }, payload.value("timeoutMs", 30000));
    } else if (cmd == "forgeCall") {
      // A call whose "from" lies; the hub must not believe it.
      writeRaw(rawFd, *encodeFrame(rawHeader(FrameKind::Call, 999999, payload.value("claim", qint64(0)), 0),
                                   Payload::encode(payload.value("payload", Json())).bytes()));
      responder.reply("sent");
    } else if (cmd == "forgeEvent") {
      writeRaw(rawFd, *encodeFrame(rawHeader(FrameKind::Event, 0, payload.value("claim", qint64(0)),
                                             payload.value("target", qint64(0))),
                                   Payload::encode(payload.value("payload", Json())).bytes()));
      responder.reply("sent");
    } else if (cmd == "forgeReplies") {
      // Answers to calls this window was never asked; the hub must not take them.
      const QByteArray forged = Payload::encode(payload.value("value", Json())).bytes();
      for (qint64 seq = payload.value("from", qint64(1)); seq <= payload.value("to", qint64(0)); ++seq) {
        writeRaw(rawFd, *encodeFrame(rawHeader(FrameKind::Reply, seq, 0, 0), forged));
      }
      responder.reply("sent");
    } else if (cmd == "deep") {
      const std::string how = payload.value("how", std::string());
      const qint64 target = payload.value("target", qint64(0));
      const Payload deep = nested(payload.value("depth", 0));
      if (how == "call") {
        ep.call(target, deep, [responder](PayloadResult r) { responder.reply(resultJson(r.decode())); });
        return;
      }
      responder.reply(how == "broadcast" ? ep.broadcast(deep) : ep.sendEvent(target, deep));
    } else if (cmd == "flood") {
      const std::string how = payload.value("how", std::string());
      const qint64 target = payload.value("target", qint64(0));
      const Payload many = flood(payload.value("count", qint64(0)));
      if (how == "call") {
        ep.call(target, many, [responder](PayloadResult r) { responder.reply(resultJson(r.decode())); });
        return;
      }
      responder.reply(how == "broadcast" ? ep.broadcast(many) : ep.sendEvent(target, many));
    } else if (cmd == "deepReply") {
      responder.replyPayload(nested(payload.value("depth", 0)));
    } else if (cmd == "sendEvents") {
      const int n = payload.value("n", 0);
      for (int i = 0; i < n; ++i) {
        ep.sendEvent(payload.value("target", qint64(0)), Json{{"n", i}});
      }
      responder.reply(n);
    } else if (cmd == "broadcast") {
      ep.broadcast(payload.value("event", Json()));
      responder.reply(true);
    } else if (cmd == "garbage") {
      // A header of a protocol version nobody speaks.
      QByteArray bytes = encodeHeader(rawHeader(FrameKind::Event, 0, 0, 0), 5) + "{{{{{";
      bytes[4] = '\x09';
      writeRaw(rawFd, bytes);
    } else if (cmd == "oversize") {
      writeRaw(rawFd, encodeHeader(rawHeader(FrameKind::Event, 0, 0, 0), kMaxFramePayload + 1) + QByteArray(1024, 'x'));
    } else if (cmd == "record") {
      responder.reply(Json{{"id", ep.windowId()},
                           {"description", description},
                           {"ops", controlOps},
                           {"events", events},
                           {"gone", gone},
                           {"windows", [&] {
                              Json ids = Json::array();
                              for (qint64 id : ep.windowIds()) {
                                ids.push_back(id);
                              }
                              return ids;
                            }()}});
    } else if (cmd == "visible") {
      ep.reportVisibility(payload.value("value", false));
      responder.reply(true);
    } else if (cmd == "bigEcho") {
      responder.reply(std::string(payload.value("size", std::size_t(0)), 'b'));
    } else {
      responder.fail(QStringLiteral("unknown command"));
    }
  });

  if (!description.value("neverReady", false)) {
    const int delay = description.value("readyDelayMs", 0);
    QTimer::singleShot(delay, &ep, [&ep] { ep.markReady(); });
  }
  return app.exec();
}
