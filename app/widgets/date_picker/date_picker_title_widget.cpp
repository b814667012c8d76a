#include "app/widgets/date_picker/date_picker_title_widget.h"

#include "app/widgets/date_picker/i18n/date_picker_i18n.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

DateTimePickerTheme DateTimePickerTheme::fromStyle(const theme::DatePickerStyle& s) {
  DateTimePickerTheme t;
  t.backgroundColor = s.background;
  t.cancelTextStyle = theme::TextStyle{.color = s.cancelFg};
  t.confirmTextStyle = theme::TextStyle{.color = s.confirmFg};
  t.pickerHeight = s.pickerHeight;
  t.titleHeight = s.titleHeight;
  t.itemHeight = s.itemHeight;
  t.itemTextStyle = theme::TextStyle{.pixelSize = s.itemPixelSize, .color = s.itemFg};
  return t;
}

DatePickerTitleWidget::DatePickerTitleWidget(DateTimePickerTheme pickerTheme, core::DateTimePickerLocale locale,
                                             QWidget* parent)
    : QWidget(parent), _theme(std::move(pickerTheme)), _locale(locale) {
  setFixedHeight(int(std::lround(_theme.titleHeight)));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DatePickerTitleWidget::sizeHint() const { return QSize(200, int(std::lround(_theme.titleHeight))); }

QString DatePickerTitleWidget::cancelText() const { return DatePickerI18n::getLocaleCancel(_locale); }
QString DatePickerTitleWidget::confirmText() const { return DatePickerI18n::getLocaleDone(_locale); }

QFont DatePickerTitleWidget::buttonFont(const std::optional<theme::TextStyle>& style) const {
  const int size = theme::AppTheme::of(this).styles().datePicker.titlePixelSize;
  return theme::TextStyle{.pixelSize = size}.merge(style.value_or(theme::TextStyle{})).font(font());
}

QRect DatePickerTitleWidget::cancelRect() const {
  const int w = QFontMetrics(buttonFont(_theme.cancelTextStyle)).horizontalAdvance(cancelText()) + height();
  return QRect(0, 0, w, height());
}

QRect DatePickerTitleWidget::confirmRect() const {
  const int w = QFontMetrics(buttonFont(_theme.confirmTextStyle)).horizontalAdvance(confirmText()) + height();
  return QRect(width() - w, 0, w, height());
}

void DatePickerTitleWidget::paintEvent(QPaintEvent*) {
  if (height() <= 0) return;
  QPainter p(this);
  p.fillRect(rect(), _theme.backgroundColor);
  const QPalette& pal = palette();
  p.setFont(buttonFont(_theme.cancelTextStyle));
  p.setPen(_theme.cancelTextStyle && _theme.cancelTextStyle->color ? *_theme.cancelTextStyle->color
                                                                   : pal.color(QPalette::Disabled, QPalette::Text));
  p.drawText(cancelRect(), Qt::AlignCenter | Qt::TextSingleLine, cancelText());
  p.setFont(buttonFont(_theme.confirmTextStyle));
  p.setPen(_theme.confirmTextStyle && _theme.confirmTextStyle->color ? *_theme.confirmTextStyle->color
                                                                     : pal.color(QPalette::Highlight));
  p.drawText(confirmRect(), Qt::AlignCenter | Qt::TextSingleLine, confirmText());
}

void DatePickerTitleWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void DatePickerTitleWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!cancelRect().contains(at) && !confirmRect().contains(at)) return;
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
}

}  // namespace qorvi::ui
