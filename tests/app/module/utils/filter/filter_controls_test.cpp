// The filter building blocks: what the numeric field keeps and reports as it
// is typed into, and when the dropdown trigger reports its popup open and
// closed.
#include "app/module/utils/filter/filter_dropdown.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>

using namespace qorvi;
using namespace qorvi::module;

namespace {

TEST(NumTextFieldTest, TypingTable) {
  struct Case {
    bool isUnsigned;
    std::optional<int> decimals;
    const char* typed;
    const char* shown;
    double last;  // NaN: no value; -1: nothing reported
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {true, 4, "12.", "12.", 12},
      {true, 4, "12.34567", "12.3456", 12.3456},
      {true, 4, "1.2.3", "1.23", 1.23},
      {true, 4, "-", "", -1},
      {false, 4, "-", "-", nan},
      {false, 4, "-5", "-5", -5},
      {true, {}, "12345678901234", "1234567890123", 1234567890123},
      {true, {}, "0.123456", "0.123456", 0.123456},
      {true, 1, "0.123", "0.123", 0.123},
      {true, 4, ".", ".", nan},
      {true, 4, "a", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<double> reports;
    NumTextField field({.onChanged = [&](double v) { reports.push_back(v); },
                        .isUnsigned = c.isUnsigned,
                        .decimals = c.decimals});
    EXPECT_EQ(field.options().unit, QStringLiteral("%"));
    QTest::keyClicks(field.lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(field.text(), QString::fromLatin1(c.shown));
    if (c.last == -1) {
      EXPECT_TRUE(reports.empty());
    } else if (std::isnan(c.last)) {
      ASSERT_FALSE(reports.empty());
      EXPECT_TRUE(std::isnan(reports.back()));
    } else {
      ASSERT_FALSE(reports.empty());
      EXPECT_DOUBLE_EQ(reports.back(), c.last);
    }
  }
}

TEST(NumTextFieldTest, ClearingReportsNaNAndTheOwnersTextReportsNothing) {
  std::vector<double> reports;
  NumTextField field({.onChanged = [&](double v) { reports.push_back(v); }, .unit = QStringLiteral("M"),
                      .isUnsigned = true, .decimals = 4});
  field.setText(QStringLiteral("2.0"));
  EXPECT_TRUE(reports.empty());
  QTest::keyClick(field.lineEdit(), Qt::Key_End);
  for (int i = 0; i < 3; ++i) QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_DOUBLE_EQ(reports[0], 2);
  EXPECT_TRUE(std::isnan(reports.back()));
  // An edit in the middle that breaks the rule keeps the text and the caret.
  field.setText(QStringLiteral("12.5"));
  field.lineEdit()->setCursorPosition(1);
  QTest::keyClick(field.lineEdit(), Qt::Key_Period);
  EXPECT_EQ(field.text(), QStringLiteral("12.5"));
  EXPECT_EQ(field.lineEdit()->cursorPosition(), 1);
}

TEST(FilterDropdownTest, OpenStateFollowsThePopupAndThePanelClosesIt) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  overlay::OverlayHost host;
  host.resize(500, 1200);
  auto* page = new QWidget;
  host.setContent(page);
  std::vector<bool> states;
  std::function<void(bool)> closePanel;
  QWidget* panel = nullptr;
  overlay::OverlayPopup* trigger = createDropdown(
      [&](QWidget* parent, const std::function<void(bool)>& close) {
        closePanel = close;
        panel = new QLabel(QStringLiteral("panel"), parent);
        panel->setFixedHeight(64);
        return panel;
      },
      page, true, [&](bool open) { states.push_back(open); }, QStringLiteral("类别"));
  host.show();
  (void)QTest::qWaitForWindowExposed(&host);
  auto* title = trigger->findChild<DropdownTitle*>();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->active());
  EXPECT_EQ(title->title(), QStringLiteral("类别"));

  trigger->open();
  QTRY_COMPARE(states, std::vector<bool>{true});
  auto* body = host.findChild<DropdownPopupBody*>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->size(), QSize(kDropdownPanelWidth, kDropdownPopupHeight));
  EXPECT_EQ(body->maskRect().top(), 64);
  closePanel(true);
  EXPECT_FALSE(trigger->isOpen());
  EXPECT_EQ(states, (std::vector<bool>{true, false}));

  // A tap on the mask closes it with the animation.
  trigger->open();
  QTRY_COMPARE(states.size(), 3u);
  body = host.findChild<DropdownPopupBody*>();
  ASSERT_NE(body, nullptr);
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(100, 500));
  QTRY_COMPARE(states, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(trigger->isOpen());
}

TEST(FilterControlsRenderTest, FieldFillTitleArrowAndPanelTakeTheThemeColoursInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    QCoreApplication::processEvents();
    const theme::CustomColor& palette = appTheme.color();

    NumTextField field({});
    field.resize(160, 30);
    const QImage fieldShot = field.grab().toImage();
    // Inside the rounded corners, left of the text.
    EXPECT_EQ(fieldShot.pixelColor(3, 15).rgb(), palette.placeholderBackground.rgb());

    // The arrow and title take the highlight colour only while the filter is open.
    for (bool active : {true, false}) {
      DropdownTitle title(QStringLiteral("类别"), active);
      title.resize(title.sizeHint());
      const QImage shot = title.grab().toImage();
      bool highlighted = false;
      for (int y = 0; y < shot.height() && !highlighted; ++y) {
        for (int x = shot.width() - 10; x < shot.width() && !highlighted; ++x) {
          highlighted = shot.pixelColor(x, y).rgb() == palette.highlightText.rgb();
        }
      }
      EXPECT_EQ(highlighted, active);
    }

    auto* panel = new QWidget;
    panel->setFixedHeight(64);
    DropdownPopupBody body(panel, {});
    const QImage bodyShot = body.grab().toImage();
    EXPECT_EQ(bodyShot.pixelColor(10, 10).rgb(), palette.panelBackground.rgb());
  }
}

}  // namespace
