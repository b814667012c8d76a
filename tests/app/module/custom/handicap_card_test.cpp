// The order-book cards on a real canvas, with quote rights set per case:
// the depth each card shows and stores, the minimum height by the rights,
// following a new security, the depth switch inside the book, and the price
// of a tapped level published with the card's security.
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/card/handicap/handicap_card.h"
#include "app/module/custom/card/handicap/handicap_card_body.h"
#include "app/module/custom/card/handicap/handicap_horizontal_card_info.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "card_fixture.h"
#include "hot_keys/hot_keys_manager.h"
#include "ccview/cc_link_manager.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace handicap_card_test {

using profile::Level;
using providers::QuotePermission;
using providers::QuotePermissionArea;
using test::CardFixture;

struct Rights {
  std::optional<QuotePermission> hk;
  std::optional<QuotePermission> us;
};

QuotePermissionArea area(Rights rights) {
  QuotePermissionArea a;
  a.mainland.hk = rights.hk;
  a.mainland.us = rights.us;
  a.nonMainland = a.mainland;
  return a;
}

const Rights kDelayed{QuotePermission::level0, QuotePermission::level0};
const Rights kRealtime{QuotePermission::level2, QuotePermission::level1};

class HandicapCardTest : public testing::Test {
protected:
  HandicapCardTest() {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    ccview::CCCardInfo horizontal = handicapHorizontalCardInfo();
    horizontal.cardBuilder = capture(handicapHorizontalCardBuilder(&permissions));
    ccview::CCCardManager::shared().register_(horizontal);
    ccview::CCCardInfo vertical = handicapVerticalCardInfo();
    vertical.cardBuilder = capture(handicapVerticalCardBuilder(&permissions));
    ccview::CCCardManager::shared().register_(vertical);
  }
  ~HandicapCardTest() override {
    delete f.canvas;
    f.canvas = nullptr;
    CardFixture::flush();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  ccview::CCCardInfo::CardBuilder capture(ccview::CCCardInfo::CardBuilder build) {
    return [this, build](const ccview::CCCardConfig& config) {
      std::shared_ptr<ccview::CCCard> card = build(config);
      cards.push_back(std::dynamic_pointer_cast<HandicapCard>(card));
      return card;
    };
  }

  static ccview::CCCardConfig config(bool horizontal, const char* id, double height, std::optional<QString> level = {},
                                     QString symbol = QStringLiteral("00700.hk"), int group = 0) {
    const ccview::CCCardInfo& info =
        horizontal ? static_cast<const ccview::CCCardInfo&>(handicapHorizontalCardInfo()) : handicapVerticalCardInfo();
    ccview::CCCardConfig c = info.defaultConfigBuilder(20, 20, 1);
    c.id = QString::fromLatin1(id);
    c.height = height;
    c.groupId = group;
    c.dataAs<HandicapCardData>()->assetId = std::move(symbol);
    c.dataAs<HandicapCardData>()->level = std::move(level);
    return c;
  }

  HandicapCard* card(const char* id) const {
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
      if ((*it)->config().id == QLatin1String(id)) return it->get();
    }
    return nullptr;
  }
  const ccview::CCCardConfig& stored(const char* id) const { return *f.controller->find(QString::fromLatin1(id)); }
  const HandicapCardData& storedData(const char* id) const { return *stored(id).dataAs<HandicapCardData>(); }
  trade::TradePageHandicap* panel(const char* id) const { return card(id)->body()->book()->panel(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  providers::PermissionManager permissions;
  CardFixture f;
  std::vector<std::shared_ptr<HandicapCard>> cards;
};

TEST_F(HandicapCardTest, TheDepthComesFromTheStoredTextElseFromTheRights) {
  struct Row {
    const char* name;
    bool horizontal;
    std::optional<QString> stored;
    Rights rights;
    Level level;
    const char* written;
    Level shown;
  };
  const Row rows[] = {
      {"new card, delayed Hong Kong", true, std::nullopt, kDelayed, Level::five, "5", Level::five},
      {"new card, Hong Kong level 2", true, std::nullopt, kRealtime, Level::ten, "10", Level::ten},
      {"unknown depth 20", true, QStringLiteral("20"), kRealtime, Level::five, "5", Level::five},
      {"unknown depth 7", true, QStringLiteral("7"), kRealtime, Level::five, "5", Level::five},
      {"one level", true, QStringLiteral("1"), kRealtime, Level::one, "1", Level::one},
      {"forty levels", true, QStringLiteral("40"), kRealtime, Level::fourty, "40", Level::fourty},
      // The vertical card stores what it read but shows what the rights allow.
      {"vertical, stored one", false, QStringLiteral("1"), kRealtime, Level::one, "1", Level::ten},
      {"vertical, delayed", false, std::nullopt, kDelayed, Level::five, "5", Level::five},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    permissions.setPermissionV2(area(row.rights));
    HandicapCardViewModel vm(config(row.horizontal, "a", 394, row.stored),
                             row.horizontal ? core::HandicapType::horizontalCustom : core::HandicapType::verticalCustom,
                             &permissions);
    EXPECT_EQ(vm.level(), row.level);
    EXPECT_EQ(vm.data().level, QString::fromLatin1(row.written));
    EXPECT_EQ(vm.depthLevel(), row.shown);
    vm.dispose();
  }
}

TEST_F(HandicapCardTest, TheMinimumHeightFollowsTheRightsAndALowerCardGrowsToIt) {
  struct Row {
    const char* name;
    bool horizontal;
    Rights rights;
    double height;
    double minHeight;
    double shown;
  };
  const Row rows[] = {
      {"vertical, delayed, 200 high", false, kDelayed, 200, 250, 250},
      {"vertical, real-time, 200 high", false, kRealtime, 200, 180, 200},
      {"vertical, delayed, 388 high", false, kDelayed, 388, 250, 388},
      {"horizontal, delayed, 200 high", true, kDelayed, 200, 250, 250},
      {"horizontal, real-time, 200 high", true, kRealtime, 200, 180, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    permissions.setPermissionV2(area(row.rights));
    f.makeCanvas({config(row.horizontal, "a", row.height)});
    EXPECT_EQ(stored("a").minHeight, row.minHeight);
    EXPECT_EQ(stored("a").height, row.shown);
    EXPECT_EQ(card("a")->viewModel().config().height, row.shown);
    // The canvas placed the frame at the new size.
    EXPECT_EQ(f.canvas->frameOf(QStringLiteral("a"))->height(), int(row.shown));
    delete f.canvas;
    f.canvas = nullptr;
    CardFixture::flush();
  }
}

TEST_F(HandicapCardTest, ANewSecurityResetsOnlyTheHorizontalDepthAndShowsAFreshBook) {
  permissions.setPermissionV2(area(kRealtime));
  f.makeCanvas({config(true, "h", 394, QStringLiteral("40")), config(false, "v", 388, QStringLiteral("10"))});
  HandicapCardBody* body = card("h")->body();
  const int builds = body->bookBuilds();
  EXPECT_EQ(body->book()->symbol(), "00700.hk");

  for (const char* id : {"h", "v"}) card(id)->viewModel().changeAssetId(QStringLiteral("AAPL.us"));
  CardFixture::settle();
  EXPECT_EQ(storedData("h").assetId, "AAPL.us");
  EXPECT_EQ(storedData("h").level, QStringLiteral("1"));
  EXPECT_EQ(card("h")->viewModel().depthLevel(), Level::one);
  EXPECT_EQ(storedData("v").assetId, "AAPL.us");
  EXPECT_EQ(storedData("v").level, QStringLiteral("10"));
  // The search fields show the new security; the books and headers are new.
  EXPECT_EQ(card("h")->title()->searchBox()->field()->text(), "AAPL.us");
  EXPECT_EQ(body->bookBuilds(), builds + 1);
  EXPECT_EQ(body->book()->symbol(), "AAPL.us");
  EXPECT_EQ(body->header()->params().symbol, "AAPL.us");
  EXPECT_EQ(panel("h")->levelView()->level()->config().depth, Level::one);
  EXPECT_EQ(panel("v")->levelView()->level()->config().depth, Level::one);  // the US rights' depth
}

// Another security at the same depth: both books follow it in place (the
// book, its panel and level view kept), each showing the new security.
TEST_F(HandicapCardTest, AnotherSecurityAtTheSameDepthKeepsTheBookAndRetargetsIt) {
  permissions.setPermissionV2(area(kRealtime));
  f.makeCanvas({config(true, "h", 394, QStringLiteral("10")), config(false, "v", 388, QStringLiteral("10"))});
  for (const char* id : {"h", "v"}) {
    SCOPED_TRACE(id);
    HandicapCardBody* body = card(id)->body();
    const int builds = body->bookBuilds();
    trade::TradePageHandicapContainer* book = body->book();
    trade::TradePageHandicap* before = panel(id);
    handicap::HandicapLevel* level = before->levelView()->level();
    const Level depth = card(id)->viewModel().depthLevel();
    card(id)->viewModel().changeAssetId(QStringLiteral("09988.hk"));
    CardFixture::settle();
    ASSERT_EQ(card(id)->viewModel().depthLevel(), depth);
    EXPECT_EQ(body->bookBuilds(), builds);
    EXPECT_EQ(body->book(), book);
    EXPECT_EQ(panel(id), before);
    EXPECT_EQ(panel(id)->levelView()->level(), level);
    EXPECT_EQ(book->symbol(), "09988.hk");
    EXPECT_EQ(book->viewModel()->symbol(), "09988.hk");
    EXPECT_EQ(level->config().symbol, "09988.hk");
    EXPECT_EQ(level->config().depth, depth);
    EXPECT_EQ(book->objectName(), "09988.hk");
  }
}

TEST_F(HandicapCardTest, AnEventForTheShownSecurityChangesNothing) {
  permissions.setPermissionV2(area(kRealtime));
  f.makeCanvas({config(true, "h", 394, std::nullopt, QStringLiteral("00700.hk"), 1),
                test::baseTestConfig("other", {500, 20, 300, 200}, 2, 1, QStringLiteral("00700.hk"))});
  int stores = 0;
  auto sub = f.controller->addConfigListener([&](const auto&, const auto&) { ++stores; });
  const int rebuilds = f.canvas->rebuildCount();
  const int builds = card("h")->body()->bookBuilds();
  f.canvas->linkManager().publish(1, std::make_shared<ccview::CCLinkSymbolEvent>(QStringLiteral("00700.hk")));
  CardFixture::settle();
  EXPECT_EQ(stores, 0);
  EXPECT_EQ(f.canvas->rebuildCount(), rebuilds);
  EXPECT_EQ(card("h")->body()->bookBuilds(), builds);
  EXPECT_EQ(card("h")->title()->searchBox()->field()->text().toStdString(), "");

  // Another security of the group is followed; an empty one is not.
  f.canvas->linkManager().publish(1, std::make_shared<ccview::CCLinkSymbolEvent>(QStringLiteral("09988.hk")));
  CardFixture::settle();
  EXPECT_EQ(storedData("h").assetId.toStdString(), "09988.hk");
  f.canvas->linkManager().publish(1, std::make_shared<ccview::CCLinkSymbolEvent>(QString()));
  CardFixture::settle();
  EXPECT_EQ(storedData("h").assetId.toStdString(), "09988.hk");
}

TEST_F(HandicapCardTest, ATappedLevelPublishesItsPriceWithTheCardsSecurity) {
  permissions.setPermissionV2(area(kRealtime));
  f.makeCanvas({config(false, "v", 388, std::nullopt, QStringLiteral("00700.hk"), 1)});
  handicap::HandicapLevel* levels = panel("v")->levelView()->level();
  quote::OrderModel book;
  book.symbol = QStringLiteral("00700.HK");
  book.askList = {quote::OrderListElement{320.4, 1200, 3}, quote::OrderListElement{std::nullopt, 800, 2}};
  book.bidList = {quote::OrderListElement{320.2, 500, 1}};
  levels->applyPush(book);
  CardFixture::settle();
  ccview::CCLinkManager& hub = f.canvas->linkManager();

  const auto lastPrice = [&] {
    return std::dynamic_pointer_cast<const ccview::CCLinkStockPriceEvent>(
        hub.lastEvent(1, ccview::CCLinkEventType::stockPrice));
  };
  // Joining the group seeded its security, never a price.
  EXPECT_EQ(lastPrice(), nullptr);
  levels->tapLevel(handicap::HandicapDirection::sell, 0);
  ASSERT_NE(lastPrice(), nullptr);
  EXPECT_DOUBLE_EQ(lastPrice()->price, 320.4);
  EXPECT_EQ(lastPrice()->symbol, "00700.hk");
  EXPECT_DOUBLE_EQ(card("v")->viewModel().clickedPrice(), 320.4);
  levels->tapLevel(handicap::HandicapDirection::sell, 1);  // a level without a price
  EXPECT_DOUBLE_EQ(lastPrice()->price, 0);
}

TEST_F(HandicapCardTest, TheDepthSwitchStoresTheDepthAndTheBookShowsIt) {
  permissions.setPermissionV2(area(kRealtime));
  f.makeCanvas({config(true, "h", 394)});
  ASSERT_NE(panel("h")->levelSwitch(), nullptr);
  EXPECT_EQ(panel("h")->levelView()->level()->config().depth, Level::ten);
  panel("h")->levelSwitch()->levelSwitch()->select(Level::five);
  CardFixture::settle();
  EXPECT_EQ(storedData("h").level, QStringLiteral("5"));
  EXPECT_EQ(panel("h")->levelView()->level()->config().depth, Level::five);
  EXPECT_EQ(panel("h")->levelSwitch()->levelSwitch()->level(), Level::five);
}

TEST_F(HandicapCardTest, APickPublishesTheSecurityEvenWhenItIsTheOneShown) {
  permissions.setPermissionV2(area(kDelayed));
  f.makeCanvas({config(true, "h", 394, std::nullopt, QStringLiteral("00700.hk"), 2),
                test::baseTestConfig("other", {500, 20, 300, 200}, 2, 2, QStringLiteral("00005.hk"))});
  test::TestBaseCard* other = f.card(QStringLiteral("other"));
  const qsizetype before = other->received.size();
  card("h")->onChoose(QStringLiteral("00700.hk"));
  ASSERT_EQ(other->received.size(), before + 1);
  EXPECT_EQ(other->received.back(), "00700.hk");
  card("h")->onChoose(QStringLiteral("00005.hk"));
  EXPECT_EQ(other->received.back(), "00005.hk");
  CardFixture::settle();
  EXPECT_EQ(storedData("h").assetId, "00005.hk");
}

}  // namespace handicap_card_test
}  // namespace qorvi::module::custom
