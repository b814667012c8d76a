// The profile tab of each kind drawn in both themes against the simulator:
// the shaded title bars, the link of the loaded blocks, the table header's
// rule, and a failed block's picture.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/profiles/profiles.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/profile_style.h"
#include "app_theme/themes.h"
#include "simulator/company_data_book.h"
#include "simulator/market_book.h"
#include "simulator/profile_kinds_book.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::profiles {
namespace {

using core::AssetTargetType;
using test::drainEvents;
using test::waitUntil;

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether some pixel of `rect` in `image` differs from `background`.
bool inked(const QImage& image, const QRect& rect, QColor background, int tolerance = 40) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (!closeTo(image.pixelColor(x, y), background, tolerance)) return true;
    }
  }
  return false;
}

class ProfilesRenderTest : public quote::test::QuoteSimFixture {};

TEST_F(ProfilesRenderTest, EachKindInBothThemes) {
  QString warrant;
  for (const sim::BookWarrant& w : sim->universe().book().warrants()) {
    if (w.type == u"BU") {
      warrant = w.symbol;
      break;
    }
  }
  struct Case {
    QString id;
    AssetTargetType type;
  };
  const Case cases[] = {{QStringLiteral("00700.hk"), AssetTargetType::stock},
                        {QStringLiteral("AAPL.us"), AssetTargetType::stock},
                        {QStringLiteral("02800.hk"), AssetTargetType::etf},
                        {warrant, AssetTargetType::warrant},
                        {QLatin1String(sim::kBookBondAssetId2), AssetTargetType::bond}};
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    for (const Case& c : cases) {
      SCOPED_TRACE((type->name() + u' ' + c.id).toStdString());
      Profiles p(c.id, c.type);
      p.resize(720, 1400);
      p.show();
      ASSERT_TRUE(waitUntil([&] {
        for (InfoBlock* b : p.blocks()) {
          if (b->status() != LoadStatus::success) return false;
        }
        return true;
      }, 20000));
      drainEvents();
      const QImage image = p.grab().toImage();
      const theme::ProfileBlockStyle s = theme::ProfileStyles::of(&p).block;
      for (InfoBlock* b : p.blocks()) {
        const QRect bar(b->titleBar()->mapTo(&p, QPoint(0, 0)), b->titleBar()->size());
        // The shaded strip, between its rules, with the title at the left.
        // The shaded strip (its colour may be translucent over the page),
        // between its rules, with the title at the left.
        const QColor shade = image.pixelColor(bar.center().x(), bar.top() + 4);
        if (s.titleBar.alpha() == 255) EXPECT_TRUE(closeTo(shade, s.titleBar));
        EXPECT_TRUE(inked(image, QRect(bar.left() + 16, bar.top() + 8, 40, bar.height() - 16), shade, 12));
        // "查看详情" at the right only where the block links somewhere.
        EXPECT_EQ(inked(image, QRect(bar.right() - 40, bar.top() + 8, 24, bar.height() - 16), shade, 12), b->showsMore());
        // The content is drawn below the bar.
        const QRect body(b->child()->mapTo(&p, QPoint(0, 0)), b->child()->size());
        EXPECT_GT(body.height(), 20);
        EXPECT_TRUE(inked(image, body.adjusted(0, 0, 0, -body.height() / 2), t.color().contentBackground) ||
                    inked(image, body, t.color().background));
      }
    }
  }
}

TEST_F(ProfilesRenderTest, AFailedBlockShowsItsPictureAndText) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    sim->enqueue(QLatin1String(sim::kSplitsPath), sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
    Profiles p(QStringLiteral("00700.hk"), AssetTargetType::stock);
    p.resize(720, 1600);
    p.show();
    InfoBlock* splits = p.block(ProfileBlock::splits);
    ASSERT_TRUE(waitUntil([&] { return splits->status() == LoadStatus::failed; }, 20000));
    drainEvents();
    const QImage image = p.grab().toImage();
    const QRect body(splits->statusBody()->mapTo(&p, QPoint(0, 0)), splits->statusBody()->size());
    EXPECT_TRUE(inked(image, body, theme::AppTheme::instance().color().contentBackground));
    EXPECT_EQ(splits->noticeText(), QStringLiteral("加载失败，点击重试"));
  }
}

}  // namespace
}  // namespace qorvi::module::profiles
