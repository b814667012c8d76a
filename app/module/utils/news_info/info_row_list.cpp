#include "app/module/utils/news_info/info_row_list.h"

#include "app_theme/app_theme.h"
#include "clock/clock.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::news_info {

namespace {

constexpr int kTextPixelSize = 12;
constexpr qreal kDividerHeight = 0.4;
constexpr qreal kDividerIndent = 12;

}  // namespace

InfoRowList::InfoRowList(int first, std::vector<Row> rows, bool dividers, std::function<void(int)> onTap,
                         QWidget* parent)
    : QWidget(parent), _first(first), _rows(std::move(rows)), _laid(_rows.size()), _dividers(dividers),
      _onTap(std::move(onTap)) {
  _tops.reserve(_rows.size() + 1);
  int y = 0;
  for (const Row& r : _rows) {
    _tops.push_back(y);
    y += std::max(0, r.height);
  }
  _tops.push_back(y);
  setFixedHeight(y);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  (void)theme::AppTheme::repaintOnChange(this);
}

QSize InfoRowList::sizeHint() const { return {400, _tops.back()}; }

QRect InfoRowList::rowRect(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return {0, _tops[std::size_t(row)], width(), _tops[std::size_t(row) + 1] - _tops[std::size_t(row)]};
}

int InfoRowList::rowAt(int y) const {
  if (y < 0 || y >= _tops.back()) return -1;
  const auto it = std::upper_bound(_tops.begin(), _tops.end(), y);
  return static_cast<int>(it - _tops.begin()) - 1;
}

QStringList InfoRowList::trailingTexts(int row) const {
  const InfoRow::Content& c = content(row);
  QStringList out = c.trailing;
  if (c.relativeTo) {
    const Laid& laid = _laid[std::size_t(row)];
    const qint64 nowMs = clock::defaultClock().msSinceEpoch();
    const qint64 minute = nowMs / 60000;
    if (minute != laid.relativeMinute) {
      laid.relative = relativeTime(*c.relativeTo, QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime());
      laid.relativeMinute = minute;
      InfoRow::noteRelativeTime();
    }
    out.prepend(laid.relative);
  }
  return out;
}

bool InfoRowList::layOut(int i, const QFontMetrics& m, const QFont& f, int titleWidth) {
  Laid& laid = _laid[std::size_t(i)];
  const InfoRow::Content& content = _rows[std::size_t(i)].content;
  bool laidOut = false;
  if (laid.titleFor != titleWidth) {
    laid.title.setText(m.elidedText(content.title, Qt::ElideRight, titleWidth - InfoRow::kGap));
    laid.title.setTextFormat(Qt::PlainText);
    laid.title.prepare(QTransform(), f);
    laid.titleFor = titleWidth;
    laidOut = true;
  }
  const QStringList trailing = trailingTexts(i);
  if (trailing != laid.trailingShown) {
    laid.trailing.clear();
    for (const QString& text : trailing) {
      QStaticText t(text);
      t.setTextFormat(Qt::PlainText);
      t.prepare(QTransform(), f);
      laid.trailing.push_back(std::move(t));
    }
    laid.trailingShown = trailing;
    laidOut = true;
  }
  if (laidOut) ++_rowLayouts;
  return laidOut;
}

void InfoRowList::paintRow(QPainter& p, int i, const QRect& r, const theme::CustomColor& c,
                           const QFontMetrics& m) const {
  const int index = _first + i;
  const Laid& laid = _laid[std::size_t(i)];
  p.fillRect(r, i == _hovered ? c.hoverBackground : (index % 2 == 0 ? c.contentBackground : c.background));
  const qreal baseline = r.top() + (r.height() - m.height()) / 2.0;
  p.setPen(c.primaryText);
  p.drawStaticText(QPointF(InfoRow::kGap, baseline), laid.title);
  p.setPen(c.tertiaryText);
  qreal right = r.width() - InfoRow::kGap;
  for (auto it = laid.trailing.rbegin(); it != laid.trailing.rend(); ++it) {
    const qreal w = it->size().width();
    p.drawStaticText(QPointF(right - w, baseline), *it);
    right -= w + InfoRow::kGap;
  }
  if (_dividers && index < _first + rowCount() - 1) {
    p.fillRect(QRectF(kDividerIndent, r.bottom() + 1 - kDividerHeight, r.width() - kDividerIndent, kDividerHeight),
               c.primaryDivider);
  }
}

void InfoRowList::paintEvent(QPaintEvent* event) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(kTextPixelSize);
  p.setFont(f);
  const QFontMetrics m(f);
  const QRect area = event->rect();
  const int from = std::max(0, rowAt(area.top()));
  const int to = rowAt(area.bottom()) < 0 ? rowCount() - 1 : rowAt(area.bottom());
  const int titleWidth = std::max(0, width() - InfoRow::kTitleReserve);
  const Look look{width(), p.device()->devicePixelRatioF(), f,
                  {c.contentBackground.rgba(), c.background.rgba(), c.primaryText.rgba(), c.tertiaryText.rgba(),
                   c.primaryDivider.rgba()}};
  if (look != _keptFor) {
    dropPictures();
    _keptFor = look;
  }
  // Pictures only for pixels: a device that records the drawing (a printer,
  // a vector picture) gets the texts themselves.
  const bool pictures = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
  for (int i = from; i <= to; ++i) {
    const QRect r = rowRect(i);
    Laid& laid = _laid[std::size_t(i)];
    const bool laidOut = layOut(i, m, f, titleWidth);
    // The hovered row changes back when the pointer leaves: painted as it is.
    if (!pictures || i == _hovered || r.isEmpty()) {
      paintRow(p, i, r, c, m);
      continue;
    }
    if (laidOut || laid.picture.isNull()) {
      if (laid.picture.isNull()) _kept.push_back(i);
      laid.picture = QImage((QSizeF(r.size()) * look.dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
      laid.picture.setDevicePixelRatio(look.dpr);
      QPainter into(&laid.picture);
      into.setFont(f);
      into.translate(0, -r.top());
      paintRow(into, i, r, c, m);
      ++_rowRenders;
    }
    p.drawImage(r.topLeft(), laid.picture);
  }
  trimPictures(from, to);
}

void InfoRowList::dropPictures() {
  for (const int row : _kept) _laid[std::size_t(row)].picture = QImage();
  _kept.clear();
}

void InfoRowList::trimPictures(int from, int to) {
  // About a dozen megabytes of pictures, at least the rows just painted.
  constexpr qint64 kBudgetBytes = 12LL << 20;
  const qint64 rowBytes =
      std::max<qint64>(1, qint64(std::ceil(width() * _keptFor.dpr)) * qint64(std::ceil(InfoRow::kHeight * _keptFor.dpr)) * 4);
  const std::size_t keep = std::max<std::size_t>(std::size_t(to - from + 1), std::size_t(kBudgetBytes / rowBytes));
  if (_kept.size() <= keep) return;
  const auto distance = [from, to](int row) { return row < from ? from - row : row > to ? row - to : 0; };
  std::sort(_kept.begin(), _kept.end(), [&distance](int a, int b) { return distance(a) < distance(b); });
  for (std::size_t k = keep; k < _kept.size(); ++k) _laid[std::size_t(_kept[k])].picture = QImage();
  _kept.resize(keep);
}

void InfoRowList::hideEvent(QHideEvent* event) {
  dropPictures();
  QWidget::hideEvent(event);
}

void InfoRowList::setHovered(int row) {
  if (row == _hovered) return;
  const QRect was = rowRect(_hovered);
  _hovered = row;
  if (!was.isEmpty()) update(was);
  if (row >= 0) update(rowRect(row));
  if (row >= 0) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void InfoRowList::mouseMoveEvent(QMouseEvent* event) {
  setHovered(rowAt(static_cast<int>(event->position().y())));
  QWidget::mouseMoveEvent(event);
}

void InfoRowList::leaveEvent(QEvent* event) {
  setHovered(-1);
  QWidget::leaveEvent(event);
}

void InfoRowList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  const int row = rowAt(static_cast<int>(event->position().y()));
  if (row < 0) return;
  // Copied: the tap may rebuild the frame and drop this list.
  const std::function<void(int)> onTap = _onTap;
  if (onTap) onTap(_first + row);
}

}  // namespace qorvi::module::news_info
