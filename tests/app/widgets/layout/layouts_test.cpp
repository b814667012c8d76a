#include "app/widgets/layout/divided.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app/widgets/layout/qorv_icon.h"
#include "app/widgets/layout/simple_divider.h"

#include "app_theme/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::ui {
namespace {

TEST(LeftCenterRightLayout, SidePanesShrinkInProportionWhenTheyDoNotFit) {
  const LeftCenterRightLayout::Options both{.leftWidth = 300, .rightWidth = 372};
  const auto [a, b] = LeftCenterRightLayout::paneWidths(500, both);
  EXPECT_NEAR(a, 223.2, 0.05);
  EXPECT_NEAR(b, 276.8, 0.05);
  const auto [ua, ub] = LeftCenterRightLayout::paneWidths(std::numeric_limits<qreal>::infinity(), both);
  EXPECT_EQ(ua, 300);
  EXPECT_EQ(ub, 372);
  const auto [ha, hb] = LeftCenterRightLayout::paneWidths(
      300, {.leftWidth = 300, .rightWidth = 372, .showLeft = false, .showRight = true});
  EXPECT_EQ(ha, 0);
  EXPECT_EQ(hb, 300);
  const auto [na, nb] = LeftCenterRightLayout::paneWidths(0, {.showLeft = true, .showRight = true});
  EXPECT_EQ(na + nb, 0);  // nothing to scale, no division by zero
}

TEST(LeftCenterRightLayout, PanesMeetAcrossTheWidth) {
  auto* left = new QLabel;
  auto* center = new QLabel;
  auto* right = new QLabel;
  LeftCenterRightLayout layout(left, center, right, {.leftWidth = 320, .rightWidth = 372});
  layout.show();
  layout.resize(1200, 700);
  EXPECT_EQ(left->geometry(), QRect(0, 0, 320, 700));
  EXPECT_EQ(center->geometry(), QRect(320, 0, 1200 - 320 - 372, 700));
  EXPECT_EQ(right->geometry(), QRect(1200 - 372, 0, 372, 700));

  layout.resize(500, 700);
  EXPECT_EQ(center->width(), 0);
  EXPECT_EQ(left->width() + right->width(), 500);

  layout.setShowRight(false);
  layout.resize(1200, 700);
  EXPECT_FALSE(right->isVisibleTo(&layout));
  EXPECT_EQ(center->geometry(), QRect(320, 0, 880, 700));
}

TEST(LeftCenterRightKeepLayout, AHiddenPaneStaysBuiltUnderTheCentre) {
  auto* left = new QLineEdit;
  left->setText(QStringLiteral("typed"));
  QPointer<QLineEdit> kept(left);
  auto* center = new QLabel;
  auto* right = new QLabel;
  LeftCenterRightKeepLayout layout(left, {center}, {right}, {.leftWidth = 320, .rightWidth = 372});
  layout.resize(1200, 700);
  layout.show();
  EXPECT_EQ(center->geometry(), QRect(320, 0, 508, 700));

  layout.setShowLeft(false);
  EXPECT_EQ(center->geometry(), QRect(0, 0, 828, 700));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->isVisible());  // still there, covered by the centre
  EXPECT_EQ(kept->geometry(), QRect(0, 0, 320, 700));
  layout.setShowLeft(true);
  EXPECT_EQ(kept->text(), QStringLiteral("typed"));
  // No scaling: the panes keep their widths in a narrow frame.
  layout.resize(400, 700);
  EXPECT_EQ(kept->width(), 320);
  EXPECT_EQ(right->width(), 372);
  // The centre is painted last, over both panes.
  const QObjectList& children = layout.children();
  EXPECT_EQ(children.last(), center);
}

TEST(Dividers, MarginsKeepOnlyTheMainAxisSides) {
  SimpleDivider vertical(core::SimpleDividerDirection::vertical, 1, QMarginsF(12, 12, 12, 12), {});
  EXPECT_EQ(vertical.effectiveMargin(), QMarginsF(0, 12, 0, 12));
  vertical.resize(1, 100);
  EXPECT_EQ(vertical.lineRect(), QRectF(0, 12, 1, 76));

  SimpleDivider horizontal(core::SimpleDividerDirection::horizontal, 0.5, QMarginsF(16, 8, 16, 8), {});
  EXPECT_EQ(horizontal.effectiveMargin(), QMarginsF(16, 0, 16, 0));
  horizontal.resize(200, 1);
  EXPECT_EQ(horizontal.lineRect(), QRectF(16, 0, 168, 0.5));
  EXPECT_EQ(horizontal.colorNow(), theme::AppTheme::of(&horizontal).color().primaryDivider);

  std::unique_ptr<SimpleDivider> rule(qorvDivider());
  EXPECT_EQ(rule->thickness(), 0.5);
}

TEST(Divided, InsetGivesRoomOnTheDividersSideOnly) {
  struct Case {
    Qt::Alignment alignment;
    QMargins inset;
  };
  const Case table[] = {
      {Qt::AlignTop | Qt::AlignRight, QMargins(0, 1, 0, 0)},
      {Qt::AlignBottom | Qt::AlignRight, QMargins(0, 0, 0, 1)},
      {Qt::AlignVCenter | Qt::AlignRight, QMargins()},
  };
  for (const Case& c : table) {
    auto* child = new QLabel(QStringLiteral("row"));
    Divided divided(child, {.alignment = c.alignment, .thickness = 0.5, .inset = true});
    EXPECT_EQ(divided.childInset(), c.inset);
  }
  auto* child = new QLabel(QStringLiteral("row"));
  Divided bottom(child, {.thickness = 0.5});
  bottom.show();
  bottom.resize(300, 40);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 300, 40));  // no inset: the line lies over the child
  EXPECT_EQ(bottom.divider()->geometry().bottom(), 39);
  Divided none(new QLabel, {.showDivider = false});
  EXPECT_EQ(none.divider(), nullptr);
}

TEST(QORVIcon, LinesUpOnAFixedStrut) {
  QORVIcon icon({.codePoint = 0xE611, .fontPackage = QStringLiteral("app_theme")}, {}, 14, 1.2, QMargins(2, 0, 2, 0));
  EXPECT_EQ(icon.icon().familyName(), QStringLiteral("packages/app_theme/IconFont"));
  EXPECT_DOUBLE_EQ(icon.lineHeight(), 14 * 1.2);
  EXPECT_EQ(icon.sizeHint(), QSize(14 + 4, 17));
  EXPECT_FALSE(icon.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(icon.colorNow(), theme::AppTheme::of(&icon).color().primaryText);
}

}  // namespace
}  // namespace qorvi::ui
