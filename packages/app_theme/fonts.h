// The font families of the themes. The desktop family "qorvi" and the figure
// family are names of this application, mapped once per engine onto the
// system's face with the CJK face behind it, so every screen asks for a
// family by its own name and Chinese always finds glyphs.
#pragma once

#include "app_theme/text_style.h"

#include <QString>
#include <QStringList>

namespace qorvi::theme {

inline const QString kDesktopFamily = QStringLiteral("qorvi");
inline const QString kFigureFamily = QStringLiteral("packages/app_theme/DinPro");
inline const QString kChineseFamily = QStringLiteral("PingFang SC");
// The face that has every Chinese glyph here.
inline const QString kCjkFace = QStringLiteral("Noto Sans CJK SC");

// The fallback list the package's styles carry: the figure family, then Chinese.
[[nodiscard]] QStringList fontFamilyFallback();

// Maps the application's family names onto installed faces and loads the
// faces bundled under ":/app_theme/fonts". Idempotent; needs the GUI application.
void installFonts();

// The faces the application's family names resolve to, in order.
[[nodiscard]] QStringList facesFor(const QString& family);

// `style` with the fallback list after its own families.
[[nodiscard]] TextStyle addFontCallback(TextStyle style);
// `style` in the figure family with the fallback list (countdowns, tickers).
[[nodiscard]] TextStyle themedFont(TextStyle style);
// `style` in the desktop family; every other setting kept.
[[nodiscard]] TextStyle pcThemedFont(TextStyle style);

}  // namespace qorvi::theme
