// The simulated broker with its market feed and broker book, the quote
// service connected to it with real-time quotes in every market: what the
// broker queue and the top brokers read and follow.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "simulator/broker_book.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include <QEvent>
#include <QWidget>

namespace qorvi::module::handicap::test {

class BrokerQueueSimFixture : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    SimulatorFixture::SetUp();
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    brokers = std::make_unique<sim::BrokerBook>(*sim, feed.get());
    quote::QuoteService::shared().resetForTesting();
    quote::CacheManager::shared().resetForTesting();
    QCoro::Task<void> starting = quote::QuoteService::initialize(quote::Env::dev);
    ASSERT_TRUE(qorvi::test::waitUntil([] {
      const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(quote::MarketType::hk);
      return ch && ch->state() == quote::ChannelConnectionState::connected;
    }));
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
        QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                        {quote::MarketType::us, quote::QuoteLevel::realtime},
                        {quote::MarketType::sh, quote::QuoteLevel::realtime}}));
  }

  void TearDown() override {
    quote::QuoteService::shared().resetForTesting();
    qorvi::test::drainEvents();
    brokers.reset();
    feed.reset();
    quote::CacheManager::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  // Whether the server holds a subscription of `code` for `symbol`.
  [[nodiscard]] bool serverHolds(int code, const QString& symbol) const {
    for (const QString& s : feed->subscriptionTexts(sim::Market::hk)) {
      if (s.startsWith(QString::number(code) + u' ') && s.contains(symbol, Qt::CaseInsensitive)) return true;
    }
    return false;
  }

  std::unique_ptr<sim::MarketFeed> feed;
  std::unique_ptr<sim::BrokerBook> brokers;
};

// Counts paint events of a widget.
class PaintCounter final : public QObject {
public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace qorvi::module::handicap::test
