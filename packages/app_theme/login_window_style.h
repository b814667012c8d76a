// The style table of the login window. The window is always drawn in the
// light look, whatever theme the user picked: its colours are the same under
// a light and a dark theme.
#pragma once

#include <QColor>
#include <QSize>

namespace qorvi::theme {

struct LoginWindowStyle {
  QSize window{704, 428};
  int sideWidth = 397;
  int contentWidth = 305;
  // Drag bands of the right part.
  int dragTop = 150;
  int dragBottom = 40;
  int sideInset = 32;       // proxy entry and version from the sides
  int sideBottomInset = 31;
  int versionFontPx = 12;
  QColor border = QColor::fromRgba(0xFF999999);
  QColor background = QColor::fromRgba(0xFFFFFFFF);
  QColor primary = QColor::fromRgba(0xFFBC935C);
  QColor primaryText = QColor::fromRgba(0xFF181818);
  QColor secondaryText = QColor::fromRgba(0xFF666666);
  QColor grey = QColor::fromRgba(0xFF999999);
  QColor divider = QColor::fromRgba(0xFFEEEEEE);
  QColor disabled = QColor::fromRgba(0xFFDDDDDD);
  QColor error = QColor::fromRgba(0xFFEF6666);
  QColor refresh = QColor::fromRgba(0xFFE92424);
  QColor success = QColor::fromRgba(0xFF69C276);
  QColor sideTop = QColor::fromRgba(0xFF1F2A44);
  QColor sideBottom = QColor::fromRgba(0xFF3B4A6B);
  QColor sideText = QColor::fromRgba(0xFFDDDDDD);
  // The side picture's curve and house mark, white over the deep gradient.
  QColor sideCurve = QColor(255, 255, 255, 40);
  QColor sideMark = QColor(255, 255, 255, 230);
  // Ticks, marks and labels drawn on a filled primary, error or refresh shape.
  QColor onAccent = QColor(Qt::white);
  // Panels.
  int titlePx = 20;
  int welcomePx = 18;
  int tipPx = 14;
  int smallPx = 12;
  QSize cancelButton{120, 36};
  // QR box.
  int qrBox = 160;
  int qrCode = 140;
  int qrRadius = 8;
  QColor qrBorder = QColor::fromRgba(0xFFDDDDDD);
  // The code's own paper and ink, and the faint box that stands for it while it loads or failed.
  QColor qrPaper = QColor(Qt::white);
  QColor qrInk = QColor(Qt::black);
  QColor qrPlaceholder = QColor(0, 0, 0, 12);
  QSize refreshButton{88, 28};
  // Mode switch corner.
  int cornerSquare = 124;
  QSize switchTapArea{50, 56};
  int switchIconPx = 44;
  // SMS form.
  int fieldHeight = 40;
  int loginButtonHeight = 40;
  int errorRowHeight = 16;
  int formInset = 32;
};

[[nodiscard]] inline const LoginWindowStyle& loginWindowStyle() {
  static const LoginWindowStyle style;
  return style;
}

}  // namespace qorvi::theme
