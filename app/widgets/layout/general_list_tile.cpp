#include "app/widgets/layout/general_list_tile.h"

#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QLayout>
#include <QPainter>

namespace qorvi::ui {

GeneralListTile::GeneralListTile(QWidget* child, Options options, QWidget* parent)
    : MouseRegion(child, parent), _options(std::move(options)) {
  layout()->setContentsMargins(_options.padding);
  if (_options.height) setFixedHeight(*_options.height);
  const bool tappable = static_cast<bool>(_options.onTap);
  setHandlesTaps(tappable);
  setHitTest(HitTest::opaque);
  if (tappable) setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

QSize GeneralListTile::sizeHint() const {
  QSize hint = MouseRegion::sizeHint().grownBy(_options.padding);
  if (_options.height) hint.setHeight(*_options.height);
  return hint;
}

QSize GeneralListTile::minimumSizeHint() const {
  QSize hint = MouseRegion::minimumSizeHint().grownBy(_options.padding);
  if (_options.height) hint.setHeight(*_options.height);
  return hint;
}

QRectF GeneralListTile::dividerRect() const {
  if (!_options.showDivider) return {};
  const theme::AppBarStyle& st = theme::AppTheme::of(this).styles().appBar;
  return QRectF(st.tileDividerIndent, height() - st.tileDividerWidth,
                std::max(0.0, width() - 2 * st.tileDividerIndent), st.tileDividerWidth);
}

QColor GeneralListTile::backgroundNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return _options.backgroundColor.isSet() ? _options.backgroundColor.resolve(theme)
                                          : theme.color().contentBackground;
}

void GeneralListTile::tap() {
  if (_options.onTap) _options.onTap();
}

void GeneralListTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  p.fillRect(rect(), backgroundNow());
  if (_options.onTap) {
    const QColor tint =
        MouseForegroundContainer::createForeground(isHovered(), isPressed(), true, QColor(), theme.isLight());
    if (tint.isValid()) p.fillRect(rect(), tint);
  }
  if (_options.showDivider) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor divider =
        _options.dividerColor.isSet() ? _options.dividerColor.resolve(theme) : theme.color().primaryDivider;
    p.fillRect(dividerRect(), divider);
  }
}

}  // namespace qorvi::ui
