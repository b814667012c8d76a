// The indicator label rows and the four pads: what a tap selects, the options
// each pad offers, the section pads' reports, the small chart's pads writing
// the stored settings and staying in step, and the pads painted in both
// themes.
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/chart_index_select.h"
#include "app/module/utils/kline/index_pad_row.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app/module/utils/kline/kline_setting_pad_mobile.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/kline_setting_style.h"
#include "app_theme/themes.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::kline;
using namespace qorvi::profile;
using CI = ChartIndex;
using List = std::vector<CI>;

void tapIndex(ChartIndexSelect* select, CI index) {
  const auto& options = select->options().options;
  const auto it = std::find(options.begin(), options.end(), index);
  ASSERT_NE(it, options.end()) << utils::enumName(index);
  test::sendClick(select, select->cellRect(static_cast<int>(it - options.begin())).center());
}

TEST(ChartIndexSelect, SelectionTable) {
  const List main{CI::ma, CI::ema, CI::boll, CI::sar};
  const List secondary = secondaryIndexOptions(core::AssetTargetType::INDEX);
  struct Case {
    const char* what;
    ChartIndexSelect::Options options;
    CI tapped;
    List expected;
  };
  const Case cases[] = {
      {"the chosen main index empties the list", {.selected = List{CI::ma}, .options = main}, CI::ma, {}},
      {"another main index replaces it", {.selected = List{CI::ma}, .options = main}, CI::boll, {CI::boll}},
      {"nothing chosen yet", {.options = main}, CI::sar, {CI::sar}},
      {"KDJ after MACD goes in option order",
       {.selected = List{CI::macd}, .options = secondary, .multiple = true}, CI::kdj, {CI::kdj, CI::macd}},
      {"an index's OBV, missing from the options, sorts first",
       {.selected = List{CI::rsi, CI::obv}, .options = secondary, .multiple = true}, CI::amount,
       {CI::obv, CI::amount, CI::rsi}},
      {"a chosen multiple entry goes, the rest keep their order",
       {.selected = List{CI::amount, CI::kdj, CI::wr}, .options = secondary, .multiple = true}, CI::kdj,
       {CI::amount, CI::wr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChartIndexSelect::select(c.options, c.tapped), c.expected);
  }
}

TEST(ChartIndexSelect, OptionsOfThePads) {
  EXPECT_EQ(mainIndexOptions(), (List{CI::ma, CI::ema, CI::boll, CI::sar}));
  EXPECT_EQ(secondaryIndexOptions(core::AssetTargetType::stock),
            (List{CI::amount, CI::kdj, CI::macd, CI::rsi, CI::dmi, CI::wr, CI::obv}));
  EXPECT_EQ(secondaryIndexOptions(core::AssetTargetType::INDEX),
            (List{CI::amount, CI::kdj, CI::macd, CI::rsi, CI::dmi, CI::wr}));
  EXPECT_EQ(timeSharingIndexOptions(), (List{CI::amount, CI::kdj, CI::macd, CI::rsi}));
  EXPECT_EQ(utils::enumText(CI::macd), QStringLiteral("ChartIndex.macd"));
  EXPECT_EQ(utils::enumText(ChartIndexSelectDirection::horizontal),
            QStringLiteral("ChartIndexSelectDirection.horizontal"));
}

TEST(ChartIndexSelect, CellsAreLabelsWithPaddingOrEqualShares) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  ChartIndexSelect natural({.options = timeSharingIndexOptions()});
  natural.resize(natural.sizeHint().width(), 24);
  const theme::ChartIndexPadStyle st;
  qreal left = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(natural.cellRect(i).left(), left);
    EXPECT_GT(natural.cellRect(i).width(), 2 * st.cellPadding);
    left = natural.cellRect(i).right();
  }
  EXPECT_EQ(natural.naturalWidth(), qCeil(left));
  ChartIndexSelect equal({.options = timeSharingIndexOptions(), .equalWidth = true});
  equal.resize(200, 24);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(equal.cellRect(i), QRectF(50 * i, 0, 50, 24));
  EXPECT_EQ(equal.hitTest({120, 10}), CI::macd);
  EXPECT_EQ(natural.hitTest({natural.width() + 5.0, 10}), std::nullopt);
}

TEST(KLineSettingPad, ReportsEachSelectAndAlwaysAList) {
  std::vector<List> main;
  std::vector<List> secondary;
  KLineSettingPad pad({.targetType = core::AssetTargetType::INDEX,
                       .settings = KLineSettingModel({.kLineSecondaryIndices = List{CI::obv, CI::macd}}),
                       .onMainIndicesChanged = [&](const List& l) { main.push_back(l); },
                       .onSecondaryIndicesChanged = [&](const List& l) { secondary.push_back(l); }});
  pad.resize(600, 24);
  pad.show();
  tapIndex(pad.mainSelect(), CI::ma);
  tapIndex(pad.secondarySelect(), CI::kdj);
  EXPECT_EQ(main, (std::vector<List>{List{}}));
  EXPECT_EQ(secondary, (std::vector<List>{List{CI::obv, CI::kdj, CI::macd}}));
  // It keeps nothing: the host's rebuild shows the stored lists.
  EXPECT_TRUE(pad.mainSelect()->isChosen(CI::ma));
  pad.setSettings(KLineSettingModel({.kLineMainIndices = List{}}));
  EXPECT_FALSE(pad.mainSelect()->isChosen(CI::ma));

  // Framed, 25 in from the left, as wide as its rows; the time-sharing pad 208.
  const theme::ChartIndexPadStyle st;
  EXPECT_EQ(pad.row()->frameRect().left(), st.inset);
  EXPECT_LT(pad.row()->frameRect().width(), 600 - st.inset);
  // Too narrow for its rows: the wheel moves them sideways.
  pad.resize(150, 24);
  QCoreApplication::processEvents();
  QScrollBar* bar = pad.row()->scrollArea()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QWidget* viewport = pad.row()->scrollArea()->viewport();
  QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel);
  EXPECT_GT(bar->value(), 0);
  pad.resize(600, 24);

  std::vector<List> shared;
  TimeSharingSettingPad ts({.settings = {}, .onIndicesChanged = [&](const List& l) { shared.push_back(l); }});
  ts.resize(600, 24);
  ts.show();
  EXPECT_EQ(ts.row()->frameRect(), QRectF(st.inset, 0, st.timeSharingPadWidth, 24));
  tapIndex(ts.select(), CI::rsi);
  EXPECT_EQ(shared, (std::vector<List>{List{CI::amount, CI::rsi}}));
}

class MobilePadsTest : public testing::Test {
protected:
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  void SetUp() override { KLineSettingPreference::detach(); }
  void TearDown() override { KLineSettingPreference::detach(); }
};

TEST_F(MobilePadsTest, NothingChosenAndNoWriteBeforeTheStoreThenTwoPadsStayInStep) {
  KLineSettingPadMobile first(ChartIndexSelectDirection::horizontal, core::AssetTargetType::stock);
  KLineSettingPadMobile second(ChartIndexSelectDirection::horizontal, core::AssetTargetType::stock);
  TimeSharingSettingPadMobile ts(ChartIndexSelectDirection::horizontal);
  for (QWidget* w : {static_cast<QWidget*>(&first), static_cast<QWidget*>(&second), static_cast<QWidget*>(&ts)}) {
    w->resize(700, 24);
    w->show();
  }
  EXPECT_FALSE(first.mainSelect()->isChosen(CI::ma));
  EXPECT_FALSE(first.mainSelect()->options().selected.has_value());
  tapIndex(first.mainSelect(), CI::ema);
  EXPECT_FALSE(prefs->containsKey(KLineSettingPreference::kKey));

  KLineSettingPreference::attach(prefs);
  EXPECT_TRUE(first.mainSelect()->isChosen(CI::ma));
  EXPECT_TRUE(ts.select()->isChosen(CI::amount));

  tapIndex(first.mainSelect(), CI::ema);
  tapIndex(second.secondarySelect(), CI::macd);
  tapIndex(ts.select(), CI::kdj);
  const KLineSettingModel stored = KLineSettingPreference::shared()->value();
  EXPECT_EQ(stored.kLineMainIndices, List{CI::ema});
  EXPECT_EQ(stored.kLineSecondaryIndices, (List{CI::amount, CI::macd}));
  EXPECT_EQ(stored.timeSharingIndices, (List{CI::amount, CI::kdj}));
  for (KLineSettingPadMobile* pad : {&first, &second}) {
    EXPECT_TRUE(pad->mainSelect()->isChosen(CI::ema));
    EXPECT_TRUE(pad->secondarySelect()->isChosen(CI::macd));
  }
  // Unframed, 8 screen-width units in on both sides.
  const theme::ChartIndexPadStyle st;
  EXPECT_EQ(ts.row()->frameRect(), QRectF(st.mobileMargin, 0, 700 - 2 * st.mobileMargin, 24));
  EXPECT_EQ(ts.select()->width(), qRound(700 - 2 * st.mobileMargin));
}

TEST(ChartIndexPads, PaintTheChosenLabelsInTheAccentAndTheFrameInBothThemes) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  KLineSettingPad pad({.settings = KLineSettingModel({.kLineMainIndices = List{CI::boll}})});
  pad.resize(640, 24);
  pad.show();
  theme::AppTheme& appTheme = theme::AppTheme::of(&pad);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    const auto st = theme::klineSettingStyles(appTheme.color()).chartIndexPad;
    const QImage image = pad.grab().toImage();
    const auto cellHas = [&](ChartIndexSelect* select, int position, const QColor& colour) {
      const QRect cell = select->cellRect(position).toAlignedRect();
      for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
          const QColor c = image.pixelColor(select->mapTo(&pad, QPoint(x, y)));
          if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                  std::abs(c.blue() - colour.blue()) <= 6) {
            return true;
          }
        }
      }
      return false;
    };
    EXPECT_TRUE(cellHas(pad.mainSelect(), 2, st.chosenFg));   // BOLL
    EXPECT_FALSE(cellHas(pad.mainSelect(), 0, st.chosenFg));  // MA
    // The frame's left edge, half way down.
    const QColor edge = image.pixelColor(qRound(st.inset), 12);
    EXPECT_LT(std::abs(edge.red() - st.frame.red()) + std::abs(edge.green() - st.frame.green()) +
                  std::abs(edge.blue() - st.frame.blue()),
              60)
        << edge.name().toStdString();
  }
  appTheme.setThemeType(theme::pcLightTheme());
}


// The section paints its own background; the strip must let it through in
// both themes, never a patch of the application's (light) window colour.
class Backdrop final : public QWidget {
public:
  QColor colour{QColor(10, 20, 30)};

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

TEST(ChartIndexPads, ShowTheSectionBehindThemInsteadOfAFill) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  Backdrop backdrop;
  backdrop.resize(640, 48);
  auto* kline = new KLineSettingPad({}, &backdrop);
  auto* timeSharing = new TimeSharingSettingPad({}, &backdrop);
  kline->setGeometry(0, 0, 640, 24);
  timeSharing->setGeometry(0, 24, 640, 24);
  backdrop.show();
  theme::AppTheme& appTheme = theme::AppTheme::of(&backdrop);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    const QImage image = backdrop.grab().toImage();
    for (IndexPadRow* row : {kline->row(), timeSharing->row()}) {
      // Inside the frame, between the rows' cells and half way down.
      const QRectF frame = row->frameRect();
      const QPoint inside = row->mapTo(&backdrop, QPoint(qRound(frame.left() + 4), row->height() / 2));
      EXPECT_EQ(image.pixelColor(inside), backdrop.colour) << image.pixelColor(inside).name().toStdString();
    }
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
