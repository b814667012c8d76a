// The quote strip against the simulated broker: what it subscribes (an ETF
// snapshots, an index index quotes), names and prices from the server, pushes
// followed while on screen and not while hidden, a failed first load that
// still follows pushes and loads again when the socket reconnects, the
// colour rule, and its picture in both themes.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using quote::test::LiveQuoteSimFixture;
using sim::FeedKind;
using sim::Market;

class KlineSlideBarTest : public LiveQuoteSimFixture {
protected:
  // Index-quote pushes of `symbol` with a price and change newer than anything before.
  int pushIndex(const QString& symbol, double last, double change, int minutesAhead) {
    return feed->pushKind(Market::hk, FeedKind::indexQuote, symbol,
                          {{"last", last}, {"change", change}, {"changeRate", change / (last - change) * 100},
                           {"time", hkTimeAhead(minutesAhead).toStdString()}});
  }
};

TEST_F(KlineSlideBarTest, AnEtfHoldsSnapshotsAndAnIndexIndexQuotes) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* etf = new KlineSlideBar(QStringLiteral("02800.hk"), core::AssetTargetType::etf);
  auto* index = new KlineSlideBar(QStringLiteral("HSI.hk"), core::AssetTargetType::INDEX);
  layout->addWidget(etf);
  layout->addWidget(index);
  page.resize(600, 80);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("02800.hk"), 1) && serverHolds(QStringLiteral("HSI.hk"), 20); }));
  EXPECT_FALSE(serverHolds(QStringLiteral("02800.hk"), 20));
  EXPECT_FALSE(serverHolds(QStringLiteral("HSI.hk"), 1));
  EXPECT_EQ(etf->height(), 32);
  EXPECT_EQ(etf->cursor().shape(), Qt::PointingHandCursor);
  // Names and prices as the server has them.
  ASSERT_TRUE(test::waitUntil([&] { return index->texts().value(1) != QStringLiteral("--"); }));
  EXPECT_NE(index->texts().value(0), QStringLiteral("HSI.hk"));
  EXPECT_EQ(index->fetchCount(), 1);
}

TEST_F(KlineSlideBarTest, FollowsPushesOnlyWhileOnScreen) {
  const QString hsi = QStringLiteral("HSI.hk");
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* strip = new KlineSlideBar(hsi, core::AssetTargetType::INDEX);
  layout->addWidget(strip);
  page.resize(600, 40);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(hsi, 20) && strip->isObserving(); }));
  test::drainEvents();
  ASSERT_EQ(pushIndex(hsi, 18000.5, 120.25, 5), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(1) == QStringLiteral("18000.50"); }))
      << strip->texts().join(u' ').toStdString();
  EXPECT_EQ(strip->texts().value(2), QStringLiteral("+120.25"));

  page.hide();
  ASSERT_TRUE(test::waitUntil([&] { return !serverHolds(hsi, 20); }));
  EXPECT_FALSE(strip->isObserving());
  const int fetches = strip->fetchCount();
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(hsi, 20) && strip->isObserving(); }));
  EXPECT_EQ(strip->fetchCount(), fetches + 1);
}

// Paint events of the strip's painted line (its innermost widgets).
class LinePaints final : public QObject {
public:
  explicit LinePaints(QWidget* strip) : _strip(strip) { qApp->installEventFilter(this); }
  ~LinePaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::Paint && w && w != _strip && _strip->isAncestorOf(w) &&
        w->findChildren<QWidget*>().isEmpty()) {
      ++count;
    }
    return false;
  }
  int count = 0;

private:
  QWidget* _strip;
};

// A burst of pushes repaints the line once, on the window's next frame; a
// push that leaves every text and the colour as they were repaints nothing.
TEST_F(KlineSlideBarTest, RepaintsOnceAFrameAndOnlyWhatChanged) {
  const QString hsi = QStringLiteral("HSI.hk");
  clock::FakeClock frameTime;
  QWidget page;
  new frame::FrameClock(frameTime, std::chrono::milliseconds(17), &page);
  auto* layout = new QVBoxLayout(&page);
  auto* strip = new KlineSlideBar(hsi, core::AssetTargetType::INDEX);
  layout->addWidget(strip);
  page.resize(600, 40);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] {
    return serverHolds(hsi, 20) && strip->isObserving() && strip->texts().value(1) != QStringLiteral("--");
  }));
  // The server's answer to the subscription comes before this push: once the
  // strip shows it, nothing else is on its way.
  ASSERT_EQ(pushIndex(hsi, 17000.0, 50.0, 5), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(1) == QStringLiteral("17000.00"); }));
  frameTime.advance(std::chrono::milliseconds(17));
  test::drainEvents();
  LinePaints paints(strip);

  for (int i = 0; i < 10; ++i) ASSERT_EQ(pushIndex(hsi, 18000.0 + i, 100.0 + i, 10 + i), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(1) == QStringLiteral("18009.00"); }));
  test::drainEvents();
  EXPECT_EQ(paints.count, 0) << "no frame yet";
  frameTime.advance(std::chrono::milliseconds(17));
  test::drainEvents();
  EXPECT_EQ(paints.count, 1);
  frameTime.advance(std::chrono::milliseconds(50));
  test::drainEvents();
  EXPECT_EQ(paints.count, 1);

  // Newer, but the same figures.
  const QString timeBefore = strip->quoteModel()->snapshot->time.value_or(QString());
  ASSERT_EQ(pushIndex(hsi, 18009.0, 109.0, 30), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->quoteModel()->snapshot->time.value_or(QString()) != timeBefore; }));
  frameTime.advance(std::chrono::milliseconds(17));
  test::drainEvents();
  EXPECT_EQ(paints.count, 1);

  // A fall paints again.
  ASSERT_EQ(pushIndex(hsi, 17890.0, -10.0, 31), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(2) == QStringLiteral("-10.00"); }));
  frameTime.advance(std::chrono::milliseconds(17));
  test::drainEvents();
  EXPECT_EQ(paints.count, 2);
}

TEST_F(KlineSlideBarTest, AFailedFirstLoadStillFollowsPushesAndLoadsAgainOnReconnect) {
  const QString hsi = QStringLiteral("HSI.hk");
  // The index quotes fail until the socket comes back.
  bool failing = true;
  sim->route(sim::Service::quoteHk, QStringLiteral("/v3/index/quote"), [&](const sim::RecordedRequest&) {
    return failing ? sim::HttpReply::gateway(500) : sim::HttpReply::quote(Json::array());
  });
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* strip = new KlineSlideBar(hsi, core::AssetTargetType::INDEX);
  layout->addWidget(strip);
  page.resize(600, 40);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(hsi, 20) && strip->isObserving(); }));
  test::drainEvents();
  ASSERT_EQ(pushIndex(hsi, 17999.0, -1.0, 6), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(1) == QStringLiteral("17999.00"); }));
  const int fetches = strip->fetchCount();
  failing = false;
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(test::waitUntil([&] { return strip->fetchCount() > fetches; }, 15000));
}

TEST_F(KlineSlideBarTest, ANewSymbolLoadsAtOnce) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* strip = new KlineSlideBar(QStringLiteral("HSI.hk"), core::AssetTargetType::INDEX);
  layout->addWidget(strip);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("HSI.hk"), 20); }));
  strip->setSymbol(QStringLiteral("02800.hk"), core::AssetTargetType::etf);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("02800.hk"), 1) && !serverHolds(QStringLiteral("HSI.hk"), 20); }));
  EXPECT_EQ(strip->symbol(), QStringLiteral("02800.hk"));
}

TEST(KlineSlideBarColourTest, OnlyItsMarketsPermissionReloadsAStrip) {
  EXPECT_TRUE(KlineSlideBar::permissionConcerns(QStringLiteral(".DJI.us"), false, false, true));
  EXPECT_FALSE(KlineSlideBar::permissionConcerns(QStringLiteral(".DJI.us"), true, true, false));
  EXPECT_TRUE(KlineSlideBar::permissionConcerns(QStringLiteral("HSI.hk"), true, false, false));
  EXPECT_FALSE(KlineSlideBar::permissionConcerns(QStringLiteral("HSI.hk"), false, true, true));
  EXPECT_TRUE(KlineSlideBar::permissionConcerns(QStringLiteral("000001.sh"), false, true, false));
  EXPECT_TRUE(KlineSlideBar::permissionConcerns(QStringLiteral("399001.sz"), false, true, false));
  EXPECT_FALSE(KlineSlideBar::permissionConcerns(QStringLiteral("399001.sz"), true, false, true));
}

TEST(KlineSlideBarColourTest, ChangeColours) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  const theme::CustomColor& c = theme.color();
  EXPECT_EQ(KlineSlideBar::color(theme, 1.5), c.raise);
  EXPECT_EQ(KlineSlideBar::color(theme, -0.1), c.fall);
  EXPECT_EQ(KlineSlideBar::color(theme, 0), c.flat);
  EXPECT_EQ(KlineSlideBar::color(theme, std::nan("")), c.fall);
  theme.setReverseRaiseFallColor(true);
  EXPECT_EQ(KlineSlideBar::color(theme, 1.5), theme.color().fall);
  EXPECT_EQ(KlineSlideBar::color(theme, -0.1), theme.color().raise);
  theme.setReverseRaiseFallColor(false);
}

// Price, change and rate in the rise colour, name and turnover in the label
// colour, on a cached quote, in the light and the dark theme.
TEST_F(KlineSlideBarTest, PictureInBothThemes) {
  const QString hsi = QStringLiteral("HSI.hk");
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* strip = new KlineSlideBar(hsi, core::AssetTargetType::INDEX);
  layout->addWidget(strip);
  page.resize(420, 32);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(hsi, 20) && strip->isObserving(); }));
  test::drainEvents();
  ASSERT_EQ(pushIndex(hsi, 18000.5, 120.25, 7), 1);
  ASSERT_TRUE(test::waitUntil([&] { return strip->texts().value(1) == QStringLiteral("18000.50"); }));
  theme::AppTheme& theme = theme::AppTheme::instance();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme.setThemeType(*type);
    // The strip paints no background of its own: its owner's, here the theme's.
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, theme.color().background);
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    test::drainEvents();
    const QImage image = page.grab().toImage();
    // Translucent palette colours land blended over the background.
    const auto over = [&](const QColor& c) {
      const QColor bg = theme.color().background;
      const double a = c.alphaF();
      return QColor::fromRgbF(bg.redF() * (1 - a) + c.redF() * a, bg.greenF() * (1 - a) + c.greenF() * a,
                              bg.blueF() * (1 - a) + c.blueF() * a);
    };
    const QColor rise = over(theme.color().raise);
    const QColor label = over(theme.color().secondaryText);
    int risePixels = 0;
    int labelPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Glyph cores; light text on dark comes out a shade off its colour.
        const QColor c = image.pixelColor(x, y);
        const auto near = [&c](const QColor& want) {
          return std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) <= 24;
        };
        risePixels += near(rise);
        labelPixels += near(label);
      }
    }
    EXPECT_GT(risePixels, 20) << type->name().toStdString();
    EXPECT_GT(labelPixels, 20) << type->name().toStdString();
    image.save(QStringLiteral("kline_slide_bar_%1.png").arg(type == &theme::pcLightTheme() ? u"light" : u"dark"));
  }
  theme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::kline
