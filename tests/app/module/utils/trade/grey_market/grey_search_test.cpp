// The grey-market security field against the simulated broker's grey list:
// focus lists everything, typing filters by symbol and names, Tab and leaving
// choose by symbol only, a row click reports the lower-cased symbol once, and
// the pop-up sits under the field in the window's overlay.
#include "../../broker_sim_fixture.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "simulator/grey_market_routes.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

namespace qorvi::module::trade {
namespace {

using quote::GreyMarketQuoteProvider;

class GreySearch : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    quote::CacheManager::shared().resetForTesting();
    useList(Json::array({Json{{"stockCode", "2498"}, {"stockName", "ROBOSENSE"}},
                         Json{{"stockCode", "700"}, {"stockName", "TENCENT"}},
                         Json{{"stockCode", "9988"}, {"stockName", "BABA-W"}}}));
  }
  void TearDown() override {
    delete window;
    quote::CacheManager::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }

  void useList(const Json& list) {
    sim->greyMarket().setGreyList(list);
    ASSERT_TRUE(async::blockingWait(GreyMarketQuoteProvider::shared().fetchGreyMarketList()).isSuccess());
  }
  TradePageGreySearch& make(TradePageGreySearch::Options options = {}) {
    options.onSelected = [this](const QString& symbol) { reported << symbol; };
    window = new QWidget;
    window->resize(600, 500);
    auto* host = new overlay::OverlayHost(window);
    host->setGeometry(window->rect());
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Made first so the window's first focus goes to it, not to the search.
    other = new QLineEdit(page);
    other->setObjectName(QStringLiteral("otherField"));
    search = new TradePageGreySearch(std::move(options), page);
    column->addWidget(search);
    column->addWidget(other);
    column->addStretch(1);
    host->setContent(page);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    return *search;
  }
  void focusField() {
    search->field()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return search->field()->hasFocus(); }));
  }
  void leave() {
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !search->field()->hasFocus(); }));
  }

  QWidget* window = nullptr;
  TradePageGreySearch* search = nullptr;
  QLineEdit* other = nullptr;
  QStringList reported;
};

TEST_F(GreySearch, FocusEmptiesTheFieldAndListsTheWholeListUnderIt) {
  TradePageGreySearch& s = make({.assetId = QStringLiteral("02498.hk")});
  EXPECT_EQ(s.field()->text(), QStringLiteral("02498.HK"));
  EXPECT_EQ(s.lastConfirmed(), QStringLiteral("02498.HK"));
  focusField();
  EXPECT_TRUE(s.field()->text().isEmpty());
  EXPECT_EQ(s.resultSymbols(), (QStringList{"02498.hk", "00700.hk", "09988.hk"}));
  ASSERT_TRUE(s.popupShown());
  auto* host = overlay::OverlayHost::rootOf(&s);
  const QRectF field = host->rectOf(s.field());
  EXPECT_EQ(s.popup()->geometry(), QRect(int(field.left()) - 12, int(field.bottom()) + 12, 224, 314));
  EXPECT_TRUE(reported.isEmpty());
}

TEST_F(GreySearch, TabChoosesTheFirstSymbolContainingTheTextInUpperCase) {
  TradePageGreySearch& s = make({.assetId = QStringLiteral("02498.hk")});
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("700"));
  EXPECT_EQ(s.resultSymbols(), QStringList{QStringLiteral("00700.hk")});
  QTest::keyClick(s.field(), Qt::Key_Tab);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !s.field()->hasFocus(); }));
  EXPECT_EQ(reported, QStringList{QStringLiteral("00700.HK")});
  EXPECT_EQ(s.field()->text(), QStringLiteral("00700.HK"));
  EXPECT_FALSE(s.popupShown());
  // The confirmed text typed again and left: nothing new.
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("00700.HK"));
  leave();
  EXPECT_EQ(reported.size(), 1);
}

TEST_F(GreySearch, ARowClickReportsTheLowerCasedSymbolOnce) {
  TradePageGreySearch& s = make();
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("99"));
  ASSERT_EQ(s.resultSymbols(), QStringList{QStringLiteral("09988.hk")});
  QWidget* list = s.popup()->findChild<QWidget*>(QStringLiteral("greySearchResults"));
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(40, 16));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !s.popupShown(); }));
  qorvi::test::drainEvents();
  EXPECT_EQ(reported, QStringList{QStringLiteral("09988.hk")});
  EXPECT_EQ(s.lastConfirmed(), QStringLiteral("09988.HK"));
  EXPECT_FALSE(s.field()->hasFocus());
}

TEST_F(GreySearch, NamesFilterButLeavingConsidersSymbolsOnly) {
  TradePageGreySearch& s = make({.assetId = QStringLiteral("02498.hk")});
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("tenc"));
  EXPECT_EQ(s.resultSymbols(), QStringList{QStringLiteral("00700.hk")});
  leave();
  EXPECT_TRUE(reported.isEmpty());
  EXPECT_EQ(s.field()->text(), QStringLiteral("02498.HK"));
  // Case is ignored: "hk" is in every numeric code's symbol.
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("hk"));
  EXPECT_EQ(s.resultSymbols().size(), 3);
}

TEST_F(GreySearch, AClickOutsideThePanelClosesItAndNothingMatchesShowsTheEmptyBox) {
  TradePageGreySearch& s = make();
  focusField();
  QTest::keyClicks(s.field(), QStringLiteral("zzz"));
  EXPECT_TRUE(s.resultSymbols().isEmpty());
  ASSERT_TRUE(s.popupShown());
  QTest::mouseClick(other, Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !s.popupShown(); }));
  EXPECT_TRUE(reported.isEmpty());
  EXPECT_TRUE(s.field()->text().isEmpty()) << "nothing confirmed yet";
}

TEST_F(GreySearch, ReadOnlyHasNoFieldAndGoingAwayTakesThePopupAlong) {
  TradePageGreySearch& ro = make({.assetId = QStringLiteral("00700.hk"), .readOnly = true});
  EXPECT_EQ(ro.field(), nullptr);
  EXPECT_FALSE(ro.popupShown());
  delete window;
  window = nullptr;

  TradePageGreySearch& s = make();
  focusField();
  auto* host = overlay::OverlayHost::rootOf(&s);
  ASSERT_EQ(host->entries(overlay::OverlayLayer::popover).size(), 1u);
  delete search;
  EXPECT_TRUE(host->entries(overlay::OverlayLayer::popover).empty());
}

// The pop-up drawn in both desktop themes: its panel, a hovered row, the
// field's frame and the unfocused field's security line.
class GreySearchRender : public GreySearch, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    GreySearch::SetUp();
  }
  void TearDown() override {
    GreySearch::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

TEST_P(GreySearchRender, PopupRowsAndSecurityLine) {
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  TradePageGreySearch& s = make({.assetId = QStringLiteral("00700.hk")});
  QCoreApplication::processEvents();
  QImage shot = window->grab().toImage();
  QWidget* line = s.findChild<QWidget*>(QStringLiteral("greySearchDisplayLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible()) << "an unfocused field shows the owner's security";
  EXPECT_EQ(shot.pixelColor(line->mapTo(window, QPoint(line->width() - 2, line->height() / 2))), c.panelBackground);
  focusField();
  EXPECT_FALSE(line->isVisible());
  QWidget* popup = s.popup();
  ASSERT_NE(popup, nullptr);
  QWidget* list = popup->findChild<QWidget*>(QStringLiteral("greySearchResults"));
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 32 + 16), list->mapToGlobal(QPointF(100, 32 + 16)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &move);  // over the second row
  QCoreApplication::processEvents();
  shot = window->grab().toImage();
  EXPECT_EQ(shot.pixelColor(popup->mapTo(window, QPoint(popup->width() / 2, popup->height() - 8))), c.panelBackground);
  EXPECT_EQ(shot.pixelColor(list->mapTo(window, QPoint(100, 32 + 2))), c.hoverBackground);
  EXPECT_EQ(shot.pixelColor(list->mapTo(window, QPoint(100, 2))), c.panelBackground);
}

INSTANTIATE_TEST_SUITE_P(Themes, GreySearchRender, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade
