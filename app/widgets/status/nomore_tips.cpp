#include "app/widgets/status/nomore_tips.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

NomoreTips::NomoreTips(QString text, QMargins padding, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _padding(padding) {
  setObjectName(QStringLiteral("nomoreTips"));
  theme::AppTheme::repaintOnChange(this);
}

QFont NomoreTips::textFont() const { return theme::pcThemedFont(theme::TextStyle{.pixelSize = kTextSize}).font(font()); }

QSize NomoreTips::sizeHint() const {
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(_text);
  const qreal dividers = 2 * (kDividerWidth + 2 * kDividerMargin);
  return QSize(int(std::ceil(text + dividers)) + _padding.left() + _padding.right(),
               kTextSize + _padding.top() + _padding.bottom());
}

void NomoreTips::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = theme::AppTheme::of(this).color().remarksText;
  const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(_padding));
  const QFont font = textFont();
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(_text);
  const qreal rowWidth = textWidth + 2 * (kDividerWidth + 2 * kDividerMargin);
  qreal x = area.center().x() - rowWidth / 2;
  const qreal midY = area.center().y();
  const auto divider = [&] {
    x += kDividerMargin;
    painter.fillRect(QRectF(x, midY - kDividerHeight / 2, kDividerWidth, kDividerHeight), color);
    x += kDividerWidth + kDividerMargin;
  };
  divider();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRectF(x, area.top(), textWidth, area.height()), Qt::AlignCenter | Qt::TextSingleLine, _text);
  x += textWidth;
  divider();
}

}  // namespace qorvi::ui
