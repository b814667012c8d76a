#include "app/widgets/watchers/channel_reachbility_builder.h"

#include "app/quote/socket/quote_socket_fixture.h"
#include "app/quote/socket/web_socket_channel.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace qorvi::quote::test {
namespace {

using S = ChannelConnectionState;

class ChannelReachbilityBuilderTest : public QuoteSocketTest {};

TEST_F(ChannelReachbilityBuilderTest, OnlyItsOwnMarketsConnectedReportsCallBack) {
  int hk = 0;
  int us = 0;
  auto hkBuilder = std::make_unique<ui::ChannelReachbilityBuilder>(new QLabel, MarketType::hk, [&] { ++hk; });
  std::unique_ptr<ui::ChannelReachbilityBuilder> usBuilder(ui::onChannelConnected(new QLabel, MarketType::us, [&] {
    ++us;
  }));
  EXPECT_TRUE(sink.sent.empty());  // it subscribes nothing

  for (S state : {S::connecting, S::connected, S::failed, S::closed, S::none, S::connected}) {
    hub().handleStateChanged(MarketType::hk, state);
  }
  EXPECT_EQ(hk, 2);
  EXPECT_EQ(us, 0);
  hub().handleStateChanged(MarketType::us, S::connected);
  EXPECT_EQ(hk, 2);
  EXPECT_EQ(us, 1);

  // Removed: no longer registered nor called.
  hkBuilder.reset();
  EXPECT_EQ(hub().container().all().size(), 1u);
  hub().handleStateChanged(MarketType::hk, S::connected);
  EXPECT_EQ(hk, 2);
}

TEST_F(ChannelReachbilityBuilderTest, ACallbackMayRemoveItsOwnBuilder) {
  std::unique_ptr<ui::ChannelReachbilityBuilder> builder;
  int calls = 0;
  builder = std::make_unique<ui::ChannelReachbilityBuilder>(new QLabel, MarketType::hk, [&] {
    ++calls;
    builder.reset();
  });
  EXPECT_NO_FATAL_FAILURE(hub().handleStateChanged(MarketType::hk, S::connected));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(hub().container().isEmpty());
}

}  // namespace
}  // namespace qorvi::quote::test
