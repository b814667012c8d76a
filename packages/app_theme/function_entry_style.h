// The colours of the function entries: the asset page's function grid and
// the trade page's entries show one glyph per function in that function's
// own colour, the same under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct FunctionEntryStyle {
  QColor fastTrade = QColor(0xD2, 0xA2, 0x57);
  QColor greyMarket = QColor(0xA1, 0x8A, 0x8A);
  QColor newStockCentre = QColor(0xEF, 0x66, 0x66);
  QColor todayOrders = QColor(0x75, 0x94, 0xD0);
  QColor historyOrders = QColor(0x00, 0xC0, 0xCC);
  QColor rollover = QColor(0xB8, 0x84, 0xE6);
  // Deposits, and depositing and withdrawing together.
  QColor cashIn = QColor(0xEF, 0x66, 0x66);
  QColor cashOut = QColor(0x69, 0xC2, 0x76);
  QColor cashRecords = QColor(0xF1, 0x92, 0x2E);
  QColor edda = QColor(0x5A, 0x86, 0xDC);
  QColor exchangeRates = QColor(0x00, 0xC0, 0xCC);
  QColor currencyExchange = QColor(0xD2, 0xA2, 0x57);
  QColor statements = QColor(0x69, 0xC2, 0x76);
  QColor riskQuestionnaire = QColor(0xF1, 0x92, 0x2E);
  QColor personalProfile = QColor(0x5A, 0x86, 0xDC);
  QColor accountSetting = QColor(0xA1, 0x8A, 0x8A);
  QColor logOut = QColor(0xEF, 0x66, 0x66);
};

[[nodiscard]] inline const FunctionEntryStyle& functionEntryStyle() {
  static const FunctionEntryStyle style;
  return style;
}

}  // namespace qorvi::theme
