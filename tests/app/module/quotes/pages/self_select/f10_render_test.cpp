// The company-data window drawn in both themes on each tab against the
// simulator: the page background, the header's name and price, the selected
// tab's highlight, and the tab's content inked in its area.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/self_select/f10_index_page.h"
#include "app/module/quotes/pages/self_select/f10_list_widget.h"
#include "app/module/quotes/pages/self_select/f10_window_methods.h"
#include "app/module/quotes/pages/self_select/stock_info_widget.h"
#include "app/module/utils/self_select/f10_window_method_group.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/f10_style.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using test::drainEvents;
using test::waitUntil;

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The share of the pixels of `rect` that differ from `background`.
double inked(const QImage& image, const QRect& rect, QColor background) {
  int ink = 0;
  int all = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      ++all;
      if (!closeTo(image.pixelColor(x, y), background, 40)) ++ink;
    }
  }
  return all ? double(ink) / all : 0;
}

class F10RenderTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    F10WindowMethods::setCallForTesting([](window::WMethod m) -> QCoro::Task<Json> {
      static self_select::F10WindowMethodGroup group;
      return group.onCall(0, m.name, m.data);
    });
  }
  void TearDown() override {
    F10WindowMethods::setCallForTesting({});
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }
};

TEST_F(F10RenderTest, EachTabInBothThemes) {
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->last = 388.2;
  snapshot->change = -2.4;
  snapshot->changeRate = -0.61;
  snapshot->preClose = 390.6;
  const quote::QuoteModel tencent(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), QStringLiteral("腾讯控股"),
                                  QStringLiteral("Tencent"), snapshot);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    for (int tab = 0; tab < 7; ++tab) {
      SCOPED_TRACE((type->name() + QStringLiteral(" tab %1").arg(tab)).toStdString());
      F10IndexContainer window(tencent, tab, 0, nullptr);
      window.resize(880, 570);
      window.show();
      F10IndexPage* page = window.page();
      ASSERT_TRUE(waitUntil([&] {
        auto* status = page->currentPage() ? page->currentPage()->findChild<ui::StatusContainer*>() : nullptr;
        return status && status->status() == ui::WidgetStatus::content;
      }, 20000));
      drainEvents();
      const QImage image = window.grab().toImage();
      const theme::F10Style s = theme::F10Style::of(&window);
      // The page background below the tab list.
      EXPECT_TRUE(closeTo(image.pixelColor(20, 560), s.background));
      // The header: the name and the price in the fall colour.
      const QRect header(page->header()->geometry());
      EXPECT_GT(inked(image, header, s.background), 0.01);
      bool fallInk = false;
      for (int x = header.left(); x < header.right() && !fallInk; ++x) {
        for (int y = header.top(); y < header.bottom() && !fallInk; ++y) {
          fallInk = closeTo(image.pixelColor(x, y), theme::AppTheme::instance().color().fall, 30);
        }
      }
      EXPECT_TRUE(fallInk);
      // The selected tab's row is tinted, the others are not.
      const QRect selected = page->list()->rowRect(page->list()->current()).translated(page->list()->mapTo(&window, QPoint()));
      EXPECT_FALSE(closeTo(image.pixelColor(selected.right() - 4, selected.center().y()), s.background, 2));
      const QRect other = page->list()->rowRect(F10TypeExtension::fromIndex(tab == 6 ? 0 : 6)).translated(page->list()->mapTo(&window, QPoint()));
      EXPECT_TRUE(closeTo(image.pixelColor(other.right() - 4, other.center().y()), s.background, 2));
      // The tab's content: text and rules in the content area.
      const QRect content(page->stack()->mapTo(&window, QPoint()), page->stack()->size());
      EXPECT_GT(inked(image, content, s.background), 0.005);
      // Below the last row of a short list the page shows through.
      if (tab >= 2) EXPECT_TRUE(closeTo(image.pixelColor(content.left() + 650, content.bottom() - 3), s.background, 2));
    }
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
