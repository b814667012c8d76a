#include "app/widgets/loading/loading_utils.h"
#include "app/widgets/loading/message_toast_utils.h"
#include "app/widgets/loading/qorv_toast.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/overlay/overlay_host.h"
#include "clock/fake_clock.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace qorvi::ui;

namespace {

class ToastsTest : public ::testing::Test {
protected:
  qorvi::clock::FakeClock clock;
  qorvi::clock::ScopedDefaultClock useClock{clock};
  qorvi::overlay::OverlayHost host;
  QWidget* page = new QWidget;

  void SetUp() override {
    host.setContent(page);
    host.resize(1000, 700);
    host.show();
  }
};

TEST_F(ToastsTest, BottomToastReplacesTheOneShowingAndGoesAfterThreeSeconds) {
  auto first = QORVToast::show(page, new QLabel(QStringLiteral("已退出登录")));
  ASSERT_TRUE(first && first->mounted());
  const QRect box = first->widget()->geometry();
  EXPECT_EQ(box.bottom() + 1, host.height() - (24 + 44));
  EXPECT_EQ(box.center().x(), host.rect().center().x());

  clock.advance(2s);
  auto second = QORVToast::show(page, new QLabel(QStringLiteral("第二条")));
  EXPECT_FALSE(first->mounted());
  EXPECT_EQ(host.entries(qorvi::overlay::OverlayLayer::toast).size(), 1u);
  clock.advance(2s);  // past the first one's end: the second stays
  EXPECT_TRUE(second->mounted());
  clock.advance(1s);
  EXPECT_FALSE(second->mounted());
  EXPECT_EQ(QORVToast::current(), nullptr);
}

TEST_F(ToastsTest, BannerNearTheTopOneAtATimeTappedOrSwipedAway) {
  int taps = 0;
  auto banner = MessageToastUtils::showMessageNotification(page, [&] { ++taps; }, QStringLiteral("<b>成交</b>"),
                                                           QStringLiteral("订单通知"));
  ASSERT_TRUE(banner && banner->mounted());
  QWidget* w = banner->widget();
  EXPECT_EQ(w->findChild<ToastText*>(QStringLiteral("bannerContent"))->lines(),
            QStringList{QStringLiteral("<b>成交</b>")});
  EXPECT_LT(w->geometry().center().y(), host.height() / 4);
  EXPECT_EQ(w->geometry().center().x(), host.rect().center().x());

  // A second banner replaces the first.
  auto next = MessageToastUtils::showMessageNotification(page, [&] { ++taps; }, QStringLiteral("b"),
                                                         QStringLiteral("t"));
  EXPECT_FALSE(banner->mounted());
  // A click runs the action, then closes.
  QTest::mouseClick(next->widget(), Qt::LeftButton, Qt::NoModifier, next->widget()->rect().center());
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(next->mounted());

  // A swipe sideways closes it without the action.
  auto swiped = MessageToastUtils::showMessageNotification(page, [&] { ++taps; }, QStringLiteral("c"),
                                                           QStringLiteral("t"));
  QWidget* s = swiped->widget();
  const QPoint from = s->rect().center();
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, from + QPoint(MessageToastUtils::kSwipeDistance + 5, 0));
  EXPECT_FALSE(swiped->mounted());
  EXPECT_EQ(taps, 1);

  auto timed = MessageToastUtils::showMessageNotification(page, {}, QStringLiteral("d"), QStringLiteral("t"));
  clock.advance(3s);
  EXPECT_FALSE(timed->mounted());
}

}  // namespace

// Wrapped lines are kept per text, width and line count: a toast that
// differs in any of them is wrapped afresh.
TEST(ToastTextTest, KeptLinesAnswerOnlyTheSameTextWidthAndLineCount) {
  const QString text = QStringLiteral("委托已提交 订单号 20261231000123 请在今日订单中查看成交情况");
  const qorvi::theme::TextStyle style = LoadingUtils::textOfIconToast();
  ToastText wide(text, style, ThemedColor(), 3);
  wide.setWrapWidth(600);
  ToastText narrow(text, style, ThemedColor(), 3);
  narrow.setWrapWidth(90);
  EXPECT_EQ(wide.lines().size(), 1);
  EXPECT_EQ(narrow.lines().size(), 3);
  EXPECT_TRUE(narrow.lines().last().endsWith(QChar(0x2026)));

  ToastText again(text, style, ThemedColor(), 3);
  again.setWrapWidth(90);
  EXPECT_EQ(again.lines(), narrow.lines());
  ToastText twoLines(text, style, ThemedColor(), 2);
  twoLines.setWrapWidth(90);
  EXPECT_EQ(twoLines.lines().size(), 2);
  ToastText other(text + QStringLiteral("。"), style, ThemedColor(), 3);
  other.setWrapWidth(600);
  EXPECT_EQ(other.lines(), QStringList{text + QStringLiteral("。")});
}
