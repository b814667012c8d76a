#include "app/widgets/panel/agreement.h"
#include "app/widgets/panel/policy_opener.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "async/delay.h"
#include "clock/fake_clock.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

TEST(TitlePanel, AnOwnerThatKeepsItsDirectionKeepsItShownAndEveryTapReportsTheFlip) {
  std::vector<core::PanelDirection> reported;
  TitlePanel panel({.title = QStringLiteral("指数"),
                    .body = new QWidget,
                    .showSortArrows = true,
                    .direction = core::PanelDirection::first,
                    .onDirection = [&](core::PanelDirection d) { reported.push_back(d); }});
  panel.resize(300, 200);
  panel.show();
  const QPointF arrows = panel.arrowsRect().center();
  test::sendClick(&panel, arrows);
  test::sendClick(&panel, arrows);
  EXPECT_EQ(reported, (std::vector{core::PanelDirection::last, core::PanelDirection::last}));
  EXPECT_EQ(panel.shownDirection(), core::PanelDirection::first);
  panel.setDirection(core::PanelDirection::last);
  test::sendClick(&panel, arrows);
  EXPECT_EQ(reported.back(), core::PanelDirection::first);

  // No trailing text: no link, and the arrows keep only their own 10 px.
  EXPECT_TRUE(panel.trailingRect().isNull());
  EXPECT_DOUBLE_EQ(panel.barRect().right() - panel.arrowsRect().right(), 10);
  EXPECT_DOUBLE_EQ(panel.arrowsRect().width(), 8 + 4 + 8);
  EXPECT_EQ(panel.body()->geometry(), QRect(1, 34, 298, 165));

  int trailingTaps = 0;
  TitlePanel linked({.title = QStringLiteral("涨幅榜"), .trailingText = QStringLiteral("更多"),
                     .onTrailing = [&] { ++trailingTaps; }});
  linked.resize(300, 100);
  EXPECT_DOUBLE_EQ(linked.barRect().right() - linked.trailingRect().right(), 12);
  EXPECT_EQ(linked.hitTest(linked.arrowsRect().center()), TitlePanelHit::none);
  test::sendClick(&linked, linked.trailingRect().center());
  EXPECT_EQ(trailingTaps, 1);
}

struct FakeOpener final : PolicyOpener {
  int opened = 0;
  int reported = 0;
  void directToUserPolicy(QWidget*, const theme::CustomColor&) override { ++opened; }
  void reportViewPolicy() override { ++reported; }
};

TEST(TitlePanel, AHoverRefreshShowsOnlyWhileThePointerIsOverThePanel) {
  QWidget host;
  TitlePanel panel({.title = QStringLiteral("市场概况"),
                    .showRefresh = true,
                    .refreshOnHover = true,
                    .onRefresh = []() -> QCoro::Task<void> { co_return; }},
                   &host);
  panel.resize(300, 200);
  host.show();
  ASSERT_NE(panel.refreshButton(), nullptr);
  EXPECT_FALSE(panel.refreshButton()->isVisible());
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(&panel, &enter);
  EXPECT_TRUE(panel.refreshButton()->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&panel, &leave);
  EXPECT_FALSE(panel.refreshButton()->isVisible());
  // Without the flag the button always shows.
  TitlePanel always({.title = QStringLiteral("指数"), .showRefresh = true}, &host);
  always.show();
  EXPECT_TRUE(always.refreshButton()->isVisible());
}

TEST(Agreement, TheMarkTogglesAndTheNameOpensTheAgreementWithoutToggling) {
  std::vector<bool> changes;
  Agreement row([&](bool agreed) { changes.push_back(agreed); });
  row.resize(400, 40);
  test::sendClick(&row, row.markRect().center());
  test::sendClick(&row, row.prefixRect().center());
  EXPECT_EQ(changes, (std::vector{true, false}));
  EXPECT_EQ(row.policyPixelSize(), 12);

  // Without an opener the name does nothing at all.
  test::sendClick(&row, row.policyRect().center());
  EXPECT_EQ(changes.size(), 2u);

  auto opener = std::make_shared<FakeOpener>();
  setPolicyOpener(opener);
  test::sendClick(&row, row.policyRect().center());
  setPolicyOpener(nullptr);
  EXPECT_EQ(opener->opened, 1);
  EXPECT_EQ(opener->reported, 1);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FALSE(row.agreed());

  // A narrow row takes the name at 11 px.
  row.resize(row.prefixRect().right() + 150, 40);
  EXPECT_EQ(row.policyPixelSize(), 11);
}

class RefreshLoadingButtonTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock scoped{time};
  QWidget window;

  void SetUp() override {
    window.resize(100, 100);
    window.show();
  }

  // Time passes frame by frame, with the loop turning in between.
  void run(int ms) {
    for (int t = 0; t < ms; t += 4) {
      time.advance(milliseconds(4));
      QCoreApplication::processEvents();
    }
  }

  RefreshLoadingButton* make(RefreshLoadingButton::OnPressed onPressed) {
    auto* b = new RefreshLoadingButton(std::move(onPressed), &window, time);
    b->resize(b->sizeHint());
    b->show();
    return b;
  }
};

TEST_F(RefreshLoadingButtonTest, AQuickRefreshSpinsTwoSecondsThenFinishesItsTurn) {
  int calls = 0;
  RefreshLoadingButton* b = make([&]() -> QCoro::Task<void> {
    ++calls;
    co_return;
  });
  EXPECT_EQ(b->sizeHint(), QSize(32, 32));
  test::sendClick(b, {16, 16});
  run(500);
  EXPECT_TRUE(b->isSpinning());
  EXPECT_GT(b->turn(), 0.3);
  test::sendClick(b, {16, 16});  // ignored while spinning
  run(1450);
  EXPECT_TRUE(b->isSpinning());
  run(1100);  // the minimum is over; the turn runs out
  EXPECT_FALSE(b->isSpinning());
  EXPECT_EQ(b->turn(), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b->runs(), 1);
  test::sendClick(b, {16, 16});
  EXPECT_EQ(calls, 2);
}

TEST_F(RefreshLoadingButtonTest, ALongRefreshSpinsUntilItEndsAndAFailureEndsTheSpinToo) {
  RefreshLoadingButton* slow = make([this]() -> QCoro::Task<void> {
    QCoro::Task<void> wait = async::delay(milliseconds(5000), time);
    co_await std::move(wait);
  });
  RefreshLoadingButton* failing = make([]() -> QCoro::Task<void> {
    throw std::runtime_error("network down");
    co_return;
  });
  test::sendClick(slow, {16, 16});
  test::sendClick(failing, {16, 16});
  run(4900);
  EXPECT_TRUE(slow->isSpinning());
  EXPECT_FALSE(failing->isSpinning());
  run(1200);
  EXPECT_FALSE(slow->isSpinning());
}

}  // namespace
}  // namespace qorvi::ui
