// The two result pages as they draw in both themes (white whatever the
// theme, the fixed colours and sizes of the design), and where their pill
// and back control lead: the window's first page, whatever lies between.
#include "app/module/ipo/pages/ipo_offering/ipo_commit_fail.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_result_view.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_success.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using qorvi::test::countNear;

QImage grab(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32);
  image.fill(Qt::black);
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

const QColor kRed = QColor::fromRgb(0xE92424);

class IpoCommitPages : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(IpoCommitPages, SuccessIsWhiteWithPictureHeadingPillAndLink) {
  IpoCommitSuccess page;
  page.resize(400, 600);
  page.show();
  QApplication::processEvents();
  IpoCommitResultView& body = *page.body();
  const QImage image = grab(page);
  const QPoint origin = body.mapTo(&page, QPoint());

  // White everywhere the content leaves free, in both themes.
  EXPECT_EQ(image.pixelColor(origin + QPoint(5, 5)), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(origin + QPoint(5, body.height() - 5)), QColor(Qt::white));

  const QRectF picture = body.pictureRect();
  EXPECT_EQ(picture.size(), QSizeF(60, 60));
  EXPECT_EQ(picture.top(), 32);
  EXPECT_NEAR(picture.center().x(), body.width() / 2.0, 0.5);
  // The house picture: a red disc with a white tick across its middle.
  EXPECT_GT(countNear(image, picture.toAlignedRect().translated(origin), kRed), 1500);
  EXPECT_GT(countNear(image, picture.adjusted(15, 15, -15, -15).toAlignedRect().translated(origin), Qt::white), 30);
  EXPECT_EQ(body.headingRect().top(), picture.bottom() + 20);

  EXPECT_EQ(body.heading(), QStringLiteral("新股认购提交成功"));
  EXPECT_TRUE(body.reasonLine().isEmpty());
  const QRectF pill = body.pillRect();
  EXPECT_EQ(pill.top(), body.headingRect().bottom() + 50);
  EXPECT_EQ(pill.height(), 40);
  EXPECT_EQ(pill.left(), 115);
  EXPECT_EQ(pill.width(), 400 - 230);
  const QRectF link = body.linkRect();
  EXPECT_EQ(link.bottom(), body.height() - 60);

  const std::vector<test::PaintedText> painted = test::paintedTexts(&body);
  QStringList texts;
  for (const auto& t : painted) texts << t.text;
  EXPECT_EQ(texts, (QStringList{QStringLiteral("新股认购提交成功"), QStringLiteral("返回新股中心"),
                                QStringLiteral("查看认购记录")}));
  // Heading #181818, the pill's outline and label #E92424, the link #C69546.
  EXPECT_GT(countNear(image, body.headingRect().toAlignedRect().translated(origin), QColor::fromRgb(0x181818), 30), 20);
  EXPECT_GT(countNear(image, QRect(pill.left() + 20, pill.top(), pill.width() - 40, 2).translated(origin), kRed, 60), 40);
  EXPECT_GT(countNear(image, pill.adjusted(20, 8, -20, -8).toAlignedRect().translated(origin), kRed, 60), 20);
  EXPECT_GT(countNear(image, link.toAlignedRect().translated(origin), QColor::fromRgb(0xC69546), 40), 10);
}

TEST_P(IpoCommitPages, FailureShowsTheReasonLineEvenWhenEmpty) {
  for (const QString& reason : {QStringLiteral("Insufficient purchasing power"), QString()}) {
    SCOPED_TRACE(reason.toStdString());
    IpoCommitFail page(reason);
    page.resize(400, 600);
    page.show();
    QApplication::processEvents();
    IpoCommitResultView& body = *page.body();
    EXPECT_EQ(page.reasonMsg(), reason);
    EXPECT_EQ(body.heading(), QStringLiteral("新股认购提交失败"));
    EXPECT_EQ(body.reasonLine(), QStringLiteral("原因:") + reason);
    EXPECT_EQ(body.reasonRect().top(), body.headingRect().bottom() + 12);
    EXPECT_EQ(body.pillRect().top(), body.reasonRect().bottom() + 50);
    const QImage image = grab(page);
    const QPoint origin = body.mapTo(&page, QPoint());
    EXPECT_EQ(image.pixelColor(origin + QPoint(5, 5)), QColor(Qt::white));
    EXPECT_GT(countNear(image, body.reasonRect().toAlignedRect().translated(origin), QColor::fromRgb(0x666666), 30), 10);
    // Its picture is not the accepted one: no tick, an upright mark.
    EXPECT_NE(image.pixelColor(origin + body.pictureRect().center().toPoint() + QPoint(0, -10)),
              image.pixelColor(origin + body.pictureRect().center().toPoint() + QPoint(-12, 0)));
  }
}

TEST_P(IpoCommitPages, ANarrowPageKeepsThePillAtLeast145Wide) {
  IpoCommitSuccess page;
  page.resize(300, 500);
  EXPECT_EQ(page.body()->pillRect().width(), 145);
  EXPECT_NEAR(page.body()->pillRect().center().x(), page.body()->width() / 2.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoCommitPages, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

// The pill and the bar's back control both go to the first page.
TEST(IpoCommitPagesNavigation, PillAndBackPopToTheFirstPage) {
  for (const bool useBar : {false, true}) {
    SCOPED_TRACE(useBar ? "back control" : "pill");
    navigator::Navigator nav;
    nav.resize(400, 600);
    nav.show();
    const auto plain = [](const char* name) {
      return navigator::Route::page(navigator::RouteSettings{QString::fromLatin1(name), {}},
                                    [](QWidget* parent, const navigator::RouteSettings&) { return new QLabel(parent); },
                                    navigator::TransitionType::none);
    };
    (void)nav.push(plain("first"));
    (void)nav.push(plain("form"));
    (void)nav.push(plain("confirm"));
    IpoCommitFail* page = nullptr;
    (void)nav.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("fail"), {}},
        [&](QWidget* parent, const navigator::RouteSettings&) { return page = new IpoCommitFail(QString(), parent); },
        navigator::TransitionType::none));
    nav.finishTransitions();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(nav.routes().size(), 4u);
    QApplication::processEvents();
    QWidget* target = page->body();
    QPoint at = page->body()->pillRect().center().toPoint();
    if (useBar) {
      target = page->findChild<QWidget*>(QStringLiteral("subWindowBack"));
      ASSERT_NE(target, nullptr);
      at = target->rect().center();
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    nav.finishTransitions();
    ASSERT_EQ(nav.routes().size(), 1u);
    EXPECT_EQ(nav.routes().front()->name(), QStringLiteral("first"));
  }
}

}  // namespace
}  // namespace qorvi::module::ipo
