#include "app/module/utils/function/records/roll_over_list_tile.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/record_list_style.h"

#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::function {

namespace {

const theme::RolloverCardStyle& rolloverCardStyle() {
  static const theme::RolloverCardStyle s;
  return s;
}

QString orDash(const std::optional<QString>& value) { return value ? *value : QStringLiteral("--"); }

// "label   value": the label secondary, the value medium and primary.
void paintPair(QPainter& p, const QRect& box, const QString& label, const QString& value, const theme::CustomColor& c,
               QFont font) {
  const theme::RolloverCardStyle& s = rolloverCardStyle();
  font.setPixelSize(s.textPx);
  font.setWeight(QFont::Normal);
  const QString head = label + QStringLiteral("   ");
  const int headWidth = QFontMetrics(font).horizontalAdvance(head);
  p.setFont(font);
  p.setPen(c.secondaryText);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, head);
  font.setWeight(QFont::Medium);
  p.setFont(font);
  p.setPen(c.primaryText);
  const QRect rest = box.adjusted(headWidth, 0, 0, 0);
  p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(value, Qt::ElideRight, rest.width()));
}

// A text that shrinks until it fits its cell.
void paintFitted(QPainter& p, const QRect& box, const QString& text, int pixelSize, Qt::Alignment align, QFont font) {
  font.setPixelSize(pixelSize);
  const int room = std::max(1, box.width());
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (width > room) font.setPixelSize(std::max(1, pixelSize * room / width));
  p.setFont(font);
  p.drawText(box, align | Qt::AlignVCenter, text);
}

}  // namespace

QString rolloverSymbol(const providers::RolloverInfo& info) {
  const QString code = info.stockCode.value_or(QString());
  const QString market = info.queryMarket.value_or(QString());
  if (code.isEmpty() || market.isEmpty() || market == u"unknown") return {};
  return code + u'.' + market;
}

RollOverListTile::RollOverListTile(providers::RolloverInfo info, int height, QString displayName)
    : _info(std::move(info)), _height(height), _displayName(std::move(displayName)) {}

int RollOverListTile::height() const { return _height + rolloverCardStyle().margin; }

QRect RollOverListTile::cardRect(const QRect& rect) const {
  const int m = rolloverCardStyle().margin;
  return QRect(rect.left() + m, rect.top() + m, std::max(0, rect.width() - 2 * m), _height);
}

QString RollOverListTile::stockName() const {
  if (!rolloverSymbol(_info).isEmpty() && !_displayName.isEmpty() && _displayName != u"--") return _displayName;
  return orDash(_info.stockName);
}

QString RollOverListTile::quantityText() const {
  return _info.quantity ? QString::number(*_info.quantity) : QStringLiteral("--");
}

void RollOverListTile::paint(QPainter& p, const QRect& rect, const QWidget& list) const {
  const theme::RolloverCardStyle& s = rolloverCardStyle();
  const theme::CustomColor& c = theme::AppTheme::of(&list).color();
  const l10n::L10n texts = l10n::L10n::of(&list);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect card = cardRect(rect);
  p.setPen(Qt::NoPen);
  p.setBrush(c.contentBackground);
  p.drawRoundedRect(card, s.radius, s.radius);

  const QRect inner = card.adjusted(s.inset, s.inset, -s.inset, -s.inset);
  const int half = (inner.width() - s.pairGap) / 2;
  const int line = s.baseHeight / 2;
  const QRect base(inner.left(), inner.top(), inner.width(), s.baseHeight);
  const auto cell = [&](int column, int row) {
    return QRect(base.left() + column * (half + s.pairGap), base.top() + row * line, half, line);
  };
  const QFont font = list.font();
  paintPair(p, cell(0, 0), texts.trade_rollover_info_type(), orDash(_info.rolloverType), c, font);
  paintPair(p, cell(1, 0), texts.trade_rollover_info_market(), orDash(_info.marketCode), c, font);
  paintPair(p, cell(0, 1), texts.trade_rollover_info_tradeDate(), orDash(_info.tradeDate), c, font);
  paintPair(p, cell(1, 1), texts.trade_rollover_info_deliveryDate(), orDash(_info.deliveryDate), c, font);

  // The stock block: caption, then the bordered box of three columns.
  const int top = base.bottom() + 1 + s.stockGap;
  QFont caption = font;
  caption.setPixelSize(s.textPx);
  p.setFont(caption);
  p.setPen(c.primaryText);
  p.drawText(QRect(inner.left(), top, inner.width(), s.captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
             texts.trade_rollover_info_tip());
  const QRectF box(inner.left() + 0.25, top + s.captionHeight + 0.25, inner.width() - 0.5, s.boxHeight - 0.5);
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(box, s.boxRadius, s.boxRadius);
  p.setClipPath(clip);
  p.fillRect(QRectF(box.left(), box.top(), box.width(), s.cellHeaderHeight), c.tintBackground);
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c.primaryDivider, s.boxBorder));
  p.drawRoundedRect(box, s.boxRadius, s.boxRadius);

  const int columnWidth = inner.width() / 3;
  const QString values[] = {orDash(_info.stockCode), stockName(), quantityText()};
  const QString labels[] = {texts.trade_rollover_info_stockCode(), texts.trade_rollover_info_stockName(),
                            texts.trade_rollover_info_quantity()};
  for (int i = 0; i < 3; ++i) {
    const int left = inner.left() + i * columnWidth;
    const int width = i == 2 ? inner.width() - 2 * columnWidth : columnWidth;
    // The first column sits 12 in from the left, the last 12 in from the right.
    const QRect column(left + (i == 0 ? s.cellInset : 0), 0, width - (i == 0 || i == 2 ? s.cellInset : 0), 0);
    const Qt::Alignment align = i == 2 ? Qt::AlignRight : Qt::AlignLeft;
    const int headerTop = int(box.top());
    p.setPen(c.secondaryText);
    paintFitted(p, QRect(column.left(), headerTop, column.width(), s.cellHeaderHeight), labels[i], s.textPx, align, font);
    p.setPen(c.primaryText);
    paintFitted(p, QRect(column.left(), headerTop + s.cellHeaderHeight, column.width(), s.boxHeight - s.cellHeaderHeight),
                values[i], s.textPx, align, font);
  }
}

}  // namespace qorvi::module::function
