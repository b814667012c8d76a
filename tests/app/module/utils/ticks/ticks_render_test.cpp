// The tick lists and the tick panel drawn in both themes: the compact list
// with its newest row highlighted and the "回到最新" bar, the full list with
// its header and a flashing row.
#include "app/module/utils/quotes/utils/trade_direction_color.h"
#include "app/module/utils/ticks/tick_detail_header.h"
#include "app/module/utils/ticks/tick_item.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

using quote::TradeModel;

TradeModel tickTicksRender(qint64 id, int second, const char* direction) {
  TradeModel t;
  t.tickerId = id;
  t.time = QStringLiteral("2026-12-18 10:%1:%2").arg(second / 60, 2, 10, QLatin1Char('0')).arg(second % 60, 2, 10, QLatin1Char('0'));
  t.price = 320.2 + (id % 5) * 0.2;
  t.volume = 100 * (1 + id % 9);
  t.directionCode = QString::fromLatin1(direction);
  t.symbol = QStringLiteral("00700.hk");
  t.typeCode = id % 7 == 0 ? QStringLiteral("4") : QStringLiteral("0");
  return t;
}

// A fetch answering `count` ticks newest first from serial `newest` down.
TradeListFetch fakeFetch(int count) {
  return [count](QString, quote::USTradePhaseType, int, std::optional<QString> tickerId,
                 std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    const qint64 newest = tickerId ? tickerId->toLongLong() : 1000;
    std::vector<TradeModel> out;
    for (int i = 0; i < count; ++i) out.push_back(tickTicksRender(newest - i, static_cast<int>(newest - i), i % 3 == 0 ? "B" : i % 3 == 1 ? "S" : "-"));
    co_return app_core::Success<std::vector<TradeModel>>{std::move(out)};
  };
}

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

// The page's background under a list that paints none of its own, as the
// detail page gives it.
void onThemePage(QWidget& w) {
  w.setPalette(theme::AppTheme::instance().customTheme().qtPalette());
  w.setAutoFillBackground(true);
}

bool differs(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 6;
}

TEST(TicksRenderTest, CompactListWithAHighlightedNewestRowAndTheBackToNewestBar) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, fakeFetch(100));
    onThemePage(list);
    list.resize(240, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == 100; }));
    test::drainEvents();
    list.applyPush(tickTicksRender(1001, 1001, "B"));
    QTest::qWait(60);  // the list follows the newest trade on the next frame
    QImage image = list.grab().toImage();
    const int lastRowY = list.height() - 9;
    // The highlight: a tint of the buy colour over the row.
    const QColor plain = image.pixelColor(list.width() / 2, lastRowY - 18);
    const QColor lit = image.pixelColor(list.width() / 2 + 10, lastRowY - 3);
    EXPECT_TRUE(differs(plain, lit)) << plain.name().toStdString() << " " << lit.name().toStdString();
    EXPECT_FALSE(list.goNewestBar()->isVisible());
    image.save(QStringLiteral("ticks_compact_%1.png").arg(type->name()));
    // Scrolled up: the bar over the bottom.
    list.view()->setVerticalOffset(list.view()->verticalOffset() - 100);
    test::drainEvents();
    EXPECT_TRUE(list.goNewestBar()->isVisible());
    image = list.grab().toImage();
    image.save(QStringLiteral("ticks_compact_bar_%1.png").arg(type->name()));
    // The bar's left end: the panel colour over the rows, no row text.
    QColor panel = t.color().panelBackground;
    const QColor barPixel = image.pixelColor(2, list.height() - 2);
    EXPECT_LT(std::abs(barPixel.lightness() - panel.lightness()), 60);
  }
}

TEST(TicksRenderTest, FullListWithItsHeaderAndAFlashingRow) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    TicksDetail list(QStringLiteral("00700.hk"), std::nullopt, std::nullopt, nullptr, fakeFetch(20));
    list.resize(360, 600);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == 20; }));
    test::drainEvents();
    list.applyPush(tickTicksRender(1001, 1001, "S"));
    QTest::qWait(300);  // halfway through the flash
    const QImage image = list.grab().toImage();
    image.save(QStringLiteral("ticks_full_%1.png").arg(type->name()));
    // The header's top divider and its background.
    EXPECT_FALSE(differs(image.pixelColor(180, 0), t.color().primaryDivider));
    const QColor flashing = image.pixelColor(180, list.height() - 3);
    const QColor plain = image.pixelColor(180, list.height() - 60);
    EXPECT_TRUE(differs(flashing, plain)) << flashing.name().toStdString() << " " << plain.name().toStdString();
  }
}

// The font lacks the direction glyphs: their marks come from images kept per
// look and land where the filled triangle or dot would, in every position,
// scale and colour.
TEST(TicksRenderTest, DirectionMarksFromImagesMatchTheFilledDrawing) {
  auto filled = [](QPainter& p, const QRectF& box, quote::TradeDirection d, qreal s, const QColor& color) {
    const QPointF c = box.center();
    QPainterPath path;
    if (d == quote::TradeDirection::buy) {
      path.moveTo(c.x(), c.y() - s / 2);
      path.lineTo(c.x() + s / 2, c.y() + s / 2);
      path.lineTo(c.x() - s / 2, c.y() + s / 2);
    } else if (d == quote::TradeDirection::sell) {
      path.moveTo(c.x() - s / 2, c.y() - s / 2);
      path.lineTo(c.x() + s / 2, c.y() - s / 2);
      path.lineTo(c.x(), c.y() + s / 2);
    } else {
      path.addEllipse(c, s / 3, s / 3);
    }
    path.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, color);
  };
  struct Case {
    char32_t code;
    quote::TradeDirection direction;
  };
  for (const Case& k : {Case{0xE648, quote::TradeDirection::buy}, Case{0xE647, quote::TradeDirection::sell},
                        Case{0xE660, quote::TradeDirection::neutral}}) {
    for (const QColor& color : {QColor(0xE6, 0x3D, 0x3D), QColor(0x1D, 0xA0, 0x5A)}) {
      for (qreal offset : {0.0, 0.3, 0.5, 0.8}) {
        for (qreal scale : {1.0, 2.0}) {
          auto paint = [&](bool cached) {
            QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.scale(scale, scale);
            const QRectF box(3 + offset, 2 + offset, 12, 14);
            if (cached) {
              paintDirectionGlyph(p, box, k.code, k.direction, 8, color);
            } else {
              filled(p, box, k.direction, 8, color);
            }
            return image;
          };
          (void)paint(true);  // keeps the look
          const QImage fromImage = paint(true);
          const QImage drawn = paint(false);
          int worst = 0;
          int ink = 0;
          for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
              const QColor a = fromImage.pixelColor(x, y);
              const QColor b = drawn.pixelColor(x, y);
              worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                std::abs(a.blue() - b.blue())});
              ink += b != QColor(Qt::white);
            }
          }
          SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(k.code) << std::dec << " "
                                          << color.name().toStdString() << " at +" << offset << " x" << scale);
          EXPECT_GT(ink, 10);
          // Within a quarter pixel of the drawing: edges differ in shade only.
          EXPECT_LT(worst, 96);
        }
      }
    }
  }
}

TEST(TicksRenderTest, TickPanelTitlesAndDivider) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    TickTrade panel(QStringLiteral("00700.hk"), quote::MarketType::hk);
    onThemePage(panel);
    panel.resize(480, TickTrade::kHeight);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Live trades in the tick half (no quote service here).
    for (qint64 id = 1; id <= 12; ++id) panel.ticks()->applyPush(tickTicksRender(id, static_cast<int>(id), id % 2 ? "B" : "S"));
    // The list lays the pushed rows out on a later turn; a loaded machine takes longer.
    const int newestY = TickTrade::kHeight - 12;
    QImage image;
    int rowInk = 0;
    qorvi::test::waitUntil([&] {
      image = panel.grab().toImage();
      rowInk = 0;
      for (int x = 0; x < 230; ++x) rowInk += differs(image.pixelColor(x, newestY), image.pixelColor(5, 100));
      return rowInk > 10;
    }, 5000);
    image.save(QStringLiteral("tick_panel_%1.png").arg(type->name()));
    // Title bar tinted apart from the body; text drawn in both halves.
    EXPECT_TRUE(differs(image.pixelColor(5, 5), image.pixelColor(5, 100)));
    int inked = 0;
    for (int x = 0; x < 480; ++x) inked += differs(image.pixelColor(x, 12), image.pixelColor(5, 5));
    EXPECT_GT(inked, 20);
    // The newest trade's row at the bottom of the tick half carries ink.
    EXPECT_GT(rowInk, 10);
  }
}

}  // namespace
}  // namespace qorvi::module::ticks
