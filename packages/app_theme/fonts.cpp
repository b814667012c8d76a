#include "app_theme/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace qorvi::theme {

QStringList fontFamilyFallback() { return {kFigureFamily, kChineseFamily}; }

namespace {

QString systemFace() {
  const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  // Our own names must never map onto themselves.
  if (family.isEmpty() || family == kDesktopFamily || family == kFigureFamily || family == kChineseFamily) {
    return QStringLiteral("sans-serif");
  }
  return family;
}

}  // namespace

QStringList facesFor(const QString& family) { return QFont::substitutes(family); }

void installFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  // Bundled faces first, so a family they provide wins over the mapping.
  const QDir bundled(QStringLiteral(":/app_theme/fonts"));
  for (const QString& file : bundled.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(bundled.filePath(file));
  }
  const QString latin = systemFace();
  QFont::insertSubstitutions(kDesktopFamily, {latin, kCjkFace});
  QFont::insertSubstitutions(kFigureFamily, {latin, kCjkFace});
  QFont::insertSubstitutions(kChineseFamily, {kCjkFace});
}

TextStyle addFontCallback(TextStyle style) {
  for (const QString& family : fontFamilyFallback()) {
    if (!style.families.contains(family)) style.families.append(family);
  }
  return style;
}

TextStyle themedFont(TextStyle style) {
  style.families = fontFamilyFallback();
  return style;
}

TextStyle pcThemedFont(TextStyle style) {
  style.families = {kDesktopFamily};
  return style;
}

}  // namespace qorvi::theme
