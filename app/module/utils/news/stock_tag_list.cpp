#include "app/module/utils/news/stock_tag_list.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/news_item_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qorvi::module::news {

namespace {

const theme::NewsItemStyle& tagSizes() {
  static const theme::NewsItemStyle style;
  return style;
}

}  // namespace

StockTagList::StockTagList(const QStringList& assetIdList) : _symbols(assetIdList.mid(0, kMaxChips)) {}

StockTagList::Chip StockTagList::readChip(const QString& symbol, const QWidget& context) {
  Chip chip;
  chip.symbol = symbol;
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
  if (!model) return chip;
  const QString name =
      quotes::QuoteModelExt::getDisplayName(*model, const_cast<QWidget*>(&context), /*listen=*/false);
  if (name == QStringLiteral("--")) return chip;
  chip.name = app_core::toSBC(name);
  const double rate = model->snapshot && model->snapshot->changeRate && std::isfinite(*model->snapshot->changeRate)
                          ? *model->snapshot->changeRate
                          : 0.0;
  chip.rate = core::PercentFormatter::changeRate().format(rate);
  // The sign of the rate in hundredths, cut towards zero: 0.004 % is flat.
  const double hundredths = std::trunc(rate * 100);
  chip.direction = hundredths > 0 ? 1 : (hundredths < 0 ? -1 : 0);
  return chip;
}

qreal StockTagList::layout(qreal width, const QWidget& context, const QFont& base) {
  const theme::NewsItemStyle& st = tagSizes();
  _chips.clear();
  _height = 0;
  _usedWidth = 0;
  if (_symbols.isEmpty()) return 0;
  _nameFont = base;
  _nameFont.setPixelSize(st.chipPixelSize);
  _rateFont = _nameFont;
  _rateFont.setWeight(QFont::Medium);
  const QFontMetricsF nameMetrics(_nameFont);
  const QFontMetricsF rateMetrics(_rateFont);
  qreal x = 0;
  qreal y = st.chipMargin;
  for (const QString& symbol : _symbols) {
    Chip chip = readChip(symbol, context);
    qreal chipWidth = 2 * st.chipPaddingH;
    if (!chip.name.isEmpty()) {
      chip.shownName = nameMetrics.elidedText(chip.name, Qt::ElideRight, st.chipNameMax);
      chipWidth += std::min<qreal>(st.chipNameMax, nameMetrics.horizontalAdvance(chip.shownName)) + st.chipGap +
                   rateMetrics.horizontalAdvance(chip.rate);
    }
    // Wraps onto a new line unless it is the line's first chip.
    if (x > 0 && x + chipWidth > width) {
      x = 0;
      y += st.chipHeight + st.chipRunSpacing;
    }
    chip.box = QRectF(x, y, chipWidth, st.chipHeight);
    _usedWidth = std::max(_usedWidth, x + chipWidth);
    x += chipWidth + st.chipSpacing;
    _chips.push_back(std::move(chip));
  }
  _height = y + st.chipHeight + st.chipMargin;
  return _height;
}

bool StockTagList::isStale(const QWidget& context) const {
  if (_chips.size() != std::size_t(_symbols.size())) return !_symbols.isEmpty();
  for (const Chip& chip : _chips) {
    const Chip now = readChip(chip.symbol, context);
    if (now.name != chip.name || now.rate != chip.rate || now.direction != chip.direction) return true;
  }
  return false;
}

void StockTagList::paint(QPainter& painter, QPointF topLeft, const QWidget& context) const {
  if (_chips.empty()) return;
  const theme::NewsItemStyle st = theme::newsItemStyle(&context);
  const theme::CustomColor& palette = theme::AppTheme::of(&context).color();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Chip& chip : _chips) {
    if (chip.name.isEmpty()) continue;
    const QRectF box = chip.box.translated(topLeft);
    QColor background = st.tagBg;
    background.setAlphaF(background.alphaF() * st.chipOpacity);
    QPainterPath shape;
    shape.addRoundedRect(box, st.chipRadius, st.chipRadius);
    painter.fillPath(shape, background);
    const QRectF inner = box.adjusted(st.chipPaddingH, st.chipPaddingV, -st.chipPaddingH, -st.chipPaddingV);
    painter.setFont(_nameFont);
    painter.setPen(st.primaryFg);
    const qreal nameWidth = std::min<qreal>(st.chipNameMax, QFontMetricsF(_nameFont).horizontalAdvance(chip.shownName));
    painter.drawText(QRectF(inner.left(), inner.top(), nameWidth, inner.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, chip.shownName);
    painter.setFont(_rateFont);
    // Swapped with the user's rise/fall reversal.
    painter.setPen(palette.raiseFall(double(chip.direction)));
    painter.drawText(QRectF(inner.left() + nameWidth + st.chipGap, inner.top(),
                            inner.right() - (inner.left() + nameWidth + st.chipGap), inner.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, chip.rate);
  }
  painter.restore();
}

}  // namespace qorvi::module::news
