// The card base on a real canvas: what the card offers its widgets, how its
// record changes reach the canvas, the link group it keeps, the title bar's
// link-group chooser (and where it opens) and its close button.
#include "app/module/custom/base/linkage_button.h"
#include "card_fixture.h"
#include "ccview/cc_link_manager.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using namespace std::chrono_literals;
using test::baseTestConfig;
using test::CardFixture;

class BaseCardTest : public testing::Test {
protected:
  CardFixture f;

  ccview::CCLinkManager& hub() const { return f.canvas->linkManager(); }
  const ccview::CCCardConfig& stored(const char* id) const { return *f.controller->find(QString::fromLatin1(id)); }
  test::TestBaseCard* card(const char* id) const { return f.card(QString::fromLatin1(id)); }
};

TEST_F(BaseCardTest, TheCardOffersItsViewModelUnderEveryFaceItHas) {
  f.makeCanvas({baseTestConfig("a", {50, 50, 300, 200}, 1)});
  QWidget* content = card("a")->content;
  EXPECT_EQ(state::maybeRead<test::TestCardViewModel>(content), &card("a")->viewModel());
  EXPECT_EQ(state::maybeRead<CardViewModel>(content), &card("a")->viewModel());
  EXPECT_EQ(state::maybeRead<TradePanelCardHost>(content), &card("a")->viewModel());
  EXPECT_EQ(state::maybeRead<HandicapCardHost>(content), nullptr);
  EXPECT_EQ(state::maybeRead<providers::RefreshProvider>(content), &card("a")->viewModel().refreshProvider());
  // The title bar is 32 high with the refresh button asked for.
  EXPECT_EQ(card("a")->bar->height(), 32);
  EXPECT_NE(card("a")->bar->refreshButton(), nullptr);
  // Pop-ups the card opens in its nearest overlay stay inside the card.
  EXPECT_NE(overlay::OverlayHost::of(content), &f.host);
  EXPECT_EQ(overlay::OverlayHost::rootOf(content), &f.host);
}

TEST_F(BaseCardTest, RecordChangesOfTheViewModelReachTheCanvas) {
  f.makeCanvas({baseTestConfig("a", {50, 50, 300, 200}, 1), baseTestConfig("b", {400, 50, 300, 200}, 2)});
  int stores = 0;
  auto sub = f.controller->addConfigListener([&](const auto&, const auto&) { ++stores; });
  test::TestCardViewModel& a = card("a")->viewModel();
  const int rebuilds = f.canvas->rebuildCount();
  const int bTold = card("b")->viewModel().configChanges;
  const int aTold = a.configChanges;

  // An unchanged record saved: stored and the canvas rebuilt; nobody is told.
  a.saveData();
  CardFixture::settle();
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(f.canvas->rebuildCount(), rebuilds + 1);
  EXPECT_EQ(card("b")->viewModel().configChanges, bTold);
  EXPECT_EQ(a.configChanges, aTold);

  // A changed symbol pushed without a rebuild is stored as it is.
  a.data().symbol = QStringLiteral("00700.hk");
  a.pushConfig(false);
  CardFixture::settle();
  EXPECT_EQ(stores, 2);
  EXPECT_EQ(f.canvas->rebuildCount(), rebuilds + 1);
  EXPECT_EQ(stored("a").dataAs<test::SymbolData>()->symbol, "00700.hk");
  // … and a move afterwards does not write the old symbol back.
  f.press({60, 60});
  f.move({90, 90});
  f.move({120, 120});
  f.release({120, 120});
  CardFixture::settle();
  EXPECT_EQ(stored("a").x, 110);
  EXPECT_EQ(stored("a").dataAs<test::SymbolData>()->symbol, "00700.hk");

  // Outside a canvas nothing is stored, and nothing fails.
  const int storesBefore = stores;
  QWidget loose;
  a.updateConfig(&loose, a.config());
  EXPECT_EQ(stores, storesBefore);
}

TEST_F(BaseCardTest, ARecordFromTheCanvasNeverChangesTheCardsGroup) {
  f.makeCanvas({baseTestConfig("a", {50, 50, 300, 200}, 1, 2)});
  ccview::CCCardConfig fromCanvas = stored("a");
  fromCanvas.groupId = 4;
  card("a")->onConfigChanged(fromCanvas);
  EXPECT_EQ(card("a")->viewModel().groupId(), 2);
  EXPECT_EQ(card("a")->config().groupId, 2);
  // Nor does a rebuild with such a record.
  f.controller->onConfigChange(fromCanvas, true);
  CardFixture::settle();
  EXPECT_EQ(card("a")->viewModel().groupId(), 2);
  EXPECT_EQ(hub().listenerCount(2), 1u);
}

TEST_F(BaseCardTest, PickingAGroupLeavesTheOldOneAndJoinsTheNew) {
  f.makeCanvas({baseTestConfig("a", {50, 50, 300, 200}, 1, 3, QStringLiteral("00700.hk")),
                baseTestConfig("b", {400, 50, 300, 200}, 2, 5, QStringLiteral("09988.hk"))});
  LinkageButton* button = card("a")->bar->linkageButton();
  EXPECT_EQ(button->shownGroup(), 3);
  EXPECT_EQ(hub().listenerCount(3), 1u);

  // 3 → 5 through the chooser: the card takes group 5's security.
  f.click(f.centreOf(button));
  CardFixture::settle();
  LinkageChooser* chooser = button->container()->chooser();
  ASSERT_NE(chooser, nullptr);
  f.click(chooser->mapTo(&f.host, chooser->items()[5].rect.center().toPoint()));
  CardFixture::settle();
  EXPECT_EQ(button->shownGroup(), 5);
  EXPECT_EQ(card("a")->viewModel().groupId(), 5);
  EXPECT_EQ(stored("a").groupId, 5);
  EXPECT_EQ(hub().listenerCount(3), 0u);
  EXPECT_EQ(hub().listenerCount(5), 2u);
  EXPECT_EQ(card("a")->received.back(), "09988.hk");

  // The same group again: leave and rejoin, with the group's replay.
  const qsizetype before = card("a")->received.size();
  button->pick(5);
  EXPECT_EQ(card("a")->received.size(), before + 1);
  EXPECT_EQ(hub().listenerCount(5), 2u);

  // Group 0: out of every group, the grey icon.
  button->pick(0);
  EXPECT_EQ(button->shownGroup(), 0);
  EXPECT_EQ(stored("a").groupId, 0);
  EXPECT_EQ(hub().listenerCount(5), 1u);
}

TEST_F(BaseCardTest, ClosingRemovesTheCardAndItsGroupUnlessTheCanvasIsLocked) {
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "open");
    delete f.canvas;
    f.canvas = nullptr;
    f.makeCanvas({baseTestConfig("a", {50, 50, 300, 200}, 1, 3, QStringLiteral("00700.hk"))},
                 ccview::CCLayoutConfig{0, 0, locked});
    f.time.advance(1s);  // past the close button's throttle
    f.click(f.centreOf(card("a")->bar->closeButton()));
    CardFixture::settle();
    EXPECT_EQ(f.controller->find(QStringLiteral("a")) != nullptr, locked);
    EXPECT_EQ(hub().listenerCount(3), locked ? 1u : 0u);
    EXPECT_EQ(f.canvas->frameOf(QStringLiteral("a")) != nullptr, locked);
  }
}

TEST_F(BaseCardTest, TheChooserOpensBelowTheButtonOrInsideTheWindowsEdges) {
  struct Case {
    const char* name;
    QRectF card;
    bool right;
    bool low;
  };
  const std::vector<Case> cases = {
      {"room below and to the right", {50, 50, 300, 200}, false, false},
      {"at the right edge", {700, 50, 300, 200}, true, false},
      {"at the bottom edge", {50, 560, 300, 130}, false, true},
      {"in the corner", {700, 560, 300, 130}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete f.canvas;
    f.canvas = nullptr;
    f.makeCanvas({baseTestConfig("a", c.card, 1)});
    LinkageButton* button = card("a")->bar->linkageButton();
    const QRect face(button->mapTo(&f.host, QPoint(0, 0)), button->size());
    f.click(face.center());
    CardFixture::settle();
    LinkageChooser* chooser = button->container()->chooser();
    ASSERT_NE(chooser, nullptr);
    const QRectF panel = chooser->panelRect().translated(chooser->mapTo(&f.host, QPoint(0, 0)));
    EXPECT_EQ(panel.size(), QSizeF(156, 142));
    EXPECT_EQ(panel.left(), c.right ? 1000 - 156 - 2 : face.left());
    EXPECT_EQ(panel.top(), c.low ? face.top() - 142 - 12 : face.bottom() + 1);
    EXPECT_TRUE(QRectF(f.host.rect()).contains(panel));
    // A click outside closes it.
    f.click({5, 5});
    CardFixture::settle();
    f.time.advance(1s);
    EXPECT_EQ(button->container()->chooser(), nullptr);
  }
}

}  // namespace
}  // namespace qorvi::module::custom
