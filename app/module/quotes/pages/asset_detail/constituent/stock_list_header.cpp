#include "app/module/quotes/pages/asset_detail/constituent/stock_list_header.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/custom_color.h"
#include "state/watch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::quotes {

namespace {

// An up or down triangle filling `box`.
void paintArrow(QPainter& p, const QRectF& box, bool up, const QColor& color) {
  QPainterPath path;
  if (up) {
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.bottom());
  } else {
    path.moveTo(box.left(), box.top());
    path.lineTo(box.center().x(), box.bottom());
    path.lineTo(box.right(), box.top());
  }
  path.closeSubpath();
  p.fillPath(path, color);
}

}  // namespace

StockListHeader::StockListHeader(std::vector<StockListField> fields, SortChanged onSortChanged, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _onSortChanged(std::move(onSortChanged)) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

QSize StockListHeader::sizeHint() const {
  return {320, static_cast<int>(theme::AssetDetailPartsStyles::of(this).stockListHeader.height)};
}

void StockListHeader::tapField(StockListField field) {
  if (_loadingState == ui::LoadingState::loading) return;
  _sort = nextSort(_sort, field);
  update();
  if (_onSortChanged) _onSortChanged(_sort.field, _sort.type);
}

QRectF StockListHeader::fieldRect(StockListField field) const {
  const qreal pad = theme::AssetDetailPartsStyles::of(this).stockListHeader.sidePadding;
  int total = 0;
  for (StockListField f : _fields) total += StockListFieldExtend::flex(f);
  if (total == 0) return {};
  const qreal width = std::max<qreal>(0, this->width() - 2 * pad);
  qreal x = pad;
  for (StockListField f : _fields) {
    const qreal w = width * StockListFieldExtend::flex(f) / total;
    if (f == field) return {x, 0, w, static_cast<qreal>(height())};
    x += w;
  }
  return {};
}

std::optional<StockListField> StockListHeader::fieldAt(qreal x) const {
  for (StockListField f : _fields) {
    const QRectF r = fieldRect(f);
    if (x >= r.left() && x < r.right()) return f;
  }
  return std::nullopt;
}

void StockListHeader::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::StockListHeaderStyle s = theme::AssetDetailPartsStyles::build(theme.color()).stockListHeader;
  QPainter p(this);
  p.fillRect(rect(), s.background);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  font.setPixelSize(s.textPixelSize);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  for (StockListField field : _fields) {
    const QRectF cell = fieldRect(field);
    const QString title = StockListFieldExtend::displayText(field);
    const qreal titleW = metrics.horizontalAdvance(title);
    const qreal total = titleW + s.arrowGap + s.arrowWidth;
    const bool right = StockListFieldExtend::alignment(field) & Qt::AlignRight;
    const qreal x = right ? cell.right() - total : cell.left();
    p.setPen(s.textFg);
    p.drawText(QRectF(x, cell.top(), titleW + 1, cell.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Two arrows in a 5 x 11 box; the sorted column's direction in the primary colour.
    const QRectF box(x + titleW + s.arrowGap, cell.center().y() - s.arrowHeight / 2, s.arrowWidth, s.arrowHeight);
    const qreal half = (s.arrowHeight - 1) / 2;
    const bool sorted = _sort.field == field;
    const QColor idle = theme.color().tertiaryText;
    const QColor active = theme.color().primary;
    paintArrow(p, QRectF(box.left(), box.top(), box.width(), half), true,
               sorted && _sort.type == SortType::asc ? active : idle);
    paintArrow(p, QRectF(box.left(), box.bottom() - half, box.width(), half), false,
               sorted && _sort.type == SortType::desc ? active : idle);
  }
  p.fillRect(QRectF(0, height() - s.divider, width(), s.divider), s.dividerColor);
}

void StockListHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (const auto field = fieldAt(event->position().x())) tapField(*field);
}

void StockListHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) update();
}

}  // namespace qorvi::module::quotes
