// The colour table of the developers' test home page. The page is a tool
// for testers and keeps one white palette under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct TestHomeStyle {
  QColor pageBg = QColor(0xFF, 0xFF, 0xFF);
  QColor titleFg = QColor(0x00, 0x00, 0x00);
  QColor rowBg = QColor(0xFF, 0xFF, 0xFF);
  QColor sectionBg = QColor(0xF8, 0xF8, 0xF8);
  QColor dividerFg = QColor(0xEE, 0xEE, 0xEE);
  QColor actionFg = QColor(0xFF, 0xFF, 0xFF);
  // The row actions: clearing the session apart from the rest.
  QColor actionBg = QColor(0xE9, 0x24, 0x24);
  QColor sessionActionBg = QColor(0x75, 0x94, 0xD0);
  // The account's online state.
  QColor onlineFg = QColor(0x18, 0xB0, 0x78);
  QColor offlineFg = QColor(0xE9, 0x24, 0x24);
};

[[nodiscard]] inline const TestHomeStyle &testHomeStyle() {
  static const TestHomeStyle style;
  return style;
}

}  // namespace qorvi::theme
