// The three small pages of the tab layout, opened through the real "/main2"
// table as a user's push opens them and drawn in both themes: customer
// support on the theme's colours, the message box's white bar with its
// near-black title in the dark theme too, and the PDF viewer with its title
// (empty without arguments; a title of another kind opens nothing).
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/small_pages/small_pages.h"
#include "app/module/main/config/routes.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/tab_layout_pages_style.h"
#include "app_theme/themes.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

class SmallPagesTest : public testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    auto modules = std::make_shared<controller::Modules>();
    auto main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    modules->define(QStringLiteral("/main2"), std::make_shared<RouterList>());
    controller::AppController& app = controller::AppController::init({}, {}, main->home, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    navigator->resize(375, 667);
    navigator->show();
    (void)navigator->pushNamed(QStringLiteral("/"));
    qorvi::test::drainEvents();
  }
  void TearDown() override {
    navigator.reset();
    controller::AppController::resetInstance();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }

  // Pushes `path` as the application does and waits for its page on top.
  template <class Page>
  Page* open(const QString& path, std::optional<QVariantMap> arguments = std::nullopt) {
    auto pushed = arguments ? controller::AppController::instance()->push(path, *arguments)
                            : controller::AppController::instance()->push(path);
    (void)pushed;
    Page* page = nullptr;
    qorvi::test::waitUntil(
        [&] {
          page = navigator->topRoute() ? qobject_cast<Page*>(navigator->topRoute()->widget()) : nullptr;
          return page != nullptr && page->isVisible();
        },
        3000);
    // Past the sliding transition.
    QTest::qWait(400);
    return page;
  }

  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> navigator;
};

TEST_P(SmallPagesTest, CustomerSupportShowsItsTitleAndContactLineInTheThemesColours) {
  auto* page = open<CustomerSupport>(QStringLiteral("/main2/customer_support"));
  ASSERT_NE(page, nullptr);
  // One line may paint in more than one run (a fallback font for the Latin letters).
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page)).join(QString());
  EXPECT_TRUE(texts.contains(QStringLiteral("客户支持"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("如需要支持，请联系XXX"))) << texts.toStdString();
  const theme::CustomColor& palette = theme::AppTheme::instance().color();
  EXPECT_EQ(page->title()->colorNow(), palette.primaryText);
  EXPECT_EQ(page->title()->textFont().pixelSize(), theme::SmallPagesStyle{}.titlePx);
  // Centred in the bar.
  const QRect title = page->title()->geometry();
  EXPECT_NEAR(title.center().x(), page->width() / 2, 2);
  // Back leaves the page.
  QTest::mouseClick(page->scaffold()->backButton(), Qt::LeftButton);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return navigator->routes().size() == 1u; }, 3000));
}

TEST_P(SmallPagesTest, TheMessageBoxKeepsItsWhiteBarInEveryTheme) {
  auto* page = open<MessageBox>(QStringLiteral("/main2/messages"));
  ASSERT_NE(page, nullptr);
  const theme::SmallPagesStyle s;
  auto* bar = qobject_cast<ui::GeneralAppBar*>(page->scaffold()->appBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->backgroundNow(), QColor(Qt::white));
  EXPECT_EQ(bar->foregroundNow(), QColor::fromRgb(0x181818));
  EXPECT_EQ(page->title()->colorNow(), QColor::fromRgb(0x181818));
  EXPECT_EQ(page->title()->text(), QStringLiteral("消息中心"));
  EXPECT_EQ(page->body()->text(), QStringLiteral("这里有很多消息"));
  const QImage image = page->grab().toImage();
  // The bar's fill right of the title, and the page's own background below it.
  EXPECT_EQ(image.pixelColor(page->width() - 8, 8), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(page->width() / 2, bar->height() + 40), page->scaffold()->backgroundNow());
  // The title's glyphs are near-black on the white bar, also in the dark theme.
  const QRect title = page->title()->geometry().translated(bar->pos());
  bool dark = false;
  for (int x = title.left(); x < title.right() && !dark; ++x) {
    for (int y = title.top(); y < title.bottom() && !dark; ++y) dark = image.pixelColor(x, y).lightness() < 80;
  }
  EXPECT_TRUE(dark) << "no dark glyph on the bar";
  EXPECT_EQ(s.messageBarForeground, QColor::fromRgb(0x181818));
}

TEST_P(SmallPagesTest, ThePdfViewerShowsItsTitleAndEmptyWithoutArguments) {
  auto* untitled = open<PdfViewer>(QStringLiteral("/main2/pdfViewer"));
  ASSERT_NE(untitled, nullptr);
  EXPECT_EQ(untitled->title(), QString());
  navigator->pop();
  qorvi::test::drainEvents();

  auto* titled = open<PdfViewer>(QStringLiteral("/main2/pdfViewer"),
                                 QVariantMap{{QStringLiteral("title"), QStringLiteral("开户须知")},
                                             {QStringLiteral("url"), QStringLiteral("https://example.invalid/a.pdf")}});
  ASSERT_NE(titled, nullptr);
  EXPECT_EQ(titled->title(), QStringLiteral("开户须知"));
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(titled));
  EXPECT_TRUE(texts.contains(QStringLiteral("开户须知"))) << texts.join(u',').toStdString();
}

TEST_P(SmallPagesTest, APdfTitleOfAnotherKindOpensNothing) {
  // The route fails while its page is built; nothing is left on top.
  auto pushed = controller::AppController::instance()->push(QStringLiteral("/main2/pdfViewer"),
                                                            QVariantMap{{QStringLiteral("title"), 7}});
  (void)pushed;
  QTest::qWait(400);
  qorvi::test::drainEvents();
  EXPECT_TRUE(navigator->findChildren<PdfViewer*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, SmallPagesTest, testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
