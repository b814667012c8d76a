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
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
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

// The window as it is on screen (its backing store), not a fresh render.
QImage shownImage(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Points of the page's own ground between and under the cards.
QList<QPoint> gapsOf(const TabManagePage& page, QWidget& host) {
  const auto& items = page.items();
  QList<QPoint> out;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    const QRect a(items[i]->mapTo(&host, QPoint(0, 0)), items[i]->size());
    const QRect b(items[i + 1]->mapTo(&host, QPoint(0, 0)), items[i + 1]->size());
    if (a.top() == b.top()) out << QPoint((a.right() + b.left()) / 2, a.center().y());
    // Under a card of the first row, above the one of the second.
    if (i == 0) out << QPoint(a.center().x(), a.bottom() + TabManagePage::kCellSpacing / 2);
  }
  return out;
}

// Between the cards the page shows its own ground: not the workspace shown
// there a moment before, not the theme before a switch.
TEST_P(GalleryRender, TheGroundBetweenTheCardsIsThePagesAfterAClosedWorkspaceAndAThemeSwitch) {
  host.resize(1380, 1000);
  // A tab's workspace, in a colour no theme uses, then the tab closed.
  auto* workspace = new QWidget(&host);
  workspace->setGeometry(host.rect());
  workspace->setAutoFillBackground(true);
  QPalette loud = workspace->palette();
  loud.setColor(QPalette::Window, QColor(255, 0, 255));
  workspace->setPalette(loud);
  auto* container = new TabManageContainer({}, &host);
  container->setGeometry(host.rect());
  container->hide();
  host.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(shownImage(host).pixelColor(700, 500), QColor(255, 0, 255));
  workspace->hide();
  container->show();
  qorvi::test::drainEvents();
  const QList<QPoint> gaps = gapsOf(*container->page(), host);
  ASSERT_GE(gaps.size(), 4);
  const theme::ThemeType& other = GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &other}) {
    if (type == &other) {
      appTheme->setThemeType(other);
      qorvi::test::drainEvents();
    }
    const QImage shown = shownImage(host);
    const QColor ground = appTheme->color().background;
    for (QPoint p : gaps) {
      EXPECT_TRUE(nearColor(shown.pixelColor(p), ground, 8))
          << type->name().toStdString() << " at " << p.x() << "," << p.y() << ": "
          << shown.pixelColor(p).name().toStdString() << " not " << ground.name().toStdString();
    }
  }
}

// A switch while the previews of the theme before it are still being decoded:
// each card ends with the picture of the theme in force, however late the
// older decode comes.
TEST_P(GalleryRender, PreviewsFollowAThemeSwitchWhateverOrderTheirDecodesEndIn) {
  const theme::ThemeType& start = GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme();
  const theme::ThemeType& other = GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme();
  host.resize(1380, 1000);
  host.show();
  // The other theme's pictures are decoded already, this theme's are not.
  CustomTemplateItem::forgetPictures();
  appTheme->setThemeType(other);
  {
    auto* warm = new TabManageContainer({}, &host);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return std::all_of(warm->page()->items().begin(), warm->page()->items().end(),
                         [](const CustomTemplateItem* i) { return !i->thumbnail().isNull(); });
    }));
    delete warm;
  }
  appTheme->setThemeType(start);
  qorvi::test::drainEvents();

  // This theme's decodes wait in the pool until the switch is made (nothing
  // paints meanwhile: painting shares the pool).
  host.setUpdatesEnabled(false);
  QThreadPool& pool = *QThreadPool::globalInstance();
  QSemaphore gate;
  const int blockers = pool.maxThreadCount();
  for (int i = 0; i < blockers; ++i) pool.start([&gate] { gate.acquire(); });
  auto* container = new TabManageContainer({}, &host);
  container->setGeometry(host.rect());
  container->show();
  appTheme->setThemeType(other);
  qorvi::test::drainEvents();
  gate.release(blockers);
  ASSERT_TRUE(pool.waitForDone(10000));
  host.setUpdatesEnabled(true);
  qorvi::test::drainEvents();

  const QColor ground = appTheme->color().background;
  for (auto* item : container->page()->items()) {
    ASSERT_FALSE(item->thumbnail().isNull()) << item->objectName().toStdString();
    EXPECT_TRUE(nearColor(item->thumbnail().pixelColor(0, 0), ground, 8))
        << item->objectName().toStdString() << " " << item->thumbnail().pixelColor(0, 0).name().toStdString() << " not "
        << ground.name().toStdString();
  }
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
