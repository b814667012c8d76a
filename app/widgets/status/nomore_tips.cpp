#include "app/widgets/status/nomore_tips.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

NomoreTips::NomoreTips(QString text, QMargins padding, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _padding(padding) {
  setObjectName(QStringLiteral("nomoreTips"));
  theme::AppTheme::repaintOnChange(this);
}

namespace {

const theme::NomoreTipsStyle& nomoreStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().nomoreTips;
}

// Both hairlines with their margins.
qreal dividersWidth(const theme::NomoreTipsStyle& st) { return 2 * (st.dividerWidth + 2 * st.dividerMargin); }

}  // namespace

QFont NomoreTips::textFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = nomoreStyle(this).textPixelSize}).font(font());
}

QSize NomoreTips::sizeHint() const {
  const theme::NomoreTipsStyle& st = nomoreStyle(this);
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(_text);
  return QSize(int(std::ceil(text + dividersWidth(st))) + _padding.left() + _padding.right(),
               st.textPixelSize + _padding.top() + _padding.bottom());
}

void NomoreTips::paintEvent(QPaintEvent*) {
  const theme::NomoreTipsStyle& st = nomoreStyle(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = st.fg;
  const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(_padding));
  const QFont font = textFont();
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(_text);
  const qreal rowWidth = textWidth + dividersWidth(st);
  qreal x = area.center().x() - rowWidth / 2;
  const qreal midY = area.center().y();
  const auto divider = [&] {
    x += st.dividerMargin;
    painter.fillRect(QRectF(x, midY - st.dividerHeight / 2, st.dividerWidth, st.dividerHeight), color);
    x += st.dividerWidth + st.dividerMargin;
  };
  divider();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRectF(x, area.top(), textWidth, area.height()), Qt::AlignCenter | Qt::TextSingleLine, _text);
  x += textWidth;
  divider();
}

}  // namespace qorvi::ui
