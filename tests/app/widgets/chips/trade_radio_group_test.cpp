// The trade radio group: its chosen index lives from creation on and moves
// only by a click; a click on the chosen item reports it again.
#include "app/widgets/chips/trade_radio_group.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

const QStringList kLabels{QStringLiteral("全部"), QStringLiteral("买入"), QStringLiteral("卖出"), QStringLiteral("撤单")};

struct Reported {
  QList<std::pair<int, QString>> calls;
  TradeRadioGroup::OnChanged callback() {
    return [this](int i, const QString& label) { calls.append({i, label}); };
  }
};

TEST(TradeRadioGroupTest, StartsOnTheGivenIndexAndReportsNothingUntilChosen) {
  Reported r;
  TradeRadioGroup g(2, kLabels, r.callback());
  g.resize(g.sizeHint());
  EXPECT_EQ(g.selectedIndex(), 2);
  EXPECT_TRUE(r.calls.isEmpty());
  // Items follow one another: 3 before the first, 6 after each, labels 28 in.
  EXPECT_EQ(g.itemRect(0).left(), 3);
  EXPECT_EQ(g.itemRect(1).left(), g.itemRect(0).right() + 6);
  EXPECT_EQ(g.itemRect(0).height(), 32);
}

TEST(TradeRadioGroupTest, AClickAnywhereOnAnItemChoosesItAndTheChosenOneReportsAgain) {
  Reported r;
  TradeRadioGroup g(0, kLabels, r.callback());
  g.resize(g.sizeHint());
  test::sendClick(&g, g.markRect(1).center());
  const QRectF label = g.itemRect(2).adjusted(28, 0, 0, 0);
  test::sendClick(&g, label.center());
  test::sendClick(&g, label.center());  // the chosen item's label
  test::sendClick(&g, QPointF(1, 1));   // the leading gap is no item
  const QList<std::pair<int, QString>> expected{{1, kLabels[1]}, {2, kLabels[2]}, {2, kLabels[2]}};
  EXPECT_EQ(r.calls, expected);
  EXPECT_EQ(g.selectedIndex(), 2);
}

// The chosen mark is painted in the selection colour, in both themes; an
// index outside the labels paints no mark as chosen.
TEST(TradeRadioGroupTest, PaintsTheChosenMarkInTheSelectionColourInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::Options o;
    o.defaultThemeType = type;
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    theme::AppTheme appTheme(std::move(o));
    QWidget root;
    state::ProviderScope::of(&root).provide(&appTheme);
    auto* chosen = new TradeRadioGroup(1, kLabels, {}, &root);
    auto* none = new TradeRadioGroup(7, kLabels, {}, &root);
    const QColor on = appTheme.styles().chipGroup.radioOn;
    for (TradeRadioGroup* g : {chosen, none}) {
      g->resize(g->sizeHint());
      const QImage image = g->grab().toImage();
      for (int i = 0; i < kLabels.size(); ++i) {
        const QColor centre = image.pixelColor(g->markRect(i).center().toPoint());
        EXPECT_EQ(centre.rgb() == on.rgb(), g == chosen && i == 1) << i;
      }
    }
  }
}

}  // namespace
}  // namespace qorvi::ui
