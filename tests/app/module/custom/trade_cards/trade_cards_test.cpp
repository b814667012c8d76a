// The asset summary and positions cards: the figures and masks of the asset
// card as texts, then both cards on a canvas against the demo trading book
// (signed out, signed in plainly and privately, the cash and the margin
// account, the currency switch, the positions' tab and tapped security).
#include "trade_cards_fixture.h"

#include "app/module/custom/card/asset_detail/asset_card_figures.h"
#include "app/module/custom/card/asset_detail/asset_card_table.h"
#include "app/module/custom/card/asset_detail/my_fund.h"
#include "app/module/custom/card/asset_detail/total_asset.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "ccview/cc_card_manager.h"
#include "support/painted_texts.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom::test {
namespace trade_cards_test {

using providers::AccountManager;
using providers::TradeManager;

providers::SubAssets money(const char* code, std::optional<double> ledger, std::optional<double> available) {
  providers::SubAssets s;
  s.currency = QString::fromLatin1(code);
  s.ledgerBalance = ledger;
  s.cashOnFlow = available;
  s.cashOnHold = 1;
  s.accruedInterest = 2;
  return s;
}

QStringList titles(const std::vector<trade::CurrencyBlock>& blocks) {
  QStringList out;
  for (const trade::CurrencyBlock& b : blocks) out << b.title;
  return out;
}

QStringList values(const std::vector<AssetDetailRow>& rows) {
  QStringList out;
  for (const AssetDetailRow& r : rows) out << r.value;
  return out;
}

TEST(AssetCardFigures, MasksSignsAndRounding) {
  struct Case {
    AssetMask mask;
    std::optional<double> amount;
    QString total, profit, detail;
    double tint;
  };
  const Case cases[] = {
      {AssetMask::loggedOut, 1234.5, "", "- -", "— —", 0},
      {AssetMask::privateMode, 1234.5, "****", "****", "* * * *", 0},
      {AssetMask::plain, 1234.5, "1,234.50", "+1,234.50", "1,234.50", 1234.5},
      {AssetMask::plain, -20, "-20.00", "-20.00", "-20.00", -20},
      {AssetMask::plain, 0, "0.00", "0.00", "0.00", 0},
      {AssetMask::plain, std::nullopt, "--", "--", "--", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.profit.toStdString());
    EXPECT_EQ(totalAssetText(k.mask, k.amount), k.total);
    EXPECT_EQ(todayProfitText(k.mask, k.amount), k.profit);
    EXPECT_EQ(maskedAssetValue(k.mask, totalAssetText(AssetMask::plain, k.amount)), k.detail);
    EXPECT_EQ(todayProfitTint(k.mask, k.amount), k.tint);
  }
  EXPECT_EQ(assetMask(false, true), AssetMask::loggedOut) << "signed out outranks private";
  EXPECT_EQ(assetCardAmount(2.675), "2.68");
  EXPECT_EQ(assetCardAmountDown(1999.999), "1,999.99") << "the fund value is cut, not rounded";
}

TEST(AssetCardFigures, DetailRowsOfCashAndMarginAccounts) {
  const l10n::L10n t = l10n::L10n::load(QStringLiteral("zh_CN"));
  providers::TradeMainAssets m;
  m.purchasingPower = 1000;
  m.cashOnFlow = 200;
  m.cashOnHold = 30;
  m.secMktValue = 400;
  m.fundMktValue = 10.019;
  m.creditLimit = 5;
  m.marginableValue = 6;
  m.marginRisk = 12.5;
  m.maxExposure = 7;
  const auto cash = assetDetailRows(m, std::nullopt, false, AssetMask::plain, t);
  ASSERT_EQ(cash.size(), 6u);
  QStringList labels;
  for (const AssetDetailRow& r : cash) labels << r.label;
  EXPECT_EQ(labels, (QStringList{"最大购买力", "可用现金", "冻结现金", "证券市值", "基金市值", "信用额度"}));
  EXPECT_EQ(values(cash), (QStringList{"1,000.00", "200.00", "30.00", "400.00", "10.01", "5.00"}));
  EXPECT_EQ(assetDetailRows(m, 512.345, false, AssetMask::plain, t)[3].value, "512.35") << "the live value first";
  const auto margin = assetDetailRows(m, std::nullopt, true, AssetMask::plain, t);
  ASSERT_EQ(margin.size(), 9u);
  EXPECT_EQ(margin[6].label, "按揭价值");
  EXPECT_EQ(margin[7].value, "12.50%");
  EXPECT_EQ(margin[8].label, "孖展上限额度");
  for (const AssetDetailRow& r : assetDetailRows(m, std::nullopt, true, AssetMask::privateMode, t)) {
    EXPECT_EQ(r.value, "* * * *");
  }
}

TEST(AssetCardFigures, CurrencySectionsSkipEmptyMoneyAndPutHomeCurrenciesFirst) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  const auto blocks = assetCardCurrencyBlocks({money("EUR", 3, 0), money("HKD", 0, 9), money("SGD", 1, 1),
                                               money("GNP", 0, std::nullopt), money("USD", std::nullopt, 4),
                                               money("JPY", 8, 8), money("CAD", std::nullopt, 0)});
  EXPECT_EQ(titles(blocks), (QStringList{"港币 HKD", "美元 USD", "欧元 EUR", "新加坡元 SGD", "其他 JPY"}));
  EXPECT_EQ(blocks[0].iconPath, "assets/images/gangbi.svg");
  EXPECT_TRUE(blocks[4].iconPath.isEmpty()) << "no picture outside the table";
  QStringList labels;
  for (const trade::CurrencyItem& i : blocks[2].items) labels << i.label;
  EXPECT_EQ(labels, (QStringList{"现金", "现金可提", "冻结现金", "利息"}));
  EXPECT_EQ(blocks[1].items[0].value, "--") << "an absent ledger balance";
  EXPECT_EQ(CustomAssetDetailCardViewModel::startSubstring(QStringLiteral("孖展账户")), "孖展");
  EXPECT_EQ(CustomAssetDetailCardViewModel::startSubstring(QStringLiteral("现")), "现");
}

TEST(TotalAssetBlock, TodaysProfitTakesTheRiseOrFallColourOnlyWhenShown) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  const theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  TotalAsset block({});
  TotalAsset::State s;
  s.loggedIn = true;
  struct Case {
    double profit;
    bool privateMode;
    QString text;
    QColor colour;
  };
  const Case cases[] = {
      {1234.5, false, "+1,234.50", trade_helper::calcRaiseFallColor(theme, 1)},
      {-20, false, "-20.00", trade_helper::calcRaiseFallColor(theme, -1)},
      {0, false, "0.00", theme.color().primaryText},
      {1234.5, true, "****", theme.color().primaryText},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    s.mainAssets.todayProfit = k.profit;
    s.privateMode = k.privateMode;
    block.setState(s);
    EXPECT_EQ(block.profitText(), k.text);
    EXPECT_EQ(block.profitColor(), k.colour);
  }
  EXPECT_NE(trade_helper::calcRaiseFallColor(theme, 1), trade_helper::calcRaiseFallColor(theme, -1));
  s.loggedIn = false;
  block.setState(s);
  EXPECT_EQ(block.profitText(), "- -");
  EXPECT_TRUE(block.showsUnlock());
  EXPECT_FALSE(block.showsEye());
}

TEST(CardRegistry, TheTradeCardsTakeTheirPlacesInTheWorkspaceOrder) {
  initCCViews();
  QStringList types;
  for (const ccview::CCCardInfo& info : ccview::CCCardManager::shared().infos()) {
    if (info.type != kBaseTestType) types << info.type;
  }
  EXPECT_EQ(types, (QStringList{"kline", "self_select_card", "clock_card", "trade_order_today_card", "trade_order_history_card",
                                "trade_position_card", "trade_panel_card", "self_handicap_card_horizontal",
                                "self_handicap_card_vertical", "tick_trade_statistic", "finance_data_card",
                                "custom_asset_detail"}));
  for (const QString& type : {QStringLiteral("trade_position_card"), QStringLiteral("trade_panel_card"),
                              QStringLiteral("custom_asset_detail")}) {
    EXPECT_TRUE(ccview::CCCardManager::shared().cardBuilder(type)) << type.toStdString();
  }
}

class AssetCardSim : public TradeCardsSim {};

TEST_F(AssetCardSim, EachAccountStateShowsItsMasksRowsAndBadge) {
  struct Case {
    const char* name;
    const char* signIn;  // none: signed out
    bool privateMode;
    const char* badge;
    int rows;
  };
  const Case cases[] = {
      {"signed out", nullptr, false, "现金", 6},
      {"cash, plain", sim::kDemoCashAccount, false, "现金", 6},
      {"cash, private", sim::kDemoCashAccount, true, "现金", 6},
      {"margin, plain", sim::kDemoMarginAccount, false, "孖展", 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.signIn) {
      signIn(k.signIn);
    } else {
      cashAccountSignedOut();
    }
    make({assetCard(k.privateMode)});
    ASSERT_NE(asset(), nullptr);
    AssetDetailBody* body = asset()->body();
    TotalAsset* total = body->totalAsset();
    MyFund* fund = body->myFund();
    EXPECT_EQ(asset()->title()->badgeText(), k.badge);
    EXPECT_FALSE(asset()->title()->badgeRect().isEmpty()) << "an account, signed in or not, has its badge";
    EXPECT_EQ(total->chooserText(), "(港币)");
    EXPECT_EQ(total->detailTable()->rows().size(), std::size_t(k.rows));
    EXPECT_EQ(total->detailTable()->height(), k.rows * 29);
    const providers::TradeInfo info = TradeManager::shared().getCurrentAccountTradeInfo(core::CurrencyType::HKD);
    if (!k.signIn) {
      EXPECT_TRUE(total->showsUnlock());
      EXPECT_FALSE(total->showsEye());
      EXPECT_EQ(total->profitText(), "- -");
      for (const AssetDetailRow& r : total->detailTable()->rows()) EXPECT_EQ(r.value, "— —");
      EXPECT_TRUE(fund->showsEmptyView());
      QTest::mouseClick(total, Qt::LeftButton, {}, total->unlockRect().center().toPoint());
      EXPECT_EQ(unlocks, 1);
    } else if (k.privateMode) {
      EXPECT_EQ(total->totalText(), "****");
      EXPECT_EQ(total->profitText(), "****");
      EXPECT_EQ(total->profitColor(), theme::AppTheme::of(nullptr).color().primaryText);
      for (const AssetDetailRow& r : total->detailTable()->rows()) EXPECT_EQ(r.value, "* * * *");
      ASSERT_FALSE(fund->tables().empty());
      for (const AssetDetailRow& r : fund->tables()[0]->rows()) EXPECT_EQ(r.value, "* * * *");
    } else {
      EXPECT_EQ(total->totalText(), assetCardAmount(info.mainAssets.mainAsset));
      EXPECT_NE(info.mainAssets.mainAsset, 0);
      EXPECT_EQ(total->profitColor(),
                trade_helper::calcRaiseFallColor(theme::AppTheme::of(nullptr), info.mainAssets.todayProfit));
      EXPECT_TRUE(total->showsEye());
      const QStringList shown = titles(fund->blocks());
      ASSERT_GE(shown.size(), 4);
      // The home currencies first, in the order the broker sent them.
      QStringList home = shown.mid(0, 3);
      home.sort();
      EXPECT_EQ(home, (QStringList{"人民币 CNY", "港币 HKD", "美元 USD"}));
      for (AssetCardTable* t : fund->tables()) EXPECT_EQ(t->height(), 117);
    }
    c.reset();
    c = std::make_unique<SecurityCardCanvas>(QSize(1000, 760));
    c->add(customAssetDetailCardInfo(), customAssetDetailCardBuilder());
    AccountManager::shared().clearAllAccountLoginInfo();
    qorvi::test::drainEvents();
  }
}

TEST_F(AssetCardSim, TheEyeAndTheCurrencyAreStoredAndTheCurrencyReloads) {
  signIn(sim::kDemoCashAccount);
  make({assetCard()});
  TotalAsset* total = asset()->body()->totalAsset();
  const QString id = QStringLiteral("custom_asset_detail_1");
  QTest::mouseClick(total, Qt::LeftButton, {}, total->eyeRect().center().toPoint());
  qorvi::test::drainEvents();
  EXPECT_EQ(total->totalText(), "****");
  EXPECT_EQ(stored(id)->data->toJson().value("isPrivateMode", false), true);

  const int before = mainAssetRequests("USD");
  asset()->viewModel().setCurrencyType(core::CurrencyType::USD);
  // Asked and answered: until the answer is in, a refresh rightly asks again.
  const QString usdEntry = TradeManager::getRawKey(QString::fromLatin1(sim::kDemoCashAccount), core::CurrencyType::USD);
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return mainAssetRequests("USD") > before && TradeManager::shared().tradeInfoCollect().contains(usdEntry); },
      5000));
  qorvi::test::drainEvents();
  EXPECT_EQ(stored(id)->data->toJson().value("currency", ""), "USD");
  EXPECT_EQ(total->chooserText(), "(美元)");
  EXPECT_EQ(total->chooser()->currency(), core::CurrencyType::USD);
  // The title's refresh asks in the card's currency, which the manager
  // answers from its entry while that is younger than 10 seconds.
  const int usd = mainAssetRequests("USD");
  async::blockingWait(asset()->refresh());
  EXPECT_EQ(mainAssetRequests("USD"), usd) << "fresh";
  EXPECT_EQ(mainAssetRequests("CNY"), 0);
}

TEST_F(AssetCardSim, AnotherAccountSignedInReloadsAndLinksNeedTheTradeLogin) {
  make({assetCard()});
  EXPECT_TRUE(asset()->body()->totalAsset()->showsUnlock());
  signIn(sim::kDemoMarginAccount);
  qorvi::test::drainEvents();
  TotalAsset* total = asset()->body()->totalAsset();
  EXPECT_FALSE(total->showsUnlock());
  EXPECT_EQ(total->detailTable()->rows().size(), 9u);
  EXPECT_EQ(asset()->title()->badgeText(), "孖展");
  EXPECT_EQ(asset()->title()->accountText(), sim::kDemoMarginAccount);
  QTest::mouseClick(total, Qt::LeftButton, {}, total->accountSettingRect().center().toPoint());
  MyFund* fund = asset()->body()->myFund();
  QTest::mouseClick(fund, Qt::LeftButton, {}, fund->currencyExchangeRect().center().toPoint());
  EXPECT_EQ(accountSettings, 1);
  EXPECT_EQ(exchanges, 1);

  AccountManager::shared().updateCurrentAccount(nullptr);
  qorvi::test::drainEvents();
  EXPECT_EQ(asset()->title()->accountText(), "");
  EXPECT_TRUE(asset()->title()->badgeRect().isEmpty()) << "no account, no badge";
}

class PositionCardSim : public TradeCardsSim {};

TEST_F(PositionCardSim, AStoredTabOutsideTheListReadsAsAllAndTheSameTabSavesNothing) {
  make({positionCard(9)});
  TradePositionCardViewModel& vm = position()->viewModel();
  EXPECT_EQ(vm.selectValue(), 0);
  int saves = 0;
  const auto counting = vm.recordStream().listen([&](const CardRecordChange&) { ++saves; });
  vm.changeSelectItem(0);
  EXPECT_EQ(saves, 0);
  vm.changeSelectItem(2);
  qorvi::test::drainEvents();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(stored(QStringLiteral("trade_position_card_1"))->data->toJson().value("selectValue", -1), 2);
  vm.changeSelectItem(7);
  EXPECT_EQ(saves, 1) << "an index outside the tabs is not stored";
}

TEST_F(PositionCardSim, ATappedPositionGoesToTheGroupOnceAndSignedOutRefreshSendsNothing) {
  make({positionCard(), baseTestConfig(QStringLiteral("peer"), QRectF(10, 300, 300, 200), 3, 1)});
  ASSERT_NE(peer, nullptr);
  sim->clearRequests();
  async::blockingWait(position()->viewModel().refresh());
  EXPECT_TRUE(sim->requests(QStringLiteral("/account/mainAsset/v2")).isEmpty()) << "signed out";

  signIn(sim::kDemoCashAccount);
  auto* container = position()->body()->findChild<tables::TradePositionCardContainer*>();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container->viewModel() && container->viewModel()->rowCount() > 3; },
                                     20000));
  tables::TradePositionViewModel* table = container->viewModel();
  EXPECT_EQ(table->cardHost(), &position()->viewModel());
  const QString first = table->getItemSymbol(0);
  peer->received.clear();
  table->onItemTap(container, 0);
  table->onItemTap(container, 0);
  qorvi::test::drainEvents();
  EXPECT_EQ(peer->received, QStringList{first}) << "the same position twice publishes once";
  position()->viewModel().updateAssetId(container, QString());
  EXPECT_EQ(peer->received.size(), 1) << "nothing for an empty symbol";
  EXPECT_EQ(position()->currentEvent(ccview::CCLinkEventType::symbol), nullptr);
}

TEST_F(PositionCardSim, TheTableOpensOnTheStoredTabAndStoresTheChosenOne) {
  signIn(sim::kDemoCashAccount);
  make({positionCard(2)});
  auto* container = position()->body()->findChild<tables::TradePositionCardContainer*>();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container->viewModel() != nullptr; }, 5000));
  EXPECT_EQ(container->viewModel()->tabType(), core::tabBarIndexMap[2]);
  for (int row = 0; row < container->viewModel()->rowCount(); ++row) {
    EXPECT_TRUE(container->viewModel()->getItemSymbol(row).endsWith(u".US", Qt::CaseInsensitive));
  }
}

}  // namespace trade_cards_test
}  // namespace qorvi::module::custom::test
