#include "app/widgets/layout/general_app_bar.h"

#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/common/icon_glyph.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::ui {

namespace {

constexpr int kLeadingWidth = 56;
constexpr int kBackIcon = 24;

}  // namespace

GeneralAppBar::GeneralAppBar(std::function<void()> onBack, Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _title(_options.title) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (_options.hasBack) {
    GeneralIconButton::Options back;
    back.iconSize = kBackIcon;
    back.padding = QMargins((kLeadingWidth - kBackIcon) / 2, (kHeight - kBackIcon) / 2,
                            (kLeadingWidth - kBackIcon) / 2, (kHeight - kBackIcon) / 2);
    back.icon.glyph = glyph::back;
    const bool palette = _options.usePalette;
    back.color = ThemedColor::rule([palette](const theme::AppTheme& t) {
      return palette ? t.color().primaryText : QColor(Qt::black);
    });
    back.onPressed = std::move(onBack);
    _back = new GeneralIconButton(std::move(back), this);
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
