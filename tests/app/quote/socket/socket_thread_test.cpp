// The market socket's reads run on a thread of their own: with the simulator
// on another thread, a burst is read while this thread is busy and handed
// over in one turn of its loop, in order; a channel gone meanwhile is never
// called.
#include "app/config/deployment_settings.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/fake_clock.h"
#include "json/json.h"
#include "simulator/feed_generator.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::quote {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using config::DeploymentSettings;
using S = ChannelConnectionState;

// Holds this thread without running its loop until `done` or 10 s.
bool holdUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    QThread::yieldCurrentThread();
  }
  return true;
}

class SocketThreadTest : public ::testing::Test {
protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    auto loaded = DeploymentSettings::fromJsonText(json::toBytes(simulator.simulator().localSettings()),
                                                   simulator.simulator().stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.simulator().caCertificate()});
    QuoteService::shared().resetForTesting();
    QuoteService::shared().initialize(Env::prod, ConnectHeaders{});
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
  }

  void TearDown() override {
    channel.reset();
    qorvi::test::drainEvents();
    QuoteService::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    DeploymentSettings::setShared(DeploymentSettings::defaults());
  }

  void connectChannel() {
    WebSocketChannel::Callbacks callbacks;
    callbacks.onMessage = [this](const QByteArray& frame) {
      frames.push_back(frame);
      if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++offThread;
    };
    channel = std::make_unique<WebSocketChannel>(getSocketUrl(Env::prod, MarketType::hk), callbacks,
                                                 WebSocketChannel::Services{&fake, nullptr, nullptr});
    channel->startConnect();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == S::connected; }));
    qorvi::test::drainEvents();
    frames.clear();
  }

  // `count` numbered frames from the simulator's thread.
  std::vector<QByteArray> burst(int from, int count) {
    std::vector<QByteArray> sent;
    for (int i = from; i < from + count; ++i) sent.push_back("frame " + QByteArray::number(i));
    simulator.run([&] {
      for (const QByteArray& f : sent) simulator.simulator().push(sim::Market::hk, sim::SocketFrame::bytes(f));
    });
    return sent;
  }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scopedClock{fake};
  sim::SimulatorThread simulator;
  std::unique_ptr<WebSocketChannel> channel;
  std::vector<QByteArray> frames;
  int offThread = 0;
};

TEST_F(SocketThreadTest, ABurstIsReadWhileThisThreadIsBusyAndComesInOneTurnInOrder) {
  connectChannel();
  const std::vector<QByteArray> sent = burst(0, 300);
  ASSERT_TRUE(holdUntil([&] { return channel->eventsWaiting() == sent.size(); })) << channel->eventsWaiting();
  EXPECT_TRUE(frames.empty());

  // One posted call hands over all of them.
  QCoreApplication::sendPostedEvents(channel.get());
  EXPECT_EQ(frames, sent);
  EXPECT_EQ(channel->eventsWaiting(), 0u);
  EXPECT_EQ(offThread, 0);

  // A channel destroyed with frames waiting is never called.
  const std::vector<QByteArray> late = burst(300, 50);
  ASSERT_TRUE(holdUntil([&] { return channel->eventsWaiting() == late.size(); }));
  channel.reset();
  qorvi::test::drainEvents(10);
  EXPECT_EQ(frames.size(), sent.size());
}

}  // namespace
}  // namespace qorvi::quote
