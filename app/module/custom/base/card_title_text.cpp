#include "app/module/custom/base/card_title_text.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::custom {

CardTitleText::CardTitleText(Text text, QFont::Weight weight, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _weight(weight) {
  setObjectName(QStringLiteral("CardTitleText"));
  theme::AppTheme::repaintOnChange(this);
}

QString CardTitleText::text() const { return _text ? _text(this) : QString(); }

QFont CardTitleText::titleFont() const {
  QFont f = font();
  f.setPixelSize(theme::AppTheme::of(this).styles().cardTitleBar.titlePixelSize);
  f.setWeight(_weight);
  return f;
}

void CardTitleText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) update();
}

void CardTitleText::paintEvent(QPaintEvent*) {
  const theme::CardTitleBarStyle& s = theme::AppTheme::of(this).styles().cardTitleBar;
  const QFont f = titleFont();
  QPainter painter(this);
  painter.setFont(f);
  painter.setPen(s.titleFg);
  const QRectF box(s.titleLeading, 0, std::max<qreal>(0, width() - s.titleLeading), height());
  const QString shown = QFontMetricsF(f).elidedText(text(), Qt::ElideRight, box.width());
  painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

}  // namespace qorvi::module::custom
