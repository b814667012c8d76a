// How the asset summary card (signed out, plain, private) and the positions
// card with the demo book paint in the light and the dark desktop theme: the
// card on the theme's background, the unlock button, the figures and masks
// where the blocks put them, the money sections and the position rows.
#include "trade_cards_fixture.h"

#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/card/asset_detail/asset_card_table.h"
#include "app/module/custom/card/asset_detail/my_fund.h"
#include "app/module/custom/card/asset_detail/total_asset.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom::test {
namespace trade_cards_render {

bool near(const QColor& a, const QColor& b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
      if (!near(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

bool paints(QWidget* w, const QString& text) {
  for (const qorvi::test::PaintedText& t : qorvi::test::paintedTexts(w)) {
    if (t.text == text) return true;
  }
  return false;
}

enum class State { signedOut, plain, hidden };

class TradeCardsRender : public TradeCardsSim, public testing::WithParamInterface<std::tuple<bool, State>> {
protected:
  void SetUp() override {
    TradeCardsSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(std::get<0>(GetParam()) ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    TradeCardsSim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  QRect inHost(const QWidget* w) const { return QRect(w->mapTo(&c->host, QPoint()), w->size()); }
  static const theme::AssetCardStyle& style() { return theme::AppTheme::of(nullptr).styles().assetCard; }
};

TEST_P(TradeCardsRender, TheAssetCardPaintsItsState) {
  const State state = std::get<1>(GetParam());
  if (state == State::signedOut) {
    cashAccountSignedOut();
  } else {
    signIn(sim::kDemoCashAccount);
  }
  make({assetCard(state == State::hidden)});
  ASSERT_NE(asset(), nullptr);
  TotalAsset* total = asset()->body()->totalAsset();
  MyFund* fund = asset()->body()->myFund();
  qorvi::test::drainEvents(4);
  const QImage image = c->host.grab().toImage();
  const QColor bg = style().background;
  const QRect body = inHost(asset()->body());
  EXPECT_TRUE(near(image.pixelColor(body.right() - 4, body.top() + 2), bg)) << "the body on the card background";
  EXPECT_TRUE(paints(total, "等值总资产"));
  EXPECT_TRUE(paints(total, "今日盈亏"));
  EXPECT_TRUE(paints(total, "资产明细"));
  EXPECT_TRUE(paints(fund, "我的资金"));
  EXPECT_TRUE(paints(asset()->title(), sim::kDemoCashAccount));
  EXPECT_TRUE(paints(asset()->title(), "现金"));
  const QRect table = inHost(total->detailTable());
  EXPECT_GT(inkIn(image, table.adjusted(table.width() - 100, 0, -2, 0), bg), 50) << "the detail values";
  // The alternate rows' tint lies on the card's background in both themes.
  const QColor alternate = image.pixelColor(table.left() + 100, table.top() + 29 + 14);
  EXPECT_LT(std::abs(alternate.lightness() - bg.lightness()), 40) << "second row";
  switch (state) {
    case State::signedOut: {
      const QRect button = total->unlockRect().translated(inHost(total).topLeft()).toRect();
      EXPECT_TRUE(near(image.pixelColor(button.left() + 6, button.center().y()), style().unlockBg));
      EXPECT_TRUE(paints(total, "解锁查看"));
      EXPECT_TRUE(paints(total, "- -"));
      EXPECT_TRUE(fund->showsEmptyView());
      EXPECT_TRUE(paints(fund, "暂无数据"));
      {
        const QRect f = inHost(fund);
        EXPECT_GT(inkIn(image, QRect(f.center().x() - 75, f.top() + 129 + 20, 150, 80), bg), 200)
            << "the empty picture";
      }
      break;
    }
    case State::plain: {
      EXPECT_TRUE(paints(total, total->totalText()));
      EXPECT_NE(total->totalText(), "****");
      ASSERT_FALSE(fund->tables().empty());
      const QRect firstHead = inHost(fund->tables()[0]).translated(0, -24);
      EXPECT_GT(inkIn(image, QRect(firstHead.left() + 10, firstHead.top(), 100, 20), bg), 40)
          << "the first currency's picture and title";
      EXPECT_TRUE(paints(total, total->profitText()));
      const QRect eye = total->eyeRect().translated(inHost(total).topLeft()).toRect();
      EXPECT_GT(inkIn(image, eye, bg), 4) << "the eye";
      const QRect first = inHost(fund->tables()[0]);
      EXPECT_GT(inkIn(image, first, bg), 100) << "the first currency's rows";
      break;
    }
    case State::hidden:
      EXPECT_TRUE(paints(total, "****"));
      EXPECT_FALSE(paints(total, "解锁查看"));
      break;
  }
}

class PositionCardRender : public TradeCardsSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    TradeCardsSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    TradeCardsSim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  QRect inHost(const QWidget* w) const { return QRect(w->mapTo(&c->host, QPoint()), w->size()); }
};

TEST_P(PositionCardRender, ThePositionsCardPaintsItsTitleAndRows) {
  signIn(sim::kDemoCashAccount);
  make({positionCard()});
  auto* container = position()->body()->findChild<tables::TradePositionCardContainer*>();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container->viewModel() && container->viewModel()->rowCount() > 3; },
                                     20000));
  qorvi::test::drainEvents(6);
  const QImage image = c->host.grab().toImage();
  auto* title = c->canvas->findChild<CardTitleText*>();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(paints(title, "证券持仓"));
  EXPECT_EQ(title->titleFont().weight(), QFont::Medium);
  const QRect body = inHost(position()->body());
  const QColor bg = theme::AppTheme::of(nullptr).color().contentBackground;
  EXPECT_GT(inkIn(image, body.adjusted(0, body.height() / 3, 0, 0), bg), 200) << "position rows";
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeCardsRender,
                         testing::Combine(testing::Bool(), testing::Values(State::signedOut, State::plain, State::hidden)));
INSTANTIATE_TEST_SUITE_P(Themes, PositionCardRender, testing::Bool());

}  // namespace trade_cards_render
}  // namespace qorvi::module::custom::test
