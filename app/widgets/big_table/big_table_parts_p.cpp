#include "app/widgets/big_table/big_table_parts_p.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace qorvi::big_table {

int fixedColumnCount(const std::vector<TableColumn>& columns) {
  int n = 0;
  while (n < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(n)].fixed) ++n;
  return n;
}

namespace detail {

namespace {

QFont bigTablePixelFont(int pixelSize) {
  QFont f;
  f.setPixelSize(pixelSize);
  return f;
}

QString valueText(const QVariant& value) {
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    return QString::number(value.toDouble(), 'g', 15);
  }
  return value.toString();
}

}  // namespace

void HeaderCell::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  const auto& s = state.styles->bigTable;
  const QRectF inner = rect.adjusted(s.headerPaddingH, s.headerPaddingV, -s.headerPaddingH, -s.headerPaddingV);
  const QFont font = bigTablePixelFont(s.headerTextPixelSize);
  const QFontMetricsF metrics(font);
  const qreal arrows = _sortable ? s.sortGlyphLeft + s.sortGlyphPixelSize : 0;
  const qreal titleW = std::min(metrics.horizontalAdvance(_title), std::max<qreal>(0, inner.width() - arrows));
  const qreal total = titleW + arrows;
  qreal x = inner.left();
  if (_alignment & Qt::AlignRight) {
    x = inner.right() - total;
  } else if (_alignment & Qt::AlignHCenter) {
    x = inner.left() + (inner.width() - total) / 2;
  }
  p.save();
  p.setFont(font);
  p.setPen(s.headerFg);
  p.drawText(QRectF(x, rect.top(), titleW, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(_title, Qt::ElideRight, titleW));
  p.restore();
  if (!_sortable) return;
  const qreal g = s.sortGlyphPixelSize;
  const qreal ax = x + titleW + s.sortGlyphLeft;
  const qreal top = rect.center().y() - g - s.sortGlyphGap / 2;
  const QColor up = _order == core::Order::ASC ? s.sortActive : s.sortIdle;
  const QColor down = _order == core::Order::DESC ? s.sortActive : s.sortIdle;
  theme::paintIconGlyph(p, QRectF(ax, top, g, g), theme::glyph::sortUp, g, up);
  theme::paintIconGlyph(p, QRectF(ax, top + g + s.sortGlyphGap, g, g), theme::glyph::sortDown, g, down);
}

int HeaderCell::hitPart(const QRectF& rect, QPointF point) const { return _sortable && rect.contains(point) ? 0 : -1; }

std::optional<Qt::CursorShape> HeaderCell::cursor(int part) const {
  if (part == 0) return Qt::PointingHandCursor;
  return std::nullopt;
}

table::GridCell bodyCell(const TableColumn& column, const QVariantMap& row, const theme::BigTableStyle& style,
                         const QMarginsF& padding) {
  const QVariant raw = row.value(column.key);
  QVariant value = raw;
  if (column.formatter) value = column.formatter(raw, row, column.key);
  if (column.cellBuilder) return column.cellBuilder(value, row, column.key);
  const bool absent = !column.formatter && (!raw.isValid() || raw.isNull());
  return table::GridCell::ofText(absent ? QStringLiteral("--") : valueText(value), style.bodyFg,
                                 style.bodyTextPixelSize, column.alignment, padding);
}

core::Order nextOrder(int index, int sortColumn, core::Order sortOrder) {
  if (index != sortColumn) return core::Order::ASC;
  const int position = utils::enumIndex(sortOrder);
  if (position > 1) return core::Order::ASC;
  if (position == 1) return core::Order::NONE;
  return core::Order::DESC;
}

std::chrono::milliseconds loadingTurn(const theme::BigTableStyle& style) {
  return std::chrono::milliseconds(std::lround(2 * std::numbers::pi / style.loadingRadPerMs));
}

namespace {

theme::RefreshStyle bigRowStyle(const theme::BigTableStyle& s, int textSize, int iconSize) {
  theme::RefreshStyle r;
  r.height = s.refreshHeight;
  r.gap = s.refreshGap;
  r.iconPixelSize = iconSize;
  r.textPixelSize = textSize;
  r.fg = s.refreshFg;
  return r;
}

}  // namespace

PullHeader::PullHeader(QWidget* parent) : RefreshRow(parent) {
  const auto& s = theme::AppTheme::of(parent).styles().bigTable;
  spinner()->setTurnPeriod(loadingTurn(s));
  setStatus(ui::RefreshStatus::idle);
}

void PullHeader::setStatus(ui::RefreshStatus status) {
  _status = status;
  const auto& s = theme::AppTheme::of(this).styles().bigTable;
  setRowStyle(bigRowStyle(s, s.refreshTextPixelSize, s.loadingPixelSize));
  const l10n::L10n l10n = l10n::L10n::of(this);
  switch (status) {
    case ui::RefreshStatus::refreshing:
      return present(l10n.newsTab_refresh_ing(), 0, true);
    case ui::RefreshStatus::completed:
      return present(l10n.mineTab_refresh_success(), theme::glyph::completed, false);
    case ui::RefreshStatus::canRefresh:
      return present(l10n.newsTab_release_to_refresh(), theme::glyph::pullUp, false);
    case ui::RefreshStatus::failed:
      return present(l10n.newsTab_refresh_failed(), theme::glyph::failed, false);
    case ui::RefreshStatus::idle:
      return present(l10n.mineTab_pull_refresh(), theme::glyph::pullDown, false);
  }
}

LoadFooter::LoadFooter(QWidget* parent) : RefreshRow(parent) {
  const auto& s = theme::AppTheme::of(parent).styles().bigTable;
  spinner()->setTurnPeriod(loadingTurn(s));
  setStatus(ui::LoadStatus::idle);
}

void LoadFooter::setStatus(ui::LoadStatus status) {
  _status = status;
  const auto& s = theme::AppTheme::of(this).styles().bigTable;
  const l10n::L10n l10n = l10n::L10n::of(this);
  setCursor(status == ui::LoadStatus::idle ? Qt::PointingHandCursor : Qt::ArrowCursor);
  switch (status) {
    case ui::LoadStatus::loading:
      setRowStyle(bigRowStyle(s, s.refreshTextPixelSize, s.loadingPixelSize));
      return present(l10n.mineTab_loading(), 0, true);
    case ui::LoadStatus::noMore:
      setRowStyle(bigRowStyle(s, s.footerTextPixelSize, s.footerIconPixelSize));
      return present(l10n.newsTab_no_more_data(), 0, false);
    case ui::LoadStatus::idle:
      setRowStyle(bigRowStyle(s, s.footerTextPixelSize, s.footerIconPixelSize));
      return present(QStringLiteral("点击加载更多"), theme::glyph::loadMore, false);
    case ui::LoadStatus::canLoading:
      setRowStyle(bigRowStyle(s, s.footerTextPixelSize, s.footerIconPixelSize));
      return present(l10n.widgets_big_table_release_lode_more(), 0, false);
    case ui::LoadStatus::failed:
      setRowStyle(bigRowStyle(s, s.footerTextPixelSize, s.footerIconPixelSize));
      return present(l10n.newsTab_load_failed(), 0, false);
  }
}

void LoadFooter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      _status == ui::LoadStatus::idle && onRequest) {
    onRequest();
  }
}

}  // namespace detail
}  // namespace qorvi::big_table
