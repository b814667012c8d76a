// A simulated broker whose market-data APIs the quote service's adapters
// reach: its deployment settings shared, its CA trusted, the quote service
// initialised (every market delayed) and the adapter table built.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator_fixture.h"

namespace qorvi::quote::test {

class QuoteSimFixture : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    sim::SimulatorFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    QuoteService::shared().resetForTesting();
    QuoteService::shared().initialize(Env::dev);
    HttpManager::shared().init(Env::dev);
  }
  void TearDown() override {
    HttpManager::shared().resetForTesting();
    QuoteService::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    sim::SimulatorFixture::TearDown();
  }

  template <class T>
  static T wait(QCoro::Task<T> task) {
    return async::blockingWait(std::move(task));
  }

  // The JSON body of the only request to `path`.
  [[nodiscard]] Json onlyBody(const QString& path) const {
    const auto requests = sim->requests(path);
    EXPECT_EQ(requests.size(), 1) << path.toStdString();
    return requests.isEmpty() ? Json() : requests.first().json().value_or(Json());
  }

  void setLevels(QuoteLevel hk, QuoteLevel us, QuoteLevel sh) {
    QuoteService::shared().syncQuoteRightConf(
        QuoteRightConfig({}, {{MarketType::hk, hk}, {MarketType::us, us}, {MarketType::sh, sh}}));
  }
};

}  // namespace qorvi::quote::test
