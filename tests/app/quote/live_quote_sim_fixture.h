// The simulated broker with its market feed, and the quote service connected
// to it over its three sockets with real-time quotes in every market: what a
// screen that subscribes live quotes reads and follows. `addPeers` adds the
// fixture's own simulator parts (a broker book) once the feed exists.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"
#include "support/paint_counter.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <memory>

namespace qorvi::quote::test {

class LiveQuoteSimFixture : public sim::SimulatorFixture {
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
    addPeers();
    QuoteService::shared().resetForTesting();
    CacheManager::shared().resetForTesting();
    QCoro::Task<void> starting = QuoteService::initialize(Env::dev);
    // Every socket: one that connects later re-subscribes every observer, and
    // the server's first snapshots would then overtake a test's own pushes.
    ASSERT_TRUE(qorvi::test::waitUntil([] {
      for (const MarketType market : {MarketType::hk, MarketType::sh, MarketType::us}) {
        const WebSocketChannel* ch = SocketManager::shared().channel(market);
        if (!ch || ch->state() != ChannelConnectionState::connected) return false;
      }
      return true;
    }));
    QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                                      {MarketType::us, QuoteLevel::realtime},
                                                                      {MarketType::sh, QuoteLevel::realtime}}));
  }

  void TearDown() override {
    QuoteService::shared().resetForTesting();
    qorvi::test::drainEvents();
    removePeers();
    feed.reset();
    CacheManager::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  virtual void addPeers() {}
  virtual void removePeers() {}

  // Whether the Hong Kong server holds a subscription of command `code` for
  // exactly `symbol` (any letter case); `code` 0: of any command.
  [[nodiscard]] bool serverHolds(const QString& symbol, int code = 0) const {
    for (const QString& text : feed->subscriptionTexts(sim::Market::hk)) {
      const qsizetype space = text.indexOf(u' ');
      if (space < 0 || (code != 0 && QStringView(text).left(space) != QString::number(code))) continue;
      const qsizetype end = text.indexOf(u' ', space + 1);
      const QStringView held = QStringView(text).mid(space + 1, end < 0 ? -1 : end - space - 1);
      if (held.compare(symbol, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }

  // A Hong Kong market time `minutesAhead` from now: newer than anything the
  // server sent before (the cache keeps the newest).
  static QString hkTimeAhead(int minutesAhead) {
    return qorvi::test::now().addSecs(8 * 3600 + 60 * minutesAhead).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }

  std::unique_ptr<sim::MarketFeed> feed;
};

using qorvi::test::PaintCounter;

}  // namespace qorvi::quote::test
