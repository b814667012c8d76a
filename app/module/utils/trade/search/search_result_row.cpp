#include "app/module/utils/trade/search/search_result_row.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/order_entry_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <unordered_map>
#include <vector>

namespace qorvi::module::trade {

namespace {

const theme::SearchListStyle& rowListStyle() {
  static const theme::SearchListStyle s;
  return s;
}

QFont rowFont(const QFont& base, int px, int weight) {
  QFont font = base;
  font.setPixelSize(px);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Shaped runs kept across answers: the rows of successive searches repeat
// (typing "0", "07", "070" lists mostly the same securities), and shaping
// mixed-script names is the costliest part of a row.
class RunCache {
public:
  // Forgets everything when the font changes (theme, locale) or it grows large.
  void use(const QFont& font) {
    const QString key = font.key();
    if (key != _fontKey || _runs.size() > 1024) {
      _runs.clear();
      _fontKey = key;
      _font = font;
    }
  }
  const QStaticText& operator()(const QString& run) {
    auto it = _runs.find(run);
    if (it == _runs.end()) {
      QStaticText text(run);
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), _font);
      it = _runs.emplace(run, std::move(text)).first;
    }
    return it->second;
  }

private:
  QString _fontKey;
  QFont _font;
  std::unordered_map<QString, QStaticText> _runs;
};

RunCache& nameRuns() {
  static RunCache cache;
  return cache;
}

RunCache& codeRuns() {
  static RunCache cache;
  return cache;
}

// `text` elided into `box`, the parts matching `fragments` (any case) in
// `highlight`; right-aligned when asked.
void paintHighlighted(QPainter& p, RunCache& shapedRun, const QFontMetricsF& fm, const QRectF& box, const QString& full,
                      const std::optional<QStringList>& fragments, const QColor& base, const QColor& highlight,
                      bool alignRight) {
  const QString text =
      shapedRun(full).size().width() <= box.width() ? full : fm.elidedText(full, Qt::ElideRight, box.width());
  std::vector<bool> marked(std::size_t(text.size()), false);
  if (fragments) {
    for (const QString& f : *fragments) {
      if (f.isEmpty()) continue;
      for (qsizetype at = text.indexOf(f, 0, Qt::CaseInsensitive); at >= 0;
           at = text.indexOf(f, at + f.size(), Qt::CaseInsensitive)) {
        for (qsizetype i = at; i < at + f.size() && i < text.size(); ++i) marked[std::size_t(i)] = true;
      }
    }
  }
  struct Run {
    const QStaticText* text;
    bool on;
  };
  std::vector<Run> runs;
  qreal width = 0;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = start;
    const bool on = marked[std::size_t(start)];
    while (end < text.size() && marked[std::size_t(end)] == on) ++end;
    const QStaticText& run = shapedRun(text.mid(start, end - start));
    runs.push_back({&run, on});
    width += run.size().width();
    start = end;
  }
  qreal x = alignRight ? box.right() - width : box.left();
  const qreal top = box.center().y() - fm.height() / 2;
  for (const Run& run : runs) {
    p.setPen(run.on ? highlight : base);
    p.drawStaticText(QPointF(x, top), *run.text);
    x += run.text->size().width();
  }
}

}  // namespace

SearchResultRowPainter::SearchResultRowPainter(const QFont& base, int pixelSize)
    : _badgeFont(base),
      _nameFont(rowFont(base, pixelSize, QFont::Normal)),
      _codeFont(rowFont(base, pixelSize, QFont::Medium)),
      _nameMetrics(_nameFont),
      _codeMetrics(_codeFont) {}

void SearchResultRowPainter::paintCard(QPainter& p, const QRectF& box, const QColor& ground, const QColor& border) {
  const theme::SearchListStyle& s = rowListStyle();
  painting::paintBoxShadow(p, box, s.radius, {s.shadow, QPointF(0, s.shadowOffsetY), s.shadowBlur, s.shadowSpread});
  QPainterPath shape;
  shape.addRoundedRect(box, s.radius, s.radius);
  p.fillPath(shape, ground);
  p.setPen(QPen(border, s.border));
  p.drawPath(shape);
  p.setClipPath(shape);
}

void SearchResultRowPainter::paintBackground(QPainter& p, const QRectF& row, const StockItem& item) {
  if (!TradePageSearchViewModel::isTradeSupport(item.assetId)) p.fillRect(row, rowListStyle().untradableBg);
}

void SearchResultRowPainter::paintContent(QPainter& p, const QRectF& r, const StockItem& item, const QString& name,
                                          qreal nameWidth, const QColor& text, const QColor& highlight) const {
  const theme::SearchListStyle& s = rowListStyle();
  const QSizeF badge = core::SymbolUtils::marketTagSize(item.assetId, _badgeFont);
  core::SymbolUtils::paintMarketTag(p, QPointF(r.left() + s.inset, r.center().y() - badge.height() / 2), item.assetId,
                                    _badgeFont);
  const qreal nameLeft = r.left() + s.inset + badge.width() + s.badgeGap;
  nameRuns().use(_nameFont);
  codeRuns().use(_codeFont);
  p.setFont(_nameFont);
  paintHighlighted(p, nameRuns(), _nameMetrics, QRectF(nameLeft, r.top(), nameWidth, r.height()), name,
                   item.nameHighlight, text, highlight, false);
  p.setFont(_codeFont);
  const qreal codeLeft = nameLeft + nameWidth + s.badgeGap;
  paintHighlighted(p, codeRuns(), _codeMetrics, QRectF(codeLeft, r.top(), r.right() - s.inset - codeLeft, r.height()),
                   core::SymbolUtils::code(item.assetId), item.assetIdHighlight, text, highlight, true);
}

}  // namespace qorvi::module::trade
