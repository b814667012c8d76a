#include "app/widgets/layout/general_app_bar.h"

#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/app_bar_parts_p.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::ui {

using app_bar::kLeadingWidth;

GeneralAppBar::GeneralAppBar(std::function<void()> onBack, Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _title(_options.title) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (_options.hasBack) {
    const bool palette = _options.usePalette;
    const ThemedColor color = ThemedColor::rule([palette](const theme::AppTheme& t) {
      return palette ? t.color().primaryText : QColor(Qt::black);
    });
    _back = app_bar::backButton(kHeight, color, std::move(onBack), this);
  }
  if (_title) _title->setParent(this);
  theme::AppTheme::repaintOnChange(this);
}

QColor GeneralAppBar::foregroundNow() const {
  return _options.usePalette ? theme::AppTheme::of(this).color().primaryText : QColor(Qt::black);
}

QColor GeneralAppBar::backgroundNow() const {
  return _options.usePalette ? theme::AppTheme::of(this).color().contentBackground : QColor(Qt::white);
}

QSize GeneralAppBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), kHeight); }

void GeneralAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_back) _back->setGeometry(0, 0, kLeadingWidth, kHeight);
  if (_title) {
    const int w = std::min(_title->sizeHint().width(), std::max(0, width() - 2 * kLeadingWidth));
    _title->setGeometry((width() - w) / 2, 0, w, kHeight);
  }
}

void GeneralAppBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), backgroundNow());
  p.fillRect(QRect(0, height() - 1, width(), 1), _options.shadowColor);
}

}  // namespace qorvi::ui
