#include "app/providers/custom_manager/system_template.h"

#include "app/config/deployment_settings.h"
#include "app/module/custom/init_cc_views.h"

#include <QRectF>
#include <gtest/gtest.h>

namespace qorvi::providers::custom {
namespace {

using ccview::CCCardConfig;

const CCCardConfig& byType(const std::vector<CCCardConfig>& cards, const char* type) {
  for (const auto& c : cards) {
    if (c.type == QLatin1String(type)) return c;
  }
  throw std::runtime_error(type);
}

TEST(SystemTemplates, AreTheEightBuiltInsInTypeOrderWithTheirStoredGeometry) {
  const char* names[] = {"空白页", "走势图2x2", "走势图2x4", "走势图3x3", "走势图1x2", "走势图1x3", "走势图1x4", "经典交易"};
  const char* suffixes[] = {"empty", "2x2", "2x4", "3x3", "1x2", "1x3", "1x4", "classic_trade"};
  const std::size_t counts[] = {0, 4, 8, 9, 2, 3, 4, 5};
  for (std::size_t i = 0; i < kSystemTemplateTypes.size(); ++i) {
    const auto type = kSystemTemplateTypes[i];
    const CustomPageInfo page = SystemTemplate::build(type);
    EXPECT_EQ(page.id(), static_cast<qint64>(i + 1));
    EXPECT_EQ(page.tabInfo.name, QString::fromUtf8(names[i]));
    EXPECT_TRUE(page.tabInfo.isSystem);
    EXPECT_EQ(page.tabInfo.thumbNail, QStringLiteral("assets/icons/[theme]/tp_") + QString::fromLatin1(suffixes[i]) + QStringLiteral(".png"));
    EXPECT_EQ(page.cardsInfo.size(), counts[i]) << names[i];
    EXPECT_FALSE(page.isConfigChanged());
  }
  EXPECT_EQ(toString(SystemTemplateType::tpl_classic_trade), QStringLiteral("SystemTemplateType.tpl_classic_trade"));
  EXPECT_EQ(SystemTemplate::getDefaultEmptyTemplate().tabInfo.desc, CustomTabInfo::kCustomDesc);
  EXPECT_EQ(SystemTemplate::getDefaultTemplate22().tabInfo.descHk, CustomTabInfo::kDefaultDescHk);

  const auto grid = SystemTemplate::getDefaultTemplate33().cardsInfo;
  EXPECT_EQ(grid[0].id, QStringLiteral("kline_1"));
  EXPECT_EQ(grid[0].zIndex, 8);
  EXPECT_EQ(grid[8].zIndex, 0);
  EXPECT_EQ(grid[4].x, 460);
  EXPECT_EQ(grid[4].y, 252);
  EXPECT_EQ(grid[0].minHeight, 378);
  EXPECT_EQ(grid[0].data->toJson(), (Json{{"symbol", "00700.hk"}, {"name", "腾讯"}}));
  EXPECT_EQ(grid[1].data->toJson()["symbol"], "03690.hk");

  const auto classic = SystemTemplate::getClassicTradeTemplate().cardsInfo;
  const auto& book = byType(classic, "self_handicap_card_vertical");
  EXPECT_EQ(book.id, QStringLiteral("self_handicap_card_vertical"));
  EXPECT_EQ(book.width, 268);
  EXPECT_EQ(book.minWidth, 270);
  EXPECT_EQ(book.maxHeight, 618);
  EXPECT_EQ(byType(classic, "trade_position_card").height, 126);
  EXPECT_EQ(byType(classic, "trade_panel_card").data->toJson()["currencyType"], "HKD");
  for (const auto& c : classic) EXPECT_EQ(c.groupId, 1);
}

TEST(SystemTemplates, GridsScaleWithTheCanvasAndStayUnchangedBeforeASizeIsKnown) {
  const auto cards = SystemTemplate::getDefaultTemplate22().cardsInfo;
  EXPECT_EQ(SystemTemplateUtil::resizeTemplate(2, cards, 0, 0), cards);
  EXPECT_EQ(SystemTemplateUtil::resizeTemplate(2, cards, 1380, 756), cards);
  const auto doubled = SystemTemplateUtil::resizeTemplate(2, cards, 2760, 1512);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(doubled[i].x, cards[i].x * 2);
    EXPECT_EQ(doubled[i].y, cards[i].y * 2);
    EXPECT_EQ(doubled[i].width, cards[i].width * 2);
    EXPECT_EQ(doubled[i].height, cards[i].height * 2);
    EXPECT_EQ(doubled[i].id, cards[i].id);
    EXPECT_EQ(doubled[i].data, cards[i].data);
  }
  EXPECT_TRUE(SystemTemplateUtil::resizeTemplate(1, {}, 900, 500).empty());
}

TEST(SystemTemplates, TheClassicLayoutGrowsItsChartListAndPositionsAndKeepsEveryCardAtItsMinimum) {
  const auto cards = SystemTemplate::getClassicTradeTemplate().cardsInfo;
  const auto grown = SystemTemplateUtil::resizeTemplate(8, cards, 1580, 856);
  EXPECT_EQ(byType(grown, "kline").width, 636);
  EXPECT_EQ(byType(grown, "trade_position_card").width, 1260);
  EXPECT_EQ(byType(grown, "trade_position_card").height, 226);
  EXPECT_EQ(byType(grown, "self_select_card").height, 856);
  EXPECT_EQ(byType(grown, "trade_panel_card"), byType(cards, "trade_panel_card"));
  EXPECT_EQ(byType(grown, "self_handicap_card_vertical"), byType(cards, "self_handicap_card_vertical"));

  for (const auto type : kSystemTemplateTypes) {
    const auto page = SystemTemplate::build(type);
    for (const auto& c : SystemTemplateUtil::resizeTemplate(page.id(), page.cardsInfo, 900, 500)) {
      if (c.type == QLatin1String("self_handicap_card_vertical") || c.type == QLatin1String("trade_panel_card")) continue;
      EXPECT_GE(c.width, c.minWidth) << c.id.toStdString();
      EXPECT_GE(c.height, c.minHeight) << c.id.toStdString();
      if (c.hasMaxWidth()) EXPECT_LE(c.width, *c.maxWidth);
    }
  }
}

// The clamp grows cells above their share of the canvas (the 3x3 cells are
// designed 252 high under a 378 minimum; any grid in a narrow window): the
// grid is laid out again edge to edge, so no card covers another.
TEST(SystemTemplates, AGridTheClampGrewKeepsItsCardsApart) {
  struct Case {
    qint64 id;
    double width, height;
    double cellWidth, cellHeight;
  } cases[] = {
      {4, 1380, 756, 460, 378},      // 3x3 at the design size: only the height clamps
      {4, 2760, 1512, 920, 504},     // large enough: plain scaling
      {4, 900, 500, 345, 378},       // both clamp
      {2, 600, 756, 345, 378},       // 2x2 narrower than two minimum widths
      {3, 1380, 600, 345, 327},      // 2x4 lower than two minimum heights
  };
  for (const Case& c : cases) {
    const auto page = SystemTemplate::build(*systemTemplateTypeOf(c.id));
    const auto cards = SystemTemplateUtil::resizeTemplate(c.id, page.cardsInfo, c.width, c.height);
    ASSERT_EQ(cards.size(), page.cardsInfo.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "template " << c.id << " at " << c.width << " x " << c.height << ", card " << i);
      EXPECT_DOUBLE_EQ(cards[i].width, c.cellWidth);
      EXPECT_DOUBLE_EQ(cards[i].height, c.cellHeight);
      EXPECT_GE(cards[i].width, cards[i].minWidth);
      EXPECT_GE(cards[i].height, cards[i].minHeight);
      for (std::size_t j = 0; j < i; ++j) {
        const QRectF a(cards[i].x, cards[i].y, cards[i].width, cards[i].height);
        const QRectF b(cards[j].x, cards[j].y, cards[j].width, cards[j].height);
        EXPECT_FALSE(a.intersects(b)) << "covers card " << j;
      }
    }
  }
  // 3x3 at the design size: three rows 378 apart, columns unchanged.
  const auto grid = SystemTemplateUtil::resizeTemplate(4, SystemTemplate::getDefaultTemplate33().cardsInfo, 1380, 756);
  EXPECT_EQ(grid[4].x, 460);
  EXPECT_EQ(grid[4].y, 378);
  EXPECT_EQ(grid[8].y, 756);
}

TEST(SystemTemplates, AnUnregisteredTypeKeepsItsDataUntilItsCardLands) {
  // "kline" is not a type of this build: its data stays as written.
  const auto kline = SystemTemplate::getDefaultTemplate12().cardsInfo.front();
  ASSERT_TRUE(kline.data);
  EXPECT_TRUE(dynamic_cast<const ccview::CCRawCardData*>(kline.data.get()));
  EXPECT_EQ(kline.toJson()["data"], (Json{{"symbol", "00700.hk"}, {"name", "腾讯"}}));
}

}  // namespace
}  // namespace qorvi::providers::custom
