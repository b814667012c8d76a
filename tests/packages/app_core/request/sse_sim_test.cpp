#include "app_core/request/network_engine.h"
#include "app_core/request/request.h"
#include "app_core/request/sse_reader.h"
#include "async/blocking_wait.h"
#include "simulator/simulator_fixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qorvi;
using namespace qorvi::app_core::request;
using qorvi::sim::HttpReply;
using qorvi::sim::StreamChunk;
using qorvi::sim::StreamEnd;

namespace {

class SseSimulatorTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
  }
  void TearDown() override {
    NetworkEngine::setTrustedCaCertificates({});
    SimulatorFixture::TearDown();
  }

  // Subscribes and collects the events' data until the stream ends.
  std::pair<HttpResult, QStringList> collect(Request& request, const QString& path) {
    auto reader = std::make_shared<SseReader>();
    auto events = std::make_shared<QStringList>();
    HttpResult result = async::blockingWait(request.subscribeSSE(
        path, CancelToken::create(), [reader, events](QByteArray chunk) -> QCoro::Task<void> {
          for (const auto& e : reader->feed(chunk)) {
            events->append(e.data);
          }
          co_return;
        }));
    for (const auto& e : reader->finish()) {
      events->append(e.data);
    }
    return {std::move(result), *events};
  }
};

TEST_F(SseSimulatorTest, TheSameStreamCutAnywhereGivesTheSameEvents) {
  const QByteArray bytes = QByteArrayLiteral("data: 港股通\r\n\r\nevent: tick\ndata: 1\n\ndata: 腾讯\r\n\r\n");
  Request request(RequestConfig{sim->baseUrl(sim::Service::grey)});
  QStringList expected;
  for (int cut = 0; cut <= bytes.size(); cut += 1) {
    sim->enqueue("/sse", HttpReply::eventStream(bytes, {cut}, 5));
    auto [result, events] = collect(request, QStringLiteral("/sse"));
    ASSERT_TRUE(result) << "cut " << cut << ": " << result.error().toString().toStdString();
    if (cut == 0) {
      expected = events;
      EXPECT_EQ(expected, (QStringList{"港股通", "1", "腾讯"}));
    }
    EXPECT_EQ(events, expected) << "cut " << cut;
  }
}

TEST_F(SseSimulatorTest, EventsSlowerThanTheReceiveTimeOutKeepTheStreamOpen) {
  // Scaled: one event every 400 ms for 2 s against a 500 ms receive time-out.
  QList<StreamChunk> chunks;
  for (int i = 0; i < 5; ++i) {
    chunks.append(StreamChunk{QByteArray("data: ") + QByteArray::number(i) + "\n\n", 400});
  }
  sim->enqueue("/sse", HttpReply::eventStream(chunks, StreamEnd::finish));
  RequestConfig config{sim->baseUrl(sim::Service::grey)};
  config.receiveTimeoutMs = 500;
  Request request(config);
  auto [result, events] = collect(request, QStringLiteral("/sse"));
  ASSERT_TRUE(result) << result.error().toString().toStdString();
  EXPECT_EQ(events, (QStringList{"0", "1", "2", "3", "4"}));
}

}  // namespace
