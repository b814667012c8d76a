#include "app/module/utils/kline/kline_setting_option.h"

#include "app/module/utils/kline/kline_setting_glyphs.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_setting_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::kline {

namespace {

theme::KLineSettingPanelStyle styleOf(const QWidget* w) {
  return theme::klineSettingStyles(theme::AppTheme::of(w).color()).klineSettingPanel;
}

QFont textFont(const QWidget* w, int pixelSize, bool medium) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = medium ? 500 : 400}).font(w->font());
}

// Glyph, gap and text as one run centred in `box`.
void paintRun(QPainter& p, const QRectF& box, char32_t glyph, qreal glyphSize, const QColor& glyphColor, qreal gap,
              const QFont& font, const QString& text, const QColor& textColor) {
  const QFontMetricsF metrics(font);
  const qreal textWidth = metrics.horizontalAdvance(text);
  const qreal run = glyphSize + gap + textWidth;
  const qreal left = box.left() + std::max<qreal>(0, (box.width() - run) / 2);
  theme::paintIconGlyph(p, QRectF(left, box.center().y() - glyphSize / 2, glyphSize, glyphSize), glyph, glyphSize,
                        glyphColor);
  p.setFont(font);
  p.setPen(textColor);
  const QRectF textBox(left + glyphSize + gap, box.top(), std::max<qreal>(0, box.right() - left - glyphSize - gap),
                       box.height());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(text, Qt::ElideRight, textBox.width()));
}

}  // namespace

KLineButtonOption::KLineButtonOption(char32_t glyph, QString text, bool selected, std::function<void(bool)> action,
                                     QWidget* parent)
    : QWidget(parent), _glyph(glyph), _text(std::move(text)), _selected(selected), _action(std::move(action)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(qRound(theme::KLineSettingPanelStyle{}.optionHeight));
  theme::AppTheme::repaintOnChange(this);
}

QSize KLineButtonOption::sizeHint() const {
  const theme::KLineSettingPanelStyle st;
  const QFontMetricsF metrics(textFont(this, st.buttonTextPixelSize, true));
  return {qRound(st.buttonGlyphSize + st.buttonGlyphGap + metrics.horizontalAdvance(_text) + 2 * st.pillRadius),
          qRound(st.optionHeight)};
}

void KLineButtonOption::paintEvent(QPaintEvent*) {
  const theme::KLineSettingPanelStyle st = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(_selected ? st.pillSelectedBg : st.pillBg);
  const QRectF box = QRectF(rect());
  const qreal radius = std::min(st.pillRadius, box.height() / 2);
  p.drawRoundedRect(box, radius, radius);
  const QColor fg = _selected ? st.pillSelectedFg : st.pillFg;
  paintRun(p, box.adjusted(st.buttonGlyphGap, 0, -st.buttonGlyphGap, 0), _glyph, st.buttonGlyphSize, fg, st.buttonGlyphGap,
           textFont(this, st.buttonTextPixelSize, _selected), _text, fg);
}

void KLineButtonOption::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void KLineButtonOption::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = std::exchange(_pressed, false) && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  event->accept();
  if (!tapped) return;
  if (_action) _action(true);
  update();
}

KLineCheckOption::KLineCheckOption(bool checked, std::function<void(bool)> action, QString text, QWidget* parent)
    : QWidget(parent), _checked(checked), _action(std::move(action)), _text(std::move(text)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(qRound(theme::KLineSettingPanelStyle{}.optionHeight));
  theme::AppTheme::repaintOnChange(this);
}

QSize KLineCheckOption::sizeHint() const {
  const theme::KLineSettingPanelStyle st;
  const QFontMetricsF metrics(textFont(this, st.checkTextPixelSize, false));
  return {qRound(st.checkGlyphSize + st.checkGlyphGap + metrics.horizontalAdvance(_text)), qRound(st.optionHeight)};
}

void KLineCheckOption::paintEvent(QPaintEvent*) {
  const theme::KLineSettingPanelStyle st = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRun(p, QRectF(rect()), _checked ? glyph::checkedMark : theme::glyph::notAgreed, st.checkGlyphSize,
           _checked ? st.checkOn : st.checkOff, st.checkGlyphGap, textFont(this, st.checkTextPixelSize, false), _text,
           _checked ? st.checkedFg : st.uncheckedFg);
}

void KLineCheckOption::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void KLineCheckOption::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = std::exchange(_pressed, false) && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  event->accept();
  if (tapped && _action) _action(!_checked);
}

}  // namespace qorvi::module::kline
