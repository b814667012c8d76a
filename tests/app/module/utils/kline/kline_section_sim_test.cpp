// The K-line section against the simulated broker: its chart shows the
// security's bars, a period chosen in the bar reloads the chart with that
// period, and the section's load refreshes the chart.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::kline {
namespace {

using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;

class KLineSectionSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    KLineSettingPreference::detach();
    KLineSettingPreference::attach(prefs);
    KLineSettingPreference::shared()->setValue(KLineSettingModel({.kLineType = KLineType::dayKLine}));
  }
  void TearDown() override {
    section.reset();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
    LiveQuoteSimFixture::TearDown();
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::unique_ptr<KLine> section;
};

TEST_F(KLineSectionSimTest, TheChartShowsTheBarsAndFollowsThePeriodBar) {
  section = std::make_unique<KLine>(QStringLiteral("00700.HK"), core::MarketType::hk, core::AssetTargetType::stock,
                                    KLine::Options{.hotKeyEnable = true, .totalHeight = 560});
  section->resize(900, 560);
  section->show();
  qorvi::kline::KlineChart* chart = section->chart();
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && chart->klineData().size() > 10; }, 20000));
  EXPECT_EQ(chart->klineReq().type, qorvi::kline::KlineType::day);
  ASSERT_NE(chart->surface(), nullptr);
  EXPECT_TRUE(chart->surface()->isVisible());

  const auto* week = section->switchBar()->element(KLineSwitch::ElementKind::item, KLineType::weekKLine);
  ASSERT_NE(week, nullptr);
  test::sendClick(section->switchBar(), week->rect.center().toPoint());
  ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == qorvi::kline::KlineType::week; }, 20000));
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing() && !chart->klineData().empty(); }, 20000));

  EXPECT_TRUE(async::blockingWait(section->loadData()));
  EXPECT_EQ(section->chart(), chart);
}

}  // namespace
}  // namespace qorvi::module::kline
