// Each profile detail page drawn in both themes: the frame's title bar and
// back button, the header with name and code, the holders' tab bar, the
// tables' rows on the panel background, and the data sheet's labels.
#include "app/module/quotes/pages/profiles/profiles_page_buyback.h"
#include "app/module/quotes/pages/profiles/profiles_page_dividends.h"
#include "app/module/quotes/pages/profiles/profiles_page_holders.h"
#include "app/module/quotes/pages/profiles/profiles_page_info.h"
#include "app/module/quotes/pages/profiles/profiles_page_split.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/profile_style.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using profiles_pages::PageArguments;
using test::drainEvents;

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

bool inked(const QImage& image, const QRect& rect, QColor background) {
  for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
    for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
      if (!closeTo(image.pixelColor(x, y), background, 40)) return true;
    }
  }
  return false;
}

PageArguments args(Json data, Json current = Json::array()) {
  PageArguments a;
  a.assetId = QStringLiteral("00700.hk");
  a.dataSource = std::move(data);
  a.currentHolders = std::move(current);
  a.fetchData = []() -> QCoro::Task<void> { co_return; };
  return a;
}

Json list(int n, const std::function<Json(int)>& make) {
  Json out = Json::array();
  for (int i = 0; i < n; ++i) out.push_back(make(i));
  return out;
}

TEST(ProfilePagesRenderTest, EveryPageInBothThemes) {
  quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.hk"))->nameCn = QStringLiteral("腾讯控股");
  const Json holders = list(12, [](int i) {
    return Json{{"holderName", "股东" + std::to_string(i)}, {"holdingNumber", 1e8 - i * 1e6}, {"holdingRatio", 5.0 - i * 0.1},
                {"reportDate", "2024-06-30"}, {"changeNumber", -1e5 * i}};
  });
  const Json dividends = list(8, [](int i) {
    return Json{{"reportDate", "2024-03-20"}, {"plan", "末期股息每股3.40港元<br>以现金派发"}, {"eventProgress", "已实施"},
                {"recordDate", "2024-05-17"}, {"exDate", "2024-05-16"}, {"paymentDate", i % 2 ? Json("2024-05-31") : Json()}};
  });
  const Json buybacks = list(8, [](int i) {
    return Json{{"tradeDate", "2024-11-2" + std::to_string(i)}, {"purchasedNumber", 1e6 + i}, {"totalAmountPaid", 4.05e8},
                {"highestPaidPerShare", 410.2}, {"lowestPaidPerShare", 401.6}, {"purchasedSinceResolution", 5.2e7},
                {"purchasedRateSinceResolution", 0.55}};
  });
  const Json splits = Json::array({Json{{"reportDate", "2014-03-19"}, {"exDate", "2014-05-15"}, {"splitRatio", "0.5"},
                                        {"splitType", "拆股"}, {"eventProgress", "已实施"}}});
  const Json company{{"symbol", "00700.hk"}, {"cnComName", "腾讯控股有限公司"}, {"website", "https://www.example.com"},
                     {"comBusiness", "网络广告及金融科技，详见 https://www.example.com/ir"},
                     {"comProfile", "<p>公司是一家科技公司。</p><p>详情见<a href=\"https://www.example.com\">网站</a>。</p>"}};

  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::ProfileStyles styles = theme::ProfileStyles::build(t.color(), !t.isLight());
    std::vector<std::unique_ptr<QWidget>> pages;
    pages.push_back(std::make_unique<ProfilesInfo>(args(company)));
    pages.push_back(std::make_unique<ProfilesHolders>(args(holders, holders)));
    pages.push_back(std::make_unique<ProfilesDividends>(args(dividends)));
    pages.push_back(std::make_unique<ProfilesBuyback>(args(buybacks)));
    pages.push_back(std::make_unique<ProfilesSplit>(args(splits)));
    for (auto& page : pages) {
      SCOPED_TRACE((type->name() + u' ' + QString::fromLatin1(page->metaObject()->className())).toStdString());
      page->resize(760, 640);
      page->show();
      drainEvents(5);
      const QImage image = page->grab().toImage();
      ProfileScaffold* frame = page->findChild<ProfileScaffold*>();
      ASSERT_NE(frame, nullptr);
      const QRect bar(frame->titleBar()->mapTo(page.get(), QPoint(0, 0)), frame->titleBar()->size());
      // The back button at the left and the title in the middle.
      EXPECT_TRUE(inked(image, QRect(bar.left() + 8, bar.top() + 8, 36, bar.height() - 16), styles.scaffold.background));
      EXPECT_TRUE(inked(image, QRect(bar.center().x() - 30, bar.top() + 10, 60, bar.height() - 20), styles.scaffold.background));
      // The name and code at the left of the header.
      const QRect header(frame->header()->mapTo(page.get(), QPoint(0, 0)), frame->header()->size());
      EXPECT_TRUE(inked(image, QRect(header.left() + 16, header.top() + 4, 120, 22), t.color().background) ||
                  inked(image, QRect(header.left() + 16, header.top() + 4, 120, 22), styles.scaffold.background));
      EXPECT_EQ(frame->displayName(), QStringLiteral("腾讯控股"));
      // The body below the header carries text.
      const QRect body(header.left(), header.bottom() + 1, page->width(), page->height() - header.bottom() - 1);
      EXPECT_TRUE(inked(image, body.adjusted(0, 0, 0, -body.height() / 2), styles.sheet.background));
      if (auto* holdersPage = qobject_cast<ProfilesHolders*>(page.get())) {
        const QRect tabs(holdersPage->tabBar()->mapTo(page.get(), QPoint(0, 0)), holdersPage->tabBar()->size());
        EXPECT_EQ(tabs.height(), 50);
        EXPECT_TRUE(inked(image, tabs.adjusted(16, 8, -tabs.width() / 2, -8), styles.scaffold.background));
        EXPECT_TRUE(closeTo(image.pixelColor(tabs.center().x(), tabs.bottom()), styles.scaffold.dividerColor, 30));
      }
    }
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
