#include "app/module/utils/function/records/statement_list_tile.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/record_list_style.h"

#include <QPainter>

namespace qorvi::module::function {

namespace {

const theme::StatementListStyle& statementStyle() {
  static const theme::StatementListStyle s;
  return s;
}

// The icon font's statement document.
constexpr char32_t kStatementGlyph = 0xE6F0;

}  // namespace

StatementListTile::StatementListTile(providers::Statements statement, bool first, int height,
                                     std::function<void()> onTap)
    : _statement(std::move(statement)), _first(first), _height(height), _onTap(std::move(onTap)) {}

bool StatementListTile::isMonthly() const { return _statement.stmtType.value_or(QString()) == u"monthly"; }

QColor StatementListTile::circleColor() const {
  return _first && isMonthly() ? statementStyle().monthlyCircle : statementStyle().dailyCircle;
}

QString StatementListTile::typeText(const QWidget& list) const {
  const l10n::L10n texts = l10n::L10n::of(&list);
  return isMonthly() ? texts.trade_statement_month() : texts.trade_statement_day();
}

QString StatementListTile::timeText(const QWidget& list) const {
  return l10n::L10n::of(&list).trade_statement_time() + QStringLiteral("：") +
         _statement.date.value_or(QStringLiteral("--"));
}

void StatementListTile::paint(QPainter& p, const QRect& rect, const QWidget& list) const {
  const theme::StatementListStyle& s = statementStyle();
  const theme::CustomColor& c = theme::AppTheme::of(&list).color();
  p.fillRect(rect, c.contentBackground);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect inner = rect.adjusted(s.insetH, s.insetV, -s.insetH, -s.insetV);
  const QRectF circle(inner.left(), inner.center().y() - s.circle / 2.0 + 0.5, s.circle, s.circle);
  p.setPen(Qt::NoPen);
  p.setBrush(circleColor());
  p.drawEllipse(circle);
  theme::paintIconGlyph(p, circle, kStatementGlyph, s.glyphPx, s.glyph);

  const int textLeft = inner.left() + s.circle + s.gap;
  const int arrowLeft = inner.right() - s.arrowPx + 1;
  const int textWidth = std::max(0, arrowLeft - s.arrowMargin - textLeft);
  QFont font = list.font();
  font.setPixelSize(s.typePx);
  font.setWeight(QFont::Medium);
  p.setFont(font);
  p.setPen(c.primaryText);
  p.drawText(QRect(textLeft, inner.top(), textWidth, inner.height() / 2), Qt::AlignLeft | Qt::AlignTop,
             QFontMetrics(font).elidedText(typeText(list), Qt::ElideRight, textWidth));
  font.setPixelSize(s.timePx);
  font.setWeight(QFont::Normal);
  p.setFont(font);
  p.setPen(c.secondaryText);
  p.drawText(QRect(textLeft, inner.top() + inner.height() / 2, textWidth, inner.height() - inner.height() / 2),
             Qt::AlignLeft | Qt::AlignBottom, QFontMetrics(font).elidedText(timeText(list), Qt::ElideRight, textWidth));
  theme::paintIconGlyph(p, QRectF(arrowLeft, inner.top(), s.arrowPx, inner.height()), theme::glyph::forward, s.arrowPx,
                        c.tertiaryText);

  p.setPen(QPen(c.primaryDivider, s.dividerWidth));
  const qreal y = rect.bottom() + 1 - s.dividerWidth / 2;
  p.drawLine(QPointF(rect.left() + s.insetH, y), QPointF(rect.right() + 1, y));
}

void StatementListTile::tap(QPoint /*pos*/) {
  if (_onTap) _onTap();
}

}  // namespace qorvi::module::function
