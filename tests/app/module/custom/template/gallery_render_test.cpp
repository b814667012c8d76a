// How the template gallery paints, in both themes: eight built-in and two
// user templates, the kind tabs and the import link, a hovered user card
// with its border and icons.
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QEnterEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using providers::custom::CustomManager;

bool nearColor(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!nearColor(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

class GalleryRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    initCCViews();
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("R"))).ok());
    async::blockingWait(CustomManager::shared().init());
    auto& store = CustomManager::shared();
    for (const char* name : {"我的布局", "交易"}) {
      const qint64 tab = store.openTabWithTemplate(3);
      const auto page = store.getCustomInfoByTabId(tab);
      store.setPageController(tab, std::make_shared<ccview::CCCardController>(page->cardsInfo, page->tabInfo.ccLayoutConfig));
      store.saveTabToTemplate(tab, QString::fromUtf8(name), QString(), false);
      store.closeTab(tab);
    }
    theme::AppTheme::Options o;
    o.defaultThemeType = GetParam() ? &theme::pcLightTheme() : &theme::pcDarkTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&host).provide(appTheme.get());
  }
  void TearDown() override { (void)async::blockingWait(cache::UserCache::current().logout()); }

  QTemporaryDir dir;
  QWidget host;
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_P(GalleryRender, ShowsEveryTemplateTheKindsAndAHoveredUserCard) {
  host.resize(1380, 1000);
  auto* container = new TabManageContainer({}, &host);
  container->setGeometry(host.rect());
  host.show();
  qorvi::test::drainEvents();
  auto* page = container->page();
  ASSERT_EQ(page->items().size(), 10u);
  CustomTemplateItem* mine = page->items().back();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(mine, &enter);
  qorvi::test::drainEvents();
  const QImage image = host.grab().toImage();
  const auto& c = appTheme->color();
  EXPECT_TRUE(nearColor(image.pixelColor(5, 5), c.background)) << "page background";
  EXPECT_GT(inkIn(image, page->tabRect(0), c.background), 20) << "全部";
  EXPECT_GT(inkIn(image, page->importRect(), c.background), 20) << "导入模板";
  // Every label of the row lies whole inside its box, and the box inside the page.
  int labels = 0;
  for (const qorvi::test::PaintedText& t : qorvi::test::paintedTexts(page)) {
    const bool import = t.text == QStringLiteral("导入模板");
    int tab = -1;
    for (int i = 0; i < 3; ++i) {
      if (page->tabRect(i).intersects(t.rect.toAlignedRect())) tab = i;
    }
    if (!import && tab < 0) continue;
    ++labels;
    const QRectF box = import ? QRectF(page->importRect()) : QRectF(page->tabRect(tab));
    EXPECT_GE(t.rect.left(), box.left() - 0.5) << t.text.toStdString();
    EXPECT_LE(t.rect.right(), box.right() + 1.5) << t.text.toStdString();
    EXPECT_TRUE(QRectF(page->rect()).contains(box)) << t.text.toStdString();
  }
  EXPECT_EQ(labels, 4);
  for (auto* item : page->items()) {
    const QRect r(item->mapTo(&host, QPoint(0, 0)), item->size());
    EXPECT_GT(inkIn(image, r, c.background), 200) << item->objectName().toStdString();
  }
  // The hovered user card: border in the highlight colour, three icons.
  const QPoint origin = mine->mapTo(&host, QPoint(0, 0));
  EXPECT_TRUE(nearColor(image.pixelColor(origin.x() + mine->width() / 2, origin.y()), c.primary, 40));
  for (int i = 0; i < 3; ++i) {
    const QRect icon = mine->iconRect(i).translated(origin);
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_GT(inkIn(image, icon, c.contentBackground), 4) << "icon " << i;
  }
  // A built-in card shows no icons.
  EXPECT_TRUE(page->items().front()->iconRect(0).isEmpty());
}

// Every built-in card and a user card without a picture of its own show the
// theme's preview, not a placeholder: the picture fills the card's picture
// area with the theme's page colour at its corner and coloured ink inside.
TEST_P(GalleryRender, BuiltInCardsShowTheThemesPreviewPictures) {
  host.resize(1380, 1000);
  auto* container = new TabManageContainer({}, &host);
  container->setGeometry(host.rect());
  host.show();
  auto* page = container->page();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (auto* item : page->items()) {
      if (item->thumbnail().isNull() || item->thumbnailRect().isEmpty()) return false;
    }
    return true;
  }));
  qorvi::test::drainEvents();
  const QImage image = host.grab().toImage();
  const auto& c = appTheme->color();
  for (auto* item : page->items()) {
    SCOPED_TRACE(item->objectName().toStdString());
    // Decoded to fit the largest card, not a small placeholder.
    const QSize fit = CustomTemplateItem::kLargestShownPicture;
    EXPECT_TRUE(item->thumbnail().width() == fit.width() || item->thumbnail().height() == fit.height())
        << item->thumbnail().width() << " x " << item->thumbnail().height();
    // The picture is drawn in the page's colour of this theme.
    EXPECT_TRUE(nearColor(item->thumbnail().pixelColor(0, 0), c.background, 8))
        << item->thumbnail().pixelColor(0, 0).name().toStdString() << " " << c.background.name().toStdString();
    // Not the placeholder's plain fill: most of the area differs from it.
    const QRect area = item->thumbnailRect().translated(item->mapTo(&host, QPoint(0, 0)));
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) differing += !nearColor(image.pixelColor(x, y), c.placeholderBackground, 2);
    }
    EXPECT_GT(differing, area.width() * area.height() / 2) << area.width() << " x " << area.height();
  }
  // Each layout has its own picture.
  EXPECT_NE(page->items()[1]->thumbnail(), page->items()[2]->thumbnail());
  EXPECT_NE(page->items()[0]->thumbnail(), page->items()[7]->thumbnail());
}

INSTANTIATE_TEST_SUITE_P(Themes, GalleryRender, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

// Every picture the workspace asks for is built in.
TEST(WorkspacePictures, EveryNameTheWorkspaceAsksForIsBuiltIn) {
  for (const char* theme : {"white", "dark"}) {
    for (const char* name : {"empty", "2x2", "2x4", "3x3", "1x2", "1x3", "1x4", "classic_trade", "custom"}) {
      const QString path = QStringLiteral(":/assets/icons/%1/tp_%2.png").arg(QLatin1String(theme), QLatin1String(name));
      EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
  }
  for (const char* name : {"icons/custom_icon_delete.svg", "icons/custom_icon_edit.svg", "icons/custom_icon_export.svg",
                           "images/custom_item_refresh.svg", "images/custom_item_lock.svg",
                           "images/custom_item_gridlines.svg", "images/custom_item_toolbox.svg",
                           "images/custom_item_save.svg", "images/custom_item_guide.svg",
                           "images/custom_tuodong_lock.svg", "images/custom_tuodong_unlock.svg"}) {
    EXPECT_TRUE(QSvgRenderer(QStringLiteral(":/assets/") + QLatin1String(name)).isValid()) << name;
  }
}

}  // namespace
}  // namespace qorvi::module::custom
