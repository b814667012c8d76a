#include "app/widgets/controls/fold_icon.h"

#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

// The house glyph drawn in place of each fold glyph when the font is missing.
char32_t foldStandIn(char32_t codePoint) {
  switch (codePoint) {
    case redirodoro::foldLeft:
      return theme::glyph::back;
    case redirodoro::foldRight:
      return theme::glyph::forward;
    default:
      return theme::glyph::expand;
  }
}

}  // namespace

FoldIcon::FoldIcon(core::FoldDirection direction, std::function<void()> onPressed, bool expanded, QWidget* parent)
    : MouseRegion(nullptr, parent), _direction(direction), _onPressed(std::move(onPressed)), _expanded(expanded) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void FoldIcon::setExpanded(bool expanded) {
  if (expanded == _expanded) return;
  _expanded = expanded;
  update();
}

char32_t FoldIcon::glyph() const {
  static constexpr char32_t kByPosition[] = {redirodoro::foldLeft, redirodoro::foldRight, redirodoro::foldBottom};
  const int index = utils::enumIndex(_direction);
  return index < 3 ? kByPosition[index] : redirodoro::foldOther;
}

QColor FoldIcon::glyphColor() const {
  const theme::FoldIconStyle& st = theme::AppTheme::of(this).styles().foldIcon;
  return _expanded ? st.expandedFg : st.collapsedFg;
}

QSize FoldIcon::sizeHint() const {
  const theme::FoldIconStyle& st = theme::AppTheme::of(this).styles().foldIcon;
  return {static_cast<int>(std::ceil(st.pixelSize)), static_cast<int>(std::ceil(st.pixelSize * st.lineHeight))};
}

void FoldIcon::tap() {
  if (_onPressed) _onPressed();
}

void FoldIcon::paintEvent(QPaintEvent*) {
  const theme::FoldIconStyle& st = theme::AppTheme::of(this).styles().foldIcon;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  p.translate(centre);
  p.rotate(rotation());
  p.translate(-centre);
  const QRectF box(centre.x() - st.pixelSize / 2, centre.y() - st.pixelSize * st.lineHeight / 2, st.pixelSize,
                   st.pixelSize * st.lineHeight);
  const char32_t code = glyph();
  paintRedirodoroGlyph(p, box, code, foldStandIn(code), st.pixelSize, glyphColor());
}

}  // namespace qorvi::ui
