// Every glyph constant the code names draws something: on a desktop without
// the icon fonts each falls back to a drawn stand-in, and one without a
// drawing would leave its box blank (the settings page's edit and log-out
// entries once did). The constants are read from the headers that declare
// them, so a new one is covered the day it is added.
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/icon_glyph.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

// name -> code point of every `inline constexpr char32_t` in `header`.
QMap<QString, char32_t> constantsIn(const char* header) {
  QFile file(qEnvironmentVariable("QORVI_SOURCE_DIR") + u'/' + QLatin1String(header));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
  static const QRegularExpression constant(QStringLiteral(R"(inline constexpr char32_t (\w+) = 0x([0-9A-Fa-f]+);)"));
  QMap<QString, char32_t> out;
  const QString text = QString::fromUtf8(file.readAll());
  for (auto it = constant.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.insert(m.captured(1), static_cast<char32_t>(m.captured(2).toUInt(nullptr, 16)));
  }
  return out;
}

// Pixels a painting changed on white.
int inkOf(const std::function<void(QPainter&, const QRectF&)>& paint) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    paint(p, QRectF(0, 0, 32, 32));
  }
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  return ink;
}

TEST(GlyphCoverage, EveryApplicationFontGlyphTheShellNamesDraws) {
  // The ones painted with a house glyph standing in (the fold icon's and the
  // refresh button's); every other one has a drawing of its own.
  const QMap<char32_t, char32_t> houseStandIns = {
      {redirodoro::refresh, theme::glyph::refresh}, {redirodoro::foldLeft, theme::glyph::back},
      {redirodoro::foldRight, theme::glyph::forward}, {redirodoro::foldBottom, theme::glyph::expand},
      {redirodoro::foldOther, theme::glyph::expand}};
  const QMap<QString, char32_t> constants = constantsIn("app/widgets/controls/redirodoro_glyph.h");
  ASSERT_GE(constants.size(), 19);
  for (auto it = constants.begin(); it != constants.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const char32_t code = it.value();
    const int ink = houseStandIns.contains(code)
                        ? inkOf([&](QPainter& p, const QRectF& box) {
                            paintRedirodoroGlyph(p, box, code, houseStandIns.value(code), 24, Qt::black);
                          })
                        : inkOf([&](QPainter& p, const QRectF& box) { paintRedirodoroGlyph(p, box, code, 24, Qt::black); });
    EXPECT_GT(ink, 10);
  }
}

TEST(GlyphCoverage, EveryHouseFontGlyphDraws) {
  const QMap<QString, char32_t> constants = constantsIn("packages/app_theme/icon_glyph.h");
  ASSERT_GE(constants.size(), 27);
  for (auto it = constants.begin(); it != constants.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    EXPECT_TRUE(theme::hasIconGlyph(it.value()));
    EXPECT_GT(inkOf([&](QPainter& p, const QRectF& box) { theme::paintIconGlyph(p, box, it.value(), 24, Qt::black); }),
              5);
  }
}

}  // namespace
}  // namespace qorvi::ui
