#include "app/widgets/layout/general_app_bar.h"

#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/layout/app_bar_parts_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>

namespace qorvi::ui {

GeneralAppBar::GeneralAppBar(std::function<void()> onBack, Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _title(_options.title) {
  const int height = app_bar::style(parent).height;
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (_options.hasBack) {
    const bool palette = _options.usePalette;
    const QColor fixed = _options.foreground;
    const ThemedColor color = ThemedColor::rule([palette, fixed](const theme::AppTheme& t) {
      return palette ? t.color().primaryText : fixed;
    });
    _back = app_bar::backButton(height, color, std::move(onBack), this);
  }
  if (_title) _title->setParent(this);
  theme::AppTheme::repaintOnChange(this);
}

QColor GeneralAppBar::foregroundNow() const {
  return _options.usePalette ? theme::AppTheme::of(this).color().primaryText : _options.foreground;
}

QColor GeneralAppBar::backgroundNow() const {
  return _options.usePalette ? theme::AppTheme::of(this).color().contentBackground : _options.background;
}

QSize GeneralAppBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), app_bar::style(this).height); }

void GeneralAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const theme::AppBarStyle& st = app_bar::style(this);
  if (_back) _back->setGeometry(0, 0, st.leadingWidth, st.height);
  if (_title) {
    const int w = std::min(_title->sizeHint().width(), std::max(0, width() - 2 * st.leadingWidth));
    _title->setGeometry((width() - w) / 2, 0, w, st.height);
  }
}

void GeneralAppBar::paintEvent(QPaintEvent*) {
  const int line = app_bar::style(this).shadowHeight;
  QPainter p(this);
  p.fillRect(rect(), backgroundNow());
  p.fillRect(QRect(0, height() - line, width(), line), _options.shadowColor);
}

}  // namespace qorvi::ui
