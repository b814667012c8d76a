// The function centre offscreen against the simulated broker: the layout of
// groups and tiles for a width, the page following its configuration value
// (a changed list, a refused one, the locale's texts), the pictures per theme
// served by the broker's web service, and the page drawn in both themes
// (saved beside the test as function_centre_<theme>.png).
#include "../../utils/broker_sim_fixture.h"
#include "app/config/deployment_settings.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/main/pages/function/function_grid.h"
#include "app/module/main/pages/function/function_page.h"
#include "app/module/main/pages/function/function_page_layout.h"
#include "app/module/main/pages/function/function_view_model.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/image_loader/image_icons.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "simulator/function_centre_book.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

namespace dc = dynamic_config;

dc::EntryItem item(const QString& title, const QString& light = u"assets://assets/images/trade_entry_ksjy.png"_qs,
                   const QString& dark = u"assets://assets/images/trade_entry_ksjy.png"_qs) {
  dc::EntryItem e;
  e.routeType = u"1"_qs;
  e.routeLink = u"qorv://invoke/function/fast_trade"_qs;
  e.lightImgUrl = light;
  e.darkImgUrl = dark;
  e.lightImgType = u"png"_qs;
  e.darkImgType = u"png"_qs;
  e.titleHans = title;
  e.descHans = title + u"的说明"_qs;
  return e;
}

dc::TradeEntryNew group(const QString& name, int entries) {
  dc::TradeEntryNew g;
  g.nameHans = name;
  for (int i = 0; i < entries; ++i) g.entryList.push_back(item(name + QString::number(i)));
  return g;
}

TEST(FunctionPageLayoutTest, GroupsHeadingsGridAndClosingGap) {
  const FunctionPageStyle s;
  const double cell = (490.0 - 3 * 16) / 4;
  const double cellHeight = cell * 37 / 104;
  {
    const auto l = FunctionPageLayout::build({group(u"A"_qs, 2), group(u"B"_qs, 0), group(u"C"_qs, 5)}, 690, 25, s);
    ASSERT_EQ(l.headings.size(), 2u);  // the empty group has neither heading nor grid
    EXPECT_EQ(l.headings[1].group, 2u);
    EXPECT_EQ(l.headings[0].rect, QRectF(100, 48, 490, 25));
    ASSERT_EQ(l.tiles.size(), 7u);
    EXPECT_DOUBLE_EQ(l.tiles[0].rect.top(), 48 + 25 + 20);
    EXPECT_DOUBLE_EQ(l.tiles[1].rect.left(), 100 + cell + 16);
    EXPECT_DOUBLE_EQ(l.tiles[0].rect.width(), cell);
    EXPECT_DOUBLE_EQ(l.tiles[0].rect.height(), cellHeight);
    // The fifth entry of C opens its second row.
    EXPECT_DOUBLE_EQ(l.tiles[6].rect.top(), l.tiles[2].rect.top() + cellHeight + 16);
    EXPECT_DOUBLE_EQ(l.headings[1].rect.top(), 48 + 25 + 20 + cellHeight + 48);
    EXPECT_DOUBLE_EQ(l.height, l.tiles[6].rect.bottom() + 32);
    EXPECT_EQ(l.hitTest(l.tiles[6].rect.center()), 6);
    EXPECT_EQ(l.hitTest(QPointF(l.tiles[0].rect.right() + 8, l.tiles[0].rect.center().y())), -1);
  }
  // A last group without entries: no closing gap.
  const auto l = FunctionPageLayout::build({group(u"A"_qs, 2), group(u"B"_qs, 0)}, 690, 25, s);
  EXPECT_DOUBLE_EQ(l.height, l.tiles[1].rect.bottom());
  // Nothing to show: nothing at all.
  EXPECT_DOUBLE_EQ(FunctionPageLayout::build({group(u"B"_qs, 0)}, 690, 25, s).height, 0);
  // A wide window: the column is capped at 1300.
  const auto wide = FunctionPageLayout::build({group(u"A"_qs, 4)}, 3000, 25, s);
  EXPECT_DOUBLE_EQ(wide.headings[0].rect.width(), 1300);
  EXPECT_DOUBLE_EQ(wide.tiles[3].rect.right(), 3000.0 * 10 / 69 + 1300);
}

class FunctionPageTest : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    const QString settingsPath = tmp.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
    const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
    QDir().mkpath(tmp.filePath(QStringLiteral("data/files")));
    image::ImageDownloader::shared().configure({.ssl = imageLoaderTls(loaded.settings),
                                                .cacheDir = tmp.filePath(QStringLiteral("data/files")),
                                                .fileRoots = {tmp.filePath(QStringLiteral("data"))}});
    manager.registerProcessors(kCode, std::make_shared<dc::AllFunctionProcessor>(kCode, providers::defaultFunctionList()));
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }
  void TearDown() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    appTheme.reset();
    BrokerSimFixture::TearDown();
  }
  bool apply(const Json& groups) {
    return manager.processConfig(Json{{"pcFunctions", sim::functionCentreRecord(groups)}});
  }
  static bool settled(FunctionGrid& grid) {
    return qorvi::test::waitUntil([&] {
      for (std::size_t i = 0; i < grid.pageLayout().tiles.size(); ++i) {
        if (!grid.icon(static_cast<int>(i))->isSettled()) return false;
      }
      return true;
    }, 15000);
  }

  inline static const QString kCode = QStringLiteral("pcFunctions");
  QTemporaryDir tmp;
  dc::DynamicConfigManager manager;
  std::unique_ptr<theme::AppTheme> appTheme;
  FunctionViewModel model;
};

TEST_F(FunctionPageTest, FollowsTheConfigurationValue) {
  ASSERT_TRUE(apply(providers::defaultFunctionList()));
  FunctionPage page(model, &manager);
  page.resize(1200, 800);
  page.show();
  ASSERT_NE(page.grid(), nullptr);
  // The built-in list: four groups, 26 entries.
  EXPECT_EQ(page.grid()->pageLayout().tiles.size(), 26u);
  EXPECT_EQ(page.grid()->pageLayout().headings.size(), 4u);

  Json changed = sim::functionCentreGroups(sim->baseUrl(sim::Service::web));
  changed[0]["nameHans"] = "股票服务";
  changed[1]["entryList"] = Json::array();
  changed[2]["entryList"][0].erase("titleHant");
  ASSERT_TRUE(apply(changed));
  FunctionGrid* grid = page.grid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->heading(0), QStringLiteral("股票服务"));
  EXPECT_EQ(grid->pageLayout().headings.size(), 3u);
  EXPECT_EQ(grid->pageLayout().tiles.size(), 8u + 9u + 1u);

  // The locale's texts; a missing traditional title falls back to the simplified one.
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  EXPECT_EQ(grid->heading(3), QStringLiteral("業務辦理"));
  EXPECT_EQ(grid->title(8), QStringLiteral("个人资料"));
  EXPECT_EQ(grid->title(9), QStringLiteral("港股實名制"));
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::enUS());
  EXPECT_EQ(grid->title(0), QStringLiteral("Fast Trade"));
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());

  // An entry without its route: the whole value is refused and the item falls
  // back to its built-in list, never to part of the broken one.
  Json broken = changed;
  broken[0]["entryList"][0]["routeType"] = "";
  broken[0]["nameHans"] = "不应出现";
  (void)apply(broken);
  ASSERT_NE(page.grid(), nullptr);
  EXPECT_EQ(page.grid()->heading(0), QStringLiteral("股票"));
  EXPECT_EQ(page.grid()->pageLayout().tiles.size(), 26u);
}

TEST_F(FunctionPageTest, EachThemeShowsItsPicturesAndSharedOnesStay) {
  ASSERT_TRUE(apply(sim::functionCentreGroups(sim->baseUrl(sim::Service::web))));
  FunctionPage page(model, &manager);
  page.resize(1200, 800);
  page.show();
  FunctionGrid* grid = page.grid();
  ASSERT_TRUE(settled(*grid));
  // Tile 0 comes from the web service, tile 1 is a built-in asset for both themes.
  EXPECT_TRUE(grid->icon(0)->source().endsWith(u"/icons/function/fast_trade_light.png"_qs));
  EXPECT_TRUE(grid->icon(0)->isReady());
  EXPECT_TRUE(grid->icon(1)->isReady());
  image::BaseIcon* shared = grid->icon(1);
  appTheme->setThemeType(theme::pcDarkTheme());
  qorvi::test::drainEvents();
  EXPECT_TRUE(grid->icon(0)->source().endsWith(u"/icons/function/fast_trade_dark.png"_qs));
  EXPECT_EQ(grid->icon(1), shared);
  ASSERT_TRUE(settled(*grid));
  EXPECT_TRUE(grid->icon(0)->isReady());
  EXPECT_EQ(grid->icon(5)->kind(), image::BaseIcon::Kind::svg);
  EXPECT_TRUE(grid->icon(5)->isReady());
}

int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(FunctionPageTest, DrawnInBothThemes) {
  ASSERT_TRUE(apply(sim::functionCentreGroups(sim->baseUrl(sim::Service::web))));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    FunctionPage page(model, &manager);
    page.resize(1200, 900);
    page.show();
    FunctionGrid* grid = page.grid();
    ASSERT_TRUE(settled(*grid));
    for (int i = 0; i < 5; ++i) qorvi::test::drainEvents();
    const QImage shot = page.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(QDir::current().filePath(QStringLiteral("function_centre_%1.png").arg(type->name())));
    const FunctionPageStyle s = FunctionPageStyle::of(grid);
    const auto& tile = grid->pageLayout().tiles[1];
    // The page's background outside the tiles, a border at the tile's left edge.
    EXPECT_LT(distance(shot.pixelColor(5, 5), s.pageBackground), 6) << type->name().toStdString();
    EXPECT_GT(distance(shot.pixelColor(qRound(tile.rect.left()), qRound(tile.rect.center().y())), s.pageBackground), 3)
        << type->name().toStdString();
    // The picture at its slot: the asset's own colours, far from the page's.
    const QPoint picture(qRound(tile.rect.left() + s.paddingH + s.imageSize / 2.0), qRound(tile.rect.center().y()) - 12);
    EXPECT_GT(distance(shot.pixelColor(picture), s.pageBackground), 100) << type->name().toStdString();
    // The heading and the title in the text colour.
    int ink = 0;
    const QRectF heading = grid->pageLayout().headings[0].rect;
    for (int y = qRound(heading.top()); y < qRound(heading.bottom()); ++y) {
      for (int x = qRound(heading.left()); x < qRound(heading.left()) + 80; ++x) {
        ink += distance(shot.pixelColor(x, y), s.headingText) < 120;
      }
    }
    EXPECT_GT(ink, 40) << type->name().toStdString();
    // A served SVG picture (暗盘交易, 参考汇率) shows its mark, not an empty
    // ring: the middle of the picture holds the mark's colour.
    int drawn = 0;
    for (int i = 0; i < int(grid->pageLayout().tiles.size()); ++i) {
      image::BaseIcon* icon = grid->icon(i);
      if (icon->kind() != image::BaseIcon::Kind::svg) continue;
      ++drawn;
      const QRect box(icon->mapTo(&page, QPoint(0, 0)), icon->size());
      const QColor ground = shot.pixelColor(box.left() + box.width() / 5, box.center().y());
      const int side = std::max(4, box.width() / 8);
      int marked = 0;
      for (int y = box.center().y() - side / 2; y <= box.center().y() + side / 2; ++y) {
        for (int x = box.center().x() - side / 2; x <= box.center().x() + side / 2; ++x) {
          marked += distance(shot.pixelColor(x, y), ground) > 60;
        }
      }
      EXPECT_GT(marked, side) << type->name().toStdString() << " tile " << i;
    }
    EXPECT_EQ(drawn, 2) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::main
