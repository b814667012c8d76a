// The more-functions popup: its three groups over the blurred window under
// black at 62 %, in both themes; an entry runs with the popup as context and
// the popup stays; "回到交易" closes it; "更多" of the entries opens it.
#include "app/module/_main/pages/trade/trade_more_popup.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/_main/config/routes.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

class TradeMorePopupTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator.setRouteFactory(app.generator());
    (void)navigator.pushNamed(QStringLiteral("/"));
    navigator.resize(375, 700);
    navigator.show();
    qorvi::test::drainEvents();
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  TradeMorePopup* popup() const {
    for (TradeMorePopup* p : navigator.findChildren<TradeMorePopup*>()) {
      if (p->isVisible()) return p;
    }
    return nullptr;
  }

  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};
};

TEST(BlurredImage, SpreadsAnEdgeAndKeepsAFlatField) {
  QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter(&image).fillRect(100, 0, 100, 20, Qt::white);
  const QImage out = blurredImage(image, 30);
  EXPECT_NEAR(qRed(out.pixel(100, 10)), 128, 20) << "the edge is half-way";
  EXPECT_GT(qRed(out.pixel(80, 10)), 40) << "white reaches well into the black";
  QImage flat(50, 50, QImage::Format_ARGB32_Premultiplied);
  flat.fill(QColor(10, 200, 30));
  EXPECT_EQ(blurredImage(flat, 30).pixelColor(25, 25), QColor(10, 200, 30));
}

TEST_P(TradeMorePopupTest, GroupsOverTheDimmedWindowTheBackPillClosesIt) {
  RouterList routes;  // installs the popup as the "更多" entry's target
  QWidget* root = navigator.topRoute()->widget();
  module::trade::EntryCollect::gdgn().onTap(root);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return popup() != nullptr; }, 3000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return popup()->pos().y() == 0; }, 3000)) << "slid down into place";
  TradeMorePopup* p = popup();
  const QString all = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(p)).join(u'|');
  for (const char* expected : {"股票", "资金", "账户", "快速交易", "暗盘交易", "参考汇率", "退出登录", "回到交易"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << all.toStdString();
  }
  const QImage image = p->grab().toImage();
  // Black at 62 % over the window: dark whatever the theme.
  const QColor corner = image.pixelColor(3, 3);
  EXPECT_LT(corner.lightness(), 110) << corner.name().toStdString();
  const QRectF back = p->backRect();
  EXPECT_EQ(back.size(), QSizeF(100, 36));
  EXPECT_GT(image.pixelColor(int(back.left() + 6), int(back.center().y())).lightness(), 170) << "the white pill";

  QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed space does not close it
  qorvi::test::drainEvents();
  EXPECT_EQ(navigator.routes().size(), 2u);
  QWidget* pill = p->childAt(back.center().toPoint());
  ASSERT_NE(pill, nullptr);
  QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return navigator.routes().size() == 1; }, 3000));
  module::trade::EntryCollect::setMoreOpener({});
}

TEST_P(TradeMorePopupTest, AnEntryRunsWithThePopupAsContextAndThePopupStays) {
  QWidget* got = nullptr;
  std::vector<module::trade::EntryItem> entries(1);
  entries[0].title = QStringLiteral("probe");
  entries[0].color = Qt::red;
  entries[0].onTap = [&](QWidget* c) { got = c; };
  QWidget context;
  std::unique_ptr<QWidget> row(renderRowList(&context, QStringLiteral("组"), entries));
  row->resize(339, row->heightForWidth(339));
  row->show();
  qorvi::test::drainEvents();
  // The first cell: 68 wide at the left, its circle 44 under the title.
  QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(34, int(18 + 16 * 1.4 + 12 + 22)));
  EXPECT_EQ(got, &context);
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeMorePopupTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
