#include "app/widgets/text/overlay_on_flow.h"
#include "app/widgets/text/txt_overlay_on_flow.h"
#include "app/widgets/text/flow_popup_p.h"
#include "app/widgets/widget_events.h"

#include "../overlay/overlay_fixture.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPointer>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using overlay::test::OverlayFixture;

const QString kName = QStringLiteral("腾讯控股有限公司 Tencent Holdings Limited");

class OverflowTextTest : public testing::Test {
protected:
  OverlayFixture f;

  TxtOverlayOnFlow* place(QRect geometry, const QString& text = kName) {
    auto* t = new TxtOverlayOnFlow(text, theme::TextStyle{.pixelSize = 14}, {}, f.page);
    t->setGeometry(geometry);
    t->show();
    return t;
  }

  detail::FlowPopupBubble* bubble(const overlay::OverlayEntryPtr& entry) const {
    return entry ? qobject_cast<detail::FlowPopupBubble*>(entry->widget()) : nullptr;
  }

  static qreal popupTextWidth(const QString& text) {
    const int size = theme::AppTheme::instance().styles().overflowPopup.textPixelSize;
    return QFontMetricsF(theme::pcThemedFont(theme::TextStyle{.pixelSize = size}).font()).horizontalAdvance(text);
  }
};

TEST_F(OverflowTextTest, OnlyACutTextShowsItsWholeTextAboveItAfterTheFrame) {
  TxtOverlayOnFlow* wide = place(QRect(40, 200, 600, 20));
  EXPECT_FALSE(wide->isCut());
  test::sendEnter(wide);
  OverlayFixture::flush();
  EXPECT_EQ(wide->popup(), nullptr);
  EXPECT_EQ(wide->shownText(), kName);

  TxtOverlayOnFlow* narrow = place(QRect(40, 300, 80, 20));
  EXPECT_TRUE(narrow->isCut());
  EXPECT_TRUE(narrow->shownText().endsWith(QChar(0x2026)));
  test::sendEnter(narrow);
  EXPECT_EQ(narrow->popup(), nullptr);  // not before the frame ends
  OverlayFixture::flush();
  ASSERT_NE(narrow->popup(), nullptr);
  ASSERT_TRUE(narrow->popup()->mounted());
  EXPECT_EQ(narrow->popup()->host(), &f.host);
  const detail::FlowPopupBubble* b = bubble(narrow->popup());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), kName);
  // x, then y − h − 8 − h / 2 for a 20-px text at y = 300.
  EXPECT_DOUBLE_EQ(b->box().left(), 40);
  EXPECT_DOUBLE_EQ(b->box().top(), 300 - 20 - 8 - 10);
  EXPECT_NEAR(b->box().width(), popupTextWidth(kName) + 8, 0.01);

  test::sendLeave(narrow);
  OverlayFixture::flush();
  EXPECT_EQ(narrow->popup(), nullptr);
  EXPECT_EQ(f.host.entryCount(), 0u);

  // Widened until it fits: no popup any more.
  narrow->resize(600, 20);
  EXPECT_FALSE(narrow->isCut());
  test::sendEnter(narrow);
  OverlayFixture::flush();
  EXPECT_EQ(narrow->popup(), nullptr);
}

TEST_F(OverflowTextTest, APopupNearTheRightEdgeEndsTwentyPixelsBeforeIt) {
  TxtOverlayOnFlow* t = place(QRect(740, 200, 50, 20));
  test::sendEnter(t);
  OverlayFixture::flush();
  const detail::FlowPopupBubble* b = bubble(t->popup());
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->box().left(), f.host.width() - popupTextWidth(kName) - 20, 0.01);
}

TEST_F(OverflowTextTest, RemovalHidesThePopupAndHoverChangesInOneFrameLeaveAtMostOne) {
  TxtOverlayOnFlow* t = place(QRect(40, 200, 60, 20));
  test::sendEnter(t);
  test::sendLeave(t);
  test::sendEnter(t);
  test::sendEnter(t);
  OverlayFixture::flush();
  EXPECT_EQ(f.host.entryCount(), 1u);

  test::sendEnter(t);
  test::sendLeave(t);
  OverlayFixture::flush();
  EXPECT_EQ(f.host.entryCount(), 0u);

  test::sendEnter(t);
  OverlayFixture::flush();
  const overlay::OverlayEntryPtr entry = t->popup();
  ASSERT_TRUE(entry && entry->mounted());
  delete t;
  EXPECT_FALSE(entry->mounted());
  // A show still waiting for the frame finds its text gone.
  TxtOverlayOnFlow* other = place(QRect(40, 240, 60, 20));
  test::sendEnter(other);
  delete other;
  OverlayFixture::flush();
  EXPECT_EQ(f.host.entryCount(), 0u);
}

TEST_F(OverflowTextTest, AnExplainingIconShowsItsTipFivePixelsAboveAndNoWiderThan400) {
  auto* icon = new QWidget;
  icon->setFixedSize(14, 14);
  const QString longTip = QString(300, QChar(0x8BF4));
  auto* tip = new OverlayOnFlow(icon, longTip, f.page);
  tip->setGeometry(100, 400, 14, 14);
  tip->show();
  test::sendEnter(tip);
  OverlayFixture::flush();
  const detail::FlowPopupBubble* b = bubble(tip->popup());
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->box().left(), 100);
  EXPECT_DOUBLE_EQ(b->box().bottom(), 400 - 5);
  EXPECT_LE(b->box().width(), 400);
  EXPECT_GT(b->box().height(), 2 * 12 * 1.4);  // wrapped onto several lines
  test::sendLeave(tip);
  OverlayFixture::flush();
  EXPECT_EQ(f.host.entryCount(), 0u);
}

}  // namespace
}  // namespace qorvi::ui
