#include "app/widgets/text/text_common.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

TextCommon::TextCommon(QString text, int fontSize, ThemedColor color, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _fontSize(fontSize), _color(std::move(color)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void TextCommon::setText(const QString& text) {
  if (_text == text) return;
  _text = text;
  updateGeometry();
  update();
}

QFont TextCommon::textFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = _fontSize}).font(font());
}

QString TextCommon::shownText() const {
  // One line: line breaks in the text must not start a second one.
  QString line = _text;
  line.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return QFontMetricsF(textFont()).elidedText(line, Qt::ElideRight, width());
}

QColor TextCommon::colorNow() const {
  return _color.isSet() ? _color.resolve(theme::AppTheme::of(this)) : palette().color(QPalette::WindowText);
}

QSize TextCommon::sizeHint() const {
  const QFontMetricsF fm(textFont());
  // Line height 1.0: the line is as high as the font size.
  return QSize(int(std::ceil(fm.horizontalAdvance(_text))), std::max(_fontSize, int(std::ceil(fm.height()))));
}

QSize TextCommon::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void TextCommon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(textFont());
  p.setPen(colorNow());
  p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

}  // namespace qorvi::ui
