#include "app_core/request/sse_reader.h"

#include "app_core/request/request.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace qorvi;
using namespace qorvi::app_core::request;

namespace {

TEST(SseReader, EveryCutOfTheStreamGivesTheSameEvents) {
  // CRLF and LF line ends, a 3-byte character, a comment, multi-line data.
  const QByteArray stream = QByteArrayLiteral(
                                ": hello\r\n"
                                "event: quote\r\n"
                                "data: 腾讯控股 700\r\n"
                                "id: 1\r\n"
                                "\r\n"
                                "data: line one\n"
                                "data: line two\n"
                                "\n"
                                "retry: 500\r"
                                "data: {\"p\":\"") +
                            QByteArray("\xE6\xB8\xAF") + QByteArrayLiteral("\"}\r\r");
  SseReader whole;
  std::vector<SseEvent> expected = whole.feed(stream);
  for (auto& e : whole.finish()) {
    expected.push_back(std::move(e));
  }
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(expected[0].event, QStringLiteral("quote"));
  EXPECT_EQ(expected[0].data, QStringLiteral("腾讯控股 700"));
  EXPECT_EQ(expected[0].id, QStringLiteral("1"));
  EXPECT_EQ(expected[1].event, QStringLiteral("message"));
  EXPECT_EQ(expected[1].data, QStringLiteral("line one\nline two"));
  EXPECT_EQ(expected[2].data, QStringLiteral("{\"p\":\"港\"}"));
  EXPECT_EQ(expected[2].retry, 500);

  for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
    SseReader reader;
    std::vector<SseEvent> events = reader.feed(QByteArrayView(stream).first(cut));
    for (auto& e : reader.feed(QByteArrayView(stream).sliced(cut))) {
      events.push_back(std::move(e));
    }
    for (auto& e : reader.finish()) {
      events.push_back(std::move(e));
    }
    EXPECT_EQ(events, expected) << "cut at " << cut;
  }
  // Byte by byte, too.
  SseReader bytewise;
  std::vector<SseEvent> events;
  for (char c : stream) {
    for (auto& e : bytewise.feed(QByteArrayView(&c, 1))) {
      events.push_back(std::move(e));
    }
  }
  for (auto& e : bytewise.finish()) {
    events.push_back(std::move(e));
  }
  EXPECT_EQ(events, expected);
}

// A plain-HTTP event source on loopback: sends the headers, then one chunk
// per entry of `chunks` at its delay (real time), and closes when asked.
class EventSource : public QObject {
public:
  struct Chunk {
    int delayMs;
    QByteArray bytes;
  };
  EventSource(std::vector<Chunk> chunks, bool closeAtEnd) : _chunks(std::move(chunks)), _close(closeAtEnd) {
    _server.listen(QHostAddress::LocalHost);
    connect(&_server, &QTcpServer::newConnection, this, [this] {
      _socket = _server.nextPendingConnection();
      connect(_socket, &QTcpSocket::readyRead, this, [this] {
        _request += _socket->readAll();
        if (_request.contains("\r\n\r\n") && !_started) {
          _started = true;
          _socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
          next(0);
        }
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort())); }
  bool disconnected() const { return !_socket || _socket->state() != QAbstractSocket::ConnectedState; }

private:
  void next(std::size_t i) {
    if (i == _chunks.size()) {
      if (_close) {
        _socket->disconnectFromHost();
      }
      return;
    }
    QTimer::singleShot(_chunks[i].delayMs, this, [this, i] {
      if (_socket) {
        _socket->write(_chunks[i].bytes);
        next(i + 1);
      }
    });
  }
  QTcpServer _server;
  QPointer<QTcpSocket> _socket;
  QByteArray _request;
  std::vector<Chunk> _chunks;
  bool _close;
  bool _started = false;
};

TEST(SseStream, ALiveStreamOutlastsTheReceiveTimeOut) {
  // One event every 400 ms for 2 s against a 500 ms receive time-out.
  std::vector<EventSource::Chunk> chunks;
  for (int i = 0; i < 5; ++i) {
    chunks.push_back({400, QByteArray("data: ") + QByteArray::number(i) + "\n\n"});
  }
  EventSource source(chunks, true);
  RequestConfig config{source.url()};
  config.receiveTimeoutMs = 500;
  Request request(config);
  auto reader = std::make_shared<SseReader>();
  auto events = std::make_shared<QStringList>();
  const HttpResult result = async::blockingWait(request.subscribeSSE(
      QStringLiteral("/events"), CancelToken::create(), [reader, events](QByteArray chunk) -> QCoro::Task<void> {
        for (const auto& e : reader->feed(chunk)) {
          events->append(e.data);
        }
        co_return;
      }));
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  EXPECT_EQ(*events, (QStringList{"0", "1", "2", "3", "4"}));
}

TEST(SseStream, SilenceEndsTheStreamAndCancelStopsIt) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  EventSource source({{0, "data: hi\n\n"}}, false);
  Request request(RequestConfig{source.url()});
  auto got = std::make_shared<int>(0);
  auto handler = [got](QByteArray) -> QCoro::Task<void> {
    ++*got;
    co_return;
  };
  bool done = false;
  HttpResult result;
  auto run = [&]() -> QCoro::Task<void> {
    result = co_await request.subscribeSSE(QStringLiteral("/events"), CancelToken::create(), handler);
    done = true;
  };
  auto task = run();
  ASSERT_TRUE(test::waitUntil([&] { return *got == 1; }));
  fake.advance(std::chrono::seconds(29));
  QCoreApplication::processEvents();
  EXPECT_FALSE(done);
  fake.advance(std::chrono::seconds(12));
  ASSERT_TRUE(test::waitUntil([&] { return done; }));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, QStringLiteral("超过时间未接收到信息"));
  EXPECT_EQ(fake.pendingTimers(), 0u);

  // Cancel: ends at once with the cancellation, and the watchdog goes.
  EventSource second({{0, "data: hi\n\n"}}, false);
  Request other(RequestConfig{second.url()});
  *got = 0;
  done = false;
  auto token = CancelToken::create();
  auto run2 = [&]() -> QCoro::Task<void> {
    result = co_await other.subscribeSSE(QStringLiteral("/events"), token, handler);
    done = true;
  };
  auto task2 = run2();
  ASSERT_TRUE(test::waitUntil([&] { return *got == 1; }));
  token.cancel(QStringLiteral("leaving"));
  ASSERT_TRUE(test::waitUntil([&] { return done; }));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpErrorKind::cancel);
  EXPECT_EQ(fake.pendingTimers(), 0u);
}

}  // namespace
