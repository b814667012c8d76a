// A simulated broker whose market-data APIs the quote service's adapters and
// whose broker APIs the broker clients (on a scripted device) reach: its
// deployment settings shared, its CA trusted, the quote service initialised
// (every market delayed) and the adapter table built.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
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
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
  }
  void TearDown() override {
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    HttpManager::shared().resetForTesting();
    QuoteService::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    sim::SimulatorFixture::TearDown();
  }

  core::rtest::ScriptedHeaderStep headerStep;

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
