// The asset summary and positions cards on a real canvas against the demo
// trading book: the user with the cash account "80000001" and the margin
// account "80000002", signed in to the user but to neither account until a
// test says so; the cards kept by type, and a test card as a link-group peer.
#pragma once

#include "../../_main/trade/asset_detail_sim_fixture.h"
#include "../card_fixture.h"
#include "../security_card_canvas.h"
#include "app/module/custom/card/asset_detail/asset_card_actions.h"
#include "app/module/custom/card/asset_detail/custom_asset_card_data.h"
#include "app/module/custom/card/asset_detail/custom_asset_detail_card.h"
#include "app/module/custom/card/asset_detail/custom_asset_detail_card_info.h"
#include "app/module/custom/card/trade_position/trade_position_card.h"
#include "app/module/custom/card/trade_position/trade_position_card_data.h"
#include "app/module/custom/card/trade_position/trade_position_card_info.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

namespace qorvi::module::custom::test {

class TradeCardsSim : public main2::AssetDetailSim {
protected:
  void SetUp() override {
    AssetDetailSim::SetUp();
    AssetCardActions::setForTesting(AssetCardActions{
        .unlock = [this](QWidget*) { ++unlocks; },
        .accountSetting = [this](QWidget*) { ++accountSettings; },
        .currencyExchange = [this](QWidget*) { ++exchanges; },
    });
    c = std::make_unique<SecurityCardCanvas>(QSize(1000, 760));
    c->add(customAssetDetailCardInfo(), customAssetDetailCardBuilder());
    c->add(tradePositionCardInfo(), tradePositionCardBuilder());
    registerTestPeer(peer);
  }
  void TearDown() override {
    c.reset();
    peer.reset();
    AssetCardActions::setForTesting(std::nullopt);
    AssetDetailSim::TearDown();
  }

  // The accounts known, the cash account current and not signed in.
  void cashAccountSignedOut() {
    async::blockingWait(providers::AccountManager::shared().fetchAccounts());
    const auto result = providers::AccountManager::shared().switchToAccount(QString::fromLatin1(sim::kDemoCashAccount));
    ASSERT_TRUE(result == providers::AccountSwitchResult::notLogin || result == providers::AccountSwitchResult::isSame);
    ASSERT_FALSE(providers::AccountManager::shared().isAccountLogin());
    qorvi::test::drainEvents();
  }
  static ccview::CCCardConfig assetCard(bool privateMode = false,
                                        core::CurrencyType currency = core::CurrencyType::HKD) {
    ccview::CCCardConfig config = customAssetDetailCardInfo().defaultConfigBuilder(10, 10, 1);
    config.id = QStringLiteral("custom_asset_detail_1");
    config.height = 720;
    config.data = std::make_unique<CustomAssetCardData>(currency, privateMode);
    return config;
  }
  static ccview::CCCardConfig positionCard(std::optional<int> selectValue = std::nullopt, int group = 1) {
    ccview::CCCardConfig config = tradePositionCardInfo().defaultConfigBuilder(400, 10, 2);
    config.id = QStringLiteral("trade_position_card_1");
    config.groupId = group;
    config.data = std::make_unique<TradePositionCardData>(selectValue);
    return config;
  }
  void make(std::vector<ccview::CCCardConfig> configs) {
    const theme::CardFrameStyle& frame = theme::AppTheme::of(nullptr).styles().cardFrame;
    c->make(std::move(configs), frame.border, frame.focusBorder);
    qorvi::test::drainEvents(6);
  }
  CustomAssetDetailCard* asset() const { return c->card<CustomAssetDetailCard>(); }
  TradePositionCard* position() const { return c->card<TradePositionCard>(); }
  // The record the canvas holds for `id`.
  const ccview::CCCardConfig* stored(const QString& id) const { return c->controller->find(id); }
  int mainAssetRequests(const char* currency) const {
    int n = 0;
    for (const sim::RecordedRequest& r : sim->requests(QStringLiteral("/account/mainAsset/v2"))) {
      const Json body = Json::parse(r.body.toStdString(), nullptr, false);
      if (body.is_object() && body.value("currency", "") == currency) ++n;
    }
    return n;
  }

  std::unique_ptr<SecurityCardCanvas> c;
  std::shared_ptr<TestBaseCard> peer;
  int unlocks = 0;
  int accountSettings = 0;
  int exchanges = 0;
};

}  // namespace qorvi::module::custom::test
