// The trade tab's quick entries: the eight named actions (gone after the
// strip, kept for a newer strip), the grid's four cells a row from the
// remote configuration, what a cell tap runs, the default grid's titles by
// locale, and the grid drawn in both themes.
#include "app/module/_main/pages/trade/entries_slides.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::DynamicConfigManager;

Json cell(const char* action, const char* route, const char* title) {
  return Json{{"action", action}, {"route", route}, {"title", title}, {"titleCn", title},
              {"img", "assets/images/[theme]/trade_entry_ksjy.png"}};
}

class EntriesSlidesTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    controller::AppController::init({}, {}, nullptr, modules, key);
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static std::shared_ptr<controller::Action> action(const QString& name) {
    return controller::AppController::instance()->getAction(name);
  }
  // A remote grid; the strip follows it.
  void configure(const Json& rows) { ASSERT_TRUE(config.applyConfigs(Json{{"tradeFastEntranceConfig", rows}})); }

  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  DynamicConfigManager config;
};

TEST_P(EntriesSlidesTest, TheNamedActionsLiveWithTheStripAndANewerStripKeepsItsOwn) {
  {
    EntriesSlides strip(&config);
    for (const QString& name : EntriesSlides::actionNames()) EXPECT_NE(action(name), nullptr) << name.toStdString();
  }
  for (const QString& name : EntriesSlides::actionNames()) EXPECT_EQ(action(name), nullptr) << name.toStdString();

  // A strip replaced by a newer one: the older one's teardown leaves the newer actions.
  auto older = std::make_unique<EntriesSlides>(&config);
  EntriesSlides newer(&config);
  older.reset();
  for (const QString& name : EntriesSlides::actionNames()) {
    ASSERT_NE(action(name), nullptr) << name.toStdString();
  }
  EXPECT_EQ(action(QStringLiteral("trade_ksjy")), newer.ownActions().front());
}

TEST_P(EntriesSlidesTest, FourCellsARowOnlyCallFunctionCellsRunTheirAction) {
  configure(Json::array({Json::array({cell("callFunction", "probe", "一"), cell("callFunction", "probe", "二"),
                                      cell("callFunction", "probe", "三"), cell("callFunction", "probe", "四"),
                                      cell("callFunction", "probe", "五"), cell("callFunction", "probe", "六")}),
                         Json::array({cell("jumpRouter", "probe", "七"), cell("callFunction", "missing", "八")})}));
  int runs = 0;
  controller::AppController::instance()->registerAction(std::make_shared<controller::Action>(
      QStringLiteral("probe"), [&runs](QVariantMap) -> QCoro::Task<QVariant> {
        ++runs;
        co_return QVariant();
      }));
  EntriesSlides strip(&config);
  strip.resize(375, strip.heightForWidth(375));
  strip.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(strip.grid().size(), 2u);
  for (const auto& row : strip.grid()) ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(strip.grid()[0][3].title, QStringLiteral("四"));
  EXPECT_EQ(strip.grid()[0][0].rect.width(), 84);
  EXPECT_FALSE(strip.grid()[1][2].entrance) << "a row of two ends in two placeholders";
  EXPECT_EQ(strip.grid()[1][2].rect.width(), 54);
  EXPECT_EQ(strip.grid()[1][0].rect.top() - strip.grid()[0][0].rect.bottom(), 12);
  EXPECT_EQ(strip.grid()[0][0].rect.top(), 9);
  EXPECT_EQ(strip.height(), int(std::ceil(strip.grid()[1][0].rect.bottom() + 18)));
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&strip));
  EXPECT_FALSE(painted.contains(QStringLiteral("五"))) << "entrances after the fourth are not shown";

  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.grid()[0][1].rect.center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return runs == 1; }, 3000));
  // "jumpRouter" here does nothing; an unknown name does nothing.
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.grid()[1][0].rect.center().toPoint());
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.grid()[1][1].rect.center().toPoint());
  qorvi::test::drainEvents();
  EXPECT_EQ(runs, 1);
}

TEST_P(EntriesSlidesTest, TheDefaultGridInBothLocalesWithItsPictures) {
  EntriesSlides strip(&config);
  strip.resize(375, strip.heightForWidth(375));
  strip.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(strip.grid().size(), 2u);
  EXPECT_EQ(strip.grid()[1][3].title, QStringLiteral("更多"));
  const QImage image = strip.grab().toImage();
  // The first cell's picture is drawn (not the background) at its centre.
  const QRectF first = strip.grid()[0][0].rect;
  const QColor at = image.pixelColor(int(first.center().x()), int(first.top() + 6));
  EXPECT_GT(at.alpha(), 0);
  EXPECT_NE(at, image.pixelColor(2, 2)) << at.name().toStdString();
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&strip));
  for (const char* title : {"快速交易", "新股中心", "提存款", "eDDA", "今日订单", "参考汇率", "历史订单", "更多"}) {
    EXPECT_TRUE(painted.contains(QString::fromUtf8(title))) << title;
  }
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  qorvi::test::drainEvents();
  EXPECT_EQ(strip.grid()[1][3].title, QStringLiteral("更多功能"));
}

INSTANTIATE_TEST_SUITE_P(Themes, EntriesSlidesTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
