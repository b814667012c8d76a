#include "app/module/ipo/pages/ipo_record/ipo_record_list.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/ipo/widgets/stock_info_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_label_style.h"
#include "app_theme/ipo_record_style.h"

#include <QDate>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

QFont pixelFont(const QFont& base, qreal pixels, int weight = QFont::Normal) {
  QFont f = base;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

QString ipoRecordDateText(const QString& appDateTime) {
  const QString head = appDateTime.size() > 8 ? appDateTime.left(8) : appDateTime;
  const QDate date = QDate::fromString(head, QStringLiteral("yyyyMMdd"));
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("--");
}

QString ipoRecordNameText(const IpoRecordItem& item) {
  return item.stockName ? *item.stockName : QStringLiteral("--");
}

IpoRecordList::IpoRecordList(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const l10n::L10n texts = l10n::L10n::of(this);
  _labels[0] = texts.ipo_record_row_1();
  _labels[1] = texts.ipo_record_row_2();
  _labels[2] = texts.ipo_record_row_3();
  _labels[3] = texts.ipo_record_row_4();
  _shares = texts.marketTab_shares();
  _pillText = texts.marketTab_cancel_subscription();
  theme::AppTheme::repaintOnChange(this);
  measure();
}

void IpoRecordList::measure() {
  const theme::IpoRecordStyle s;
  _headingHeight = StockInfoWidget::heightFor(font(), s.nameSize);
  _rowHeight = std::ceil(_headingHeight + 4 * s.lineHeight + s.bottomPadding + 1);
}

void IpoRecordList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    measure();
    _labelsShaped = false;
    _shaped.assign(_rows.size(), ShapedRow{});
    setFixedHeight(static_cast<int>(_rowHeight * count()));
  }
  QWidget::changeEvent(event);
}

IpoRecordRowElement IpoRecordList::layOut(const IpoRecordItem& item) const {
  const theme::IpoRecordStyle s;
  IpoRecordRowElement e;
  e.name = ipoRecordNameText(item);
  e.symbol = item.stockCode;
  core::FormatNumOptions whole;
  whole.fractionDigits = 0;
  e.quantity = core::formatNum(static_cast<double>(item.appliedQuantity), whole) + _shares;
  core::FormatNumOptions money;
  money.fractionDigits = 2;
  e.amount = core::formatNum(item.payableAmount, money) + QLatin1Char(' ') + item.currency;
  e.status = ipoApplyStatusCell(item.status, l10n::L10n::of(this));
  e.date = ipoRecordDateText(item.appDateTime);
  e.cancelable = item.cancelable();
  if (e.cancelable) {
    const qreal text = QFontMetricsF(pixelFont(font(), s.pillTextSize)).horizontalAdvance(_pillText);
    e.pillWidth = std::max(s.pillMinWidth, std::ceil(text + 2 * s.pillPadding));
  }
  return e;
}

namespace {

bool sameButName(const IpoRecordItem& a, const IpoRecordItem& b) {
  IpoRecordItem renamed = b;
  renamed.stockName = a.stockName;
  return renamed == a;
}

}  // namespace

void IpoRecordList::setRecords(const std::vector<IpoRecordItem>& records) {
  if (records.size() != _records.size()) {
    _rows.clear();
    _rows.reserve(records.size());
    for (const IpoRecordItem& item : records) _rows.push_back(layOut(item));
    _laidOut += static_cast<int>(records.size());
    _records = records;
    _shaped.assign(_rows.size(), ShapedRow{});
    setFixedHeight(static_cast<int>(_rowHeight * count()));
    update();
    return;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const IpoRecordItem& item = records[i];
    const int row = static_cast<int>(i);
    if (sameButName(_records[i], item)) {
      // The name step: only the name line changes, the row keeps its layout.
      if (_records[i].stockName != item.stockName) {
        _rows[i].name = ipoRecordNameText(item);
        _records[i].stockName = item.stockName;
        update(rowRect(row).toAlignedRect());
      }
      continue;
    }
    _rows[i] = layOut(item);
    _records[i] = item;
    _shaped[i] = ShapedRow{};
    ++_laidOut;
    update(rowRect(row).toAlignedRect());
  }
}

namespace {

QStaticText shapedText(const QString& text, const QFont& font) {
  QStaticText s(text);
  s.setTextFormat(Qt::PlainText);
  s.setPerformanceHint(QStaticText::AggressiveCaching);
  s.prepare(QTransform(), font);
  return s;
}

// Vertically centred in `box`, at its left or right edge.
void drawShaped(QPainter& p, const QRectF& box, const QStaticText& text, bool right) {
  const QSizeF size = text.size();
  const qreal x = right ? box.right() - size.width() : box.left();
  p.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), text);
}

}  // namespace

const IpoRecordList::ShapedRow& IpoRecordList::shaped(int index, const QFont& valueFont) const {
  ShapedRow& s = _shaped[static_cast<std::size_t>(index)];
  if (!s.ready) {
    const IpoRecordRowElement& e = row(index);
    s.quantity = shapedText(e.quantity, valueFont);
    s.amount = shapedText(e.amount, valueFont);
    s.date = shapedText(e.date, valueFont);
    s.ready = true;
  }
  return s;
}

void IpoRecordList::setBusy(std::function<bool(int)> busy) {
  _busy = std::move(busy);
  update();
}

QRectF IpoRecordList::rowRect(int index) const { return QRectF(0, index * _rowHeight, width(), _rowHeight); }

QRectF IpoRecordList::pillRect(int index) const {
  if (index < 0 || index >= count() || !row(index).cancelable) return {};
  const theme::IpoRecordStyle s;
  const qreal w = row(index).pillWidth;
  const qreal top = index * _rowHeight + (_headingHeight - s.pillHeight) / 2;
  return QRectF(width() - s.sidePadding - w, top, w, s.pillHeight);
}

int IpoRecordList::rowAt(QPointF point) const {
  if (_rowHeight <= 0 || point.y() < 0) return -1;
  const int index = static_cast<int>(point.y() / _rowHeight);
  return index < count() ? index : -1;
}

QSize IpoRecordList::sizeHint() const {
  return QSize(360, static_cast<int>(_rowHeight * count()));
}

void IpoRecordList::mouseMoveEvent(QMouseEvent* event) {
  const int index = rowAt(event->position());
  const bool inertPill = index >= 0 && pillRect(index).contains(event->position()) && _busy && _busy(index);
  setCursor(index >= 0 && !inertPill ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void IpoRecordList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int index = rowAt(event->position());
  if (index < 0) return;
  if (pillRect(index).contains(event->position())) {
    if (!_busy || !_busy(index)) Q_EMIT cancelRequested(index);
    return;
  }
  Q_EMIT rowActivated(index);
}

void IpoRecordList::paintEvent(QPaintEvent* event) {
  const theme::IpoRecordStyle s = theme::IpoRecordStyle::build(theme::AppTheme::of(this).color());
  const theme::IpoStockLabelStyle label = theme::IpoStockLabelStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect dirty = event->rect();
  p.fillRect(dirty, s.background);
  if (count() == 0) return;
  const QFont labelFont = pixelFont(font(), s.labelSize);
  const QFont valueFont = pixelFont(font(), s.valueSize);
  const QFont pillFont = pixelFont(font(), s.pillTextSize);
  const qreal contentWidth = std::max<qreal>(0, width() - 2 * s.sidePadding);
  if (!_labelsShaped) {
    for (int line = 0; line < 4; ++line) _shapedLabels[line] = shapedText(_labels[line], labelFont);
    _shapedPill = shapedText(_pillText, pillFont);
    _labelsShaped = true;
  }
  const int first = std::max(0, static_cast<int>(dirty.top() / _rowHeight));
  const int last = std::min(count() - 1, static_cast<int>(dirty.bottom() / _rowHeight));
  for (int i = first; i <= last; ++i) {
    const IpoRecordRowElement& e = row(i);
    const qreal top = i * _rowHeight;
    const qreal pillSpace = e.cancelable ? e.pillWidth + 8 : 0;
    StockInfoWidget::paint(p, QRectF(s.sidePadding, top, std::max<qreal>(0, contentWidth - pillSpace), _headingHeight),
                           font(), e.name, e.symbol, s.nameSize, label);
    if (e.cancelable) {
      const QRectF pill = pillRect(i);
      const bool inert = _busy && _busy(i);
      QColor ink = s.accent;
      if (inert) ink.setAlphaF(0.4);
      p.setPen(QPen(ink, s.pillBorder));
      p.setBrush(Qt::NoBrush);
      const QRectF edge = pill.adjusted(s.pillBorder / 2, s.pillBorder / 2, -s.pillBorder / 2, -s.pillBorder / 2);
      p.drawRoundedRect(edge, edge.height() / 2, edge.height() / 2);
      p.setFont(pillFont);
      const QSizeF size = _shapedPill.size();
      p.drawStaticText(QPointF(pill.center().x() - size.width() / 2, pill.center().y() - size.height() / 2),
                       _shapedPill);
    }
    const ShapedRow& texts = shaped(i, valueFont);
    const QStaticText* values[4] = {&texts.quantity, &texts.amount, nullptr, &texts.date};
    for (int line = 0; line < 4; ++line) {
      const QRectF box(s.sidePadding, top + _headingHeight + line * s.lineHeight, contentWidth, s.lineHeight);
      p.setPen(s.label);
      drawShaped(p, box, _shapedLabels[line], false);
      if (line == 2) {
        IpoApplyStatusWidget::paintCell(p, box, e.status, valueFont, s.value, Qt::AlignRight);
        continue;
      }
      p.setPen(s.value);
      drawShaped(p, box, *values[line], true);
    }
    p.fillRect(QRectF(s.sidePadding, top + _rowHeight - 1, contentWidth, 1), s.divider);
  }
}

}  // namespace qorvi::module::ipo
