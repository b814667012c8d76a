#include "app/module/custom/base/card_title_text.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::custom {

CardTitleText::CardTitleText(std::function<QString(const QWidget*)> text, QFont::Weight weight, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _weight(weight) {
  setObjectName(QStringLiteral("CardTitleText"));
  theme::AppTheme::repaintOnChange(this);
}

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
  QPainter p(this);
  p.setFont(titleFont());
  p.setPen(s.titleFg);
  p.drawText(QRectF(s.titleLeading, 0, width() - s.titleLeading, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace qorvi::module::custom
