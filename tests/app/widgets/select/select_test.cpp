// The drop-down selector: its button, the open flag following the popup, the
// entries (highlight, dividers, width), choosing (the chosen entry too), the
// builders, and the popup painted in both themes.
#include "app/widgets/select/select.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/themes.h"
#include "../overlay/overlay_fixture.h"
#include "support/painted_texts.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using overlay::test::OverlayFixture;

theme::AppTheme::Options themeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

std::vector<SelectItem> days() {
  return {{QStringLiteral("今日"), QStringLiteral("0")},
          {QStringLiteral("近5日"), QStringLiteral("5")},
          {QStringLiteral("近20日"), QStringLiteral("20")}};
}

// What the button paints (the painter may hand it over in script runs).
QString shownText(QWidget* w) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)).join(QString()); }

struct SelectFixture : OverlayFixture {
  explicit SelectFixture(std::vector<SelectItem> items = days(), SelectItem selected = days()[1],
                         Select::Options options = {}) {
    select = new Select(
        std::move(items), std::move(selected), [this](const SelectItem& i) { chosen.push_back(i); }, std::move(options),
        page);
    select->move(100, 100);
    select->show();
  }

  void open() {
    click(select->mapTo(&host, select->rect().center()));
    run(300);
  }
  // A click on entry `index` of the open list, as the user makes it.
  void clickEntry(int index) {
    SelectList* list = select->openList();
    ASSERT_NE(list, nullptr);
    click(list->mapTo(&host, list->entryRect(index).center()));
    flush();
    run(300);
  }

  theme::AppTheme appTheme{themeOptions()};
  Select* select = nullptr;
  std::vector<SelectItem> chosen;
};

TEST(Select, TheButtonShowsTheSelectedLabelAndTheOpenFlagFollowsThePopup) {
  SelectFixture f;
  EXPECT_EQ(shownText(f.select), QStringLiteral("近5日"));
  EXPECT_FALSE(f.select->isOpen());
  f.click(f.select->mapTo(&f.host, f.select->rect().center()));
  EXPECT_FALSE(f.select->isOpen());  // set once the popup has been shown
  f.run(300);
  EXPECT_TRUE(f.select->isOpen());
  f.select->popup()->hide(false);
  f.run(300);
  f.flush();
  EXPECT_FALSE(f.select->isOpen());
  EXPECT_EQ(f.select->openList(), nullptr);
}

TEST(Select, EntriesAreTheDefaultWidthWithDividersBetweenThemAndTheSelectedOneHighlighted) {
  SelectFixture f;
  f.open();
  SelectList* list = f.select->openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->width(), 130);
  EXPECT_EQ(list->highlighted(), 1);
  EXPECT_TRUE(list->hasDividerBelow(0));
  EXPECT_TRUE(list->hasDividerBelow(1));
  EXPECT_FALSE(list->hasDividerBelow(2));
  EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTexts(list)).join(QString()), QStringLiteral("今日近5日近20日"));
}

TEST(Select, ASelectedValueMatchingNoItemHighlightsNothingAndOneItemHasNoDivider) {
  SelectFixture f({{QStringLiteral("全部"), QStringLiteral("all")}}, {QStringLiteral("盘前"), QStringLiteral("pre")},
                  Select::Options{.width = 200});
  EXPECT_EQ(shownText(f.select), QStringLiteral("盘前"));
  f.open();
  SelectList* list = f.select->openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->width(), 200);
  EXPECT_FALSE(list->highlighted().has_value());
  EXPECT_FALSE(list->hasDividerBelow(0));
}

TEST(Select, ATapCallsBackThenClosesAlsoForTheEntryAlreadyChosen) {
  SelectFixture f;
  f.open();
  f.clickEntry(1);
  ASSERT_EQ(f.chosen.size(), 1u);
  EXPECT_EQ(f.chosen[0].value, QStringLiteral("5"));
  EXPECT_FALSE(f.select->isOpen());
  EXPECT_FALSE(f.select->popup()->isOpen());
  // The selector never changes its own choice: the owner sets it.
  EXPECT_EQ(f.select->selectedItem().value, QStringLiteral("5"));
  f.open();
  f.clickEntry(2);
  ASSERT_EQ(f.chosen.size(), 2u);
  EXPECT_EQ(f.chosen[1].label, QStringLiteral("近20日"));
  EXPECT_EQ(f.select->selectedItem().value, QStringLiteral("5"));
  f.select->setSelectedItem(f.chosen[1]);
  EXPECT_EQ(shownText(f.select), QStringLiteral("近20日"));
}

TEST(Select, TheBuildersReplaceTheButtonAndTheEntries) {
  std::vector<std::pair<QString, bool>> buttons;
  Select::Options options;
  options.buttonBuilder = [&](const SelectItem& selected, bool open) -> QWidget* {
    buttons.emplace_back(selected.value, open);
    auto* l = new QLabel(selected.label + (open ? QStringLiteral(" ▲") : QStringLiteral(" ▼")));
    l->setFixedSize(80, 24);
    return l;
  };
  options.itemBuilder = [](int index, const SelectItem& item, const SelectItem& selected) -> QWidget* {
    auto* l = new QLabel(QString::number(index) + item.label + (item == selected ? QStringLiteral("*") : QString()));
    l->setFixedSize(90, 30);
    return l;
  };
  SelectFixture f(days(), days()[0], options);
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(buttons.back(), std::make_pair(QStringLiteral("0"), false));
  f.open();
  EXPECT_EQ(buttons.back(), std::make_pair(QStringLiteral("0"), true));
  SelectList* list = f.select->openList();
  ASSERT_NE(list, nullptr);
  const QList<QLabel*> entries = list->findChildren<QLabel*>();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("0今日*"));
  EXPECT_EQ(list->height(), 90);
  f.clickEntry(2);
  ASSERT_EQ(f.chosen.size(), 1u);
  EXPECT_EQ(f.chosen[0].value, QStringLiteral("20"));
  EXPECT_EQ(buttons.back(), std::make_pair(QStringLiteral("0"), false));
}

TEST(SelectRender, ThePopupInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SelectFixture f;
    f.appTheme.setThemeType(*type);
    f.open();
    SelectList* list = f.select->openList();
    ASSERT_NE(list, nullptr);
    const QImage img = list->grab().toImage();
    const theme::SelectStyle& st = theme::QuoteDetailStyles::build(f.appTheme.color()).select;
    const auto has = [&](const QRect& area, const QColor& c) {
      for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
          if (img.pixelColor(x, y).rgb() == c.rgb()) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(has(list->entryRect(1), st.selectedFg)) << type->name().toStdString();
    EXPECT_FALSE(has(list->entryRect(0), st.selectedFg)) << type->name().toStdString();
    // The divider under the first entry, inset 12 at both ends.
    const int y = list->entryRect(0).bottom();
    EXPECT_EQ(img.pixelColor(60, y).rgb(), st.divider.rgb()) << type->name().toStdString();
    EXPECT_NE(img.pixelColor(5, y).rgb(), st.divider.rgb()) << type->name().toStdString();
    // The panel around the list: its shadow darkens the window beside it.
    const QImage window = f.host.grab().toImage();
    const QPoint outside = list->mapTo(&f.host, QPoint(list->width() + 2, list->height() / 2));
    EXPECT_NE(window.pixelColor(outside).rgb(), window.pixelColor(5, 595).rgb()) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::ui
