// The shortcut card drawn in both themes with the built-in grid: the card
// background, each entrance's picture of the theme over its title, the
// divider, the gold IPO tile with its picture, and the counters.
#include "app/module/_main/pages/market/entries_block.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/entries_block_style.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Pixels of `area` that differ clearly from `background`.
int inked(const QImage& image, const QRect& area, const QColor& background) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += distance(image.pixelColor(x, y), background) > 60 ? 1 : 0;
  }
  return n;
}

TEST(EntriesBlockRenderTest, TheBuiltInGridAndTheIpoRowInBothThemes) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    providers::DynamicConfigManager config;
    EntriesBlock card({.subscribable = 3, .pendingListing = 120, .listedToday = 1}, &config);
    card.resize(375, card.heightForWidth(375));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    qorvi::test::drainEvents();
    const QImage image = card.grab().toImage();
    image.save(QStringLiteral("entries_block_%1.png").arg(type->name()));
    const theme::EntriesBlockStyle s = theme::EntriesBlockStyle::build(t.color());

    // The card's background under the top margin.
    EXPECT_LT(distance(image.pixelColor(4, s.marginTop + 4), s.background), 8);
    ASSERT_EQ(card.grid().size(), 1u);
    for (const EntriesBlock::Slot& slot : card.grid()[0]) {
      const QRect icon(int(slot.rect.center().x()) - 12, int(slot.rect.top()), 24, 24);
      EXPECT_GT(inked(image, icon, s.background), 60) << slot.title.toStdString();
      const QRect title(int(slot.rect.left()), int(slot.rect.top()) + 26, int(slot.rect.width()), 22);
      EXPECT_GT(inked(image, title, s.background), 10) << slot.title.toStdString();
    }
    EXPECT_TRUE(card.dividerShown());
    // The tile: gold, with the white picture over it.
    const QRect tile = card.tile().toRect().adjusted(2, 2, -2, -2);
    EXPECT_LT(distance(image.pixelColor(tile.left() + 1, tile.bottom() - 1), s.goldDark), 90);
    int white = 0;
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
      for (int x = tile.left(); x <= tile.right(); ++x) white += image.pixelColor(x, y).lightness() > 240 ? 1 : 0;
    }
    EXPECT_GT(white, 80);
    EXPECT_EQ(card.counters()[1].number, QStringLiteral("99+"));
    for (const EntriesBlock::Counter& c : card.counters()) {
      EXPECT_GT(inked(image, c.rect.toRect(), s.background), 20) << c.label.toStdString();
    }
  }
}

}  // namespace
}  // namespace qorvi::module::main2
