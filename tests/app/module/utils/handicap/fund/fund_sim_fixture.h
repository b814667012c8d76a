// The simulated broker the fund panels read: live quotes over TLS, and the
// trade calendar's broker requests sent without a header step (the simulator
// checks none), the calendar emptied around each test.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/base/trade_calendar.h"

#include "../../../../quote/live_quote_sim_fixture.h"

namespace qorvi::module::handicap::test {

class FundSimFixture : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    core::BrokerRequestHooks hooks;
    hooks.headerInterceptor = [](bool) { return app_core::request::InterceptorPtr(); };
    core::BrokerRequestHooks::install(hooks);
    TradeCalendar::clear();
  }
  void TearDown() override {
    core::BrokerRequestHooks::install({});
    TradeCalendar::clear();
    LiveQuoteSimFixture::TearDown();
  }
};

}  // namespace qorvi::module::handicap::test
