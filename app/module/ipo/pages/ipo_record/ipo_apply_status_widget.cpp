#include "app/module/ipo/pages/ipo_record/ipo_apply_status_widget.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_record_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::ipo {

IpoApplyStatusCell ipoApplyStatusCell(const std::optional<QString>& status, const l10n::L10n& texts) {
  const theme::IpoRecordStyle s;
  if (!status || status->isEmpty()) return {QStringLiteral("--"), std::nullopt, std::nullopt};
  const QString& code = *status;
  if (code == QStringLiteral("Pending")) return {texts.marketTab_in_hand(), s.pending, theme::ipo_glyph::inProgress};
  if (code == QStringLiteral("Opening")) return {texts.marketTab_in_purchase(), s.pending, theme::ipo_glyph::inProgress};
  if (code == QStringLiteral("Cancelled")) return {texts.marketTab_canceled(), s.refused, theme::ipo_glyph::refused};
  if (code == QStringLiteral("Allotted")) return {texts.marketTab_win_the_lot(), s.allotted, theme::ipo_glyph::allotted};
  if (code == QStringLiteral("UnAllotted")) {
    return {texts.marketTab_loss_the_lot(), s.unallotted, theme::ipo_glyph::unallotted};
  }
  if (code == QStringLiteral("R") || code == QStringLiteral("Reject") || code == QStringLiteral("REJECT")) {
    return {texts.marketTab_reject(), s.refused, theme::ipo_glyph::refused};
  }
  return {code, std::nullopt, std::nullopt};
}

IpoApplyStatusWidget::IpoApplyStatusWidget(std::optional<IpoRecordItem> item, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void IpoApplyStatusWidget::setItem(std::optional<IpoRecordItem> item) {
  _item = std::move(item);
  updateGeometry();
  update();
}

IpoApplyStatusCell IpoApplyStatusWidget::cell() const {
  return ipoApplyStatusCell(_item ? std::optional<QString>(_item->status) : std::nullopt, l10n::L10n::of(this));
}

QFont IpoApplyStatusWidget::cellFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(static_cast<int>(theme::IpoRecordStyle{}.valueSize));
  return f;
}

qreal IpoApplyStatusWidget::cellWidth(const IpoApplyStatusCell& cell, const QFont& font) {
  const theme::IpoRecordStyle s;
  const qreal text = QFontMetricsF(font).horizontalAdvance(cell.text);
  return cell.glyph ? s.statusGlyphSize + s.statusGap + text : text;
}

void IpoApplyStatusWidget::paintCell(QPainter& painter, const QRectF& box, const IpoApplyStatusCell& cell,
                                     const QFont& font, const QColor& defaultColor, Qt::Alignment alignment) {
  const theme::IpoRecordStyle s;
  const QColor color = cell.color.value_or(defaultColor);
  const qreal width = std::min(box.width(), cellWidth(cell, font));
  qreal x = alignment.testFlag(Qt::AlignRight) ? box.right() - width : box.left();
  if (cell.glyph) {
    const QRectF glyphBox(x, box.center().y() - s.statusGlyphSize / 2, s.statusGlyphSize, s.statusGlyphSize);
    theme::paintIconGlyph(painter, glyphBox, *cell.glyph, s.statusGlyphSize, color);
    x += s.statusGlyphSize + s.statusGap;
  }
  painter.setFont(font);
  painter.setPen(color);
  const QRectF textBox(x, box.top(), std::max<qreal>(0, box.right() - x), box.height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(cell.text, Qt::ElideRight, textBox.width()));
}

QSize IpoApplyStatusWidget::sizeHint() const {
  const QFont f = cellFont(font());
  const qreal h = std::max<qreal>(theme::IpoRecordStyle{}.statusGlyphSize, QFontMetricsF(f).height());
  return QSize(static_cast<int>(std::ceil(cellWidth(cell(), f))), static_cast<int>(std::ceil(h)));
}

void IpoApplyStatusWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const theme::IpoRecordStyle s = theme::IpoRecordStyle::build(theme::AppTheme::of(this).color());
  paintCell(p, QRectF(rect()), cell(), cellFont(font()), s.value, Qt::AlignRight);
}

}  // namespace qorvi::module::ipo
