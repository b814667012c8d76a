// The compact K-line panel against the simulated broker: its chart loads the
// security's bars, a load refreshes it, and after a change of security the
// load refreshes the new chart.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/quotes/pages/asset_detail/kline/small_kline.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/http_reply.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;

class SmallKLineSimTest : public quote::test::LiveQuoteSimFixture {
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
    panel.reset();
    KLineSettingPreference::detach();
    hot_keys::HotKeysManager::setInstance(nullptr);
    LiveQuoteSimFixture::TearDown();
  }
  [[nodiscard]] bool loaded() const {
    qorvi::kline::KlineChart* chart = panel->chart();
    return chart && chart->isPrepared() && !chart->isRefreshing() && chart->klineData().size() > 10;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::unique_ptr<SmallKLine> panel;
};

TEST_F(SmallKLineSimTest, ALoadRefreshesTheChartOfTheSecurityShown) {
  base::LoadableKey key;
  panel = std::make_unique<SmallKLine>(QStringLiteral("00700.HK"), core::AssetTargetType::stock, core::MarketType::hk,
                                       QMargins(0, 0, 0, 8), key);
  panel->resize(480, 340);
  panel->show();
  ASSERT_TRUE(test::waitUntil([&] { return loaded(); }, 20000));
  const QString path = QStringLiteral("/v3/chart/kline/list");
  const int hits = sim->hits(path);
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
  EXPECT_GT(sim->hits(path), hits);

  // Another security: the load refreshes the new chart.
  panel->setArguments(QStringLiteral("00005.HK"), core::AssetTargetType::stock, core::MarketType::hk, QMargins(0, 0, 0, 8));
  ASSERT_TRUE(test::waitUntil([&] { return loaded(); }, 20000));
  sim->clearRequests();
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
  ASSERT_FALSE(sim->requests(path).isEmpty());
  EXPECT_TRUE(sim->requests(path).last().body.contains("00005")) << sim->requests(path).last().body.toStdString();
}

}  // namespace
}  // namespace qorvi::module::quotes
