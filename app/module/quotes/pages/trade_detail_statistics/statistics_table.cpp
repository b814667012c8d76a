#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"

#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/ticks/statistics/statistics_fetch.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/trade_statistics_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::quotes {

using l10n::L10n;
using ticks::StatisticsDetails;

namespace {

QFont tableFont(const QWidget* w, int size, int weight = 400) {
  QFont f = w ? w->font() : QFont();
  f.setPixelSize(size);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// The bar of one level: bought, sold, neutral, then the room left to the
// largest level, with the level's share of the day over its right end.
class ShareBarElement final : public table::CellElement {
public:
  ShareBarElement(ShareBarParts parts, QString percent) : _parts(parts), _percent(std::move(percent)) {}

  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    if (!state.palette) return;
    const theme::CustomColor& c = *state.palette;
    const theme::StatisticsTableStyle st;
    const QRectF area = rect.adjusted(st.shareGap, 0, 0, 0);
    const qreal top = area.center().y() - st.shareBarHeight / 2;
    const auto widths = _parts.widths(area.width());
    const QColor buy = c.reverse ? c.fall : c.raise;
    const QColor sell = c.reverse ? c.raise : c.fall;
    const QColor colors[3] = {buy, sell, c.flat};
    qreal x = area.left();
    for (int i = 0; i < 3; ++i) {
      if (widths[static_cast<std::size_t>(i)] > 0) {
        p.fillRect(QRectF(x, top, widths[static_cast<std::size_t>(i)], st.shareBarHeight), colors[i]);
      }
      x += widths[static_cast<std::size_t>(i)];
    }
    QFont f = p.font();
    f.setPixelSize(st.sharePixelSize);
    f.setWeight(QFont::Normal);
    p.setFont(f);
    p.setPen(c.primaryText);
    const QRectF text(area.left(), top, area.width() - st.shareTextInset, st.shareBarHeight);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, _percent);
  }

private:
  ShareBarParts _parts;
  QString _percent;
};

// The selector's button: "占比(" label triangle " )".
class LevelCountButton final : public QWidget {
public:
  LevelCountButton(QString label, bool open) : _label(std::move(label)), _open(open) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QString text() const { return L10n::text(l10n::Msg::quotes_profiles_brief_proportion) + u'(' + _label; }
  [[nodiscard]] QSize sizeHint() const override {
    const theme::StatisticsTableStyle st;
    const QFontMetricsF fm(tableFont(this, st.headerPixelSize));
    const qreal w = fm.horizontalAdvance(text()) + st.triangleSize + fm.horizontalAdvance(QStringLiteral(" )"));
    return QSize(static_cast<int>(std::ceil(w)) + 1, static_cast<int>(std::ceil(fm.height())));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto styles = theme::TradeStatisticsStyles::of(this);
    const auto& st = styles.table;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = tableFont(this, st.headerPixelSize);
    p.setFont(f);
    p.setPen(st.headerFg);
    const QFontMetricsF fm(f);
    const QString head = text();
    qreal x = width() - sizeHint().width() + 1;
    const qreal headWidth = fm.horizontalAdvance(head);
    p.drawText(QRectF(x, 0, headWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, head);
    x += headWidth;
    const QRectF glyph(x, (height() - st.triangleSize) / 2, st.triangleSize, st.triangleSize);
    theme::paintIconGlyph(p, glyph, _open ? theme::glyph::sortUp : theme::glyph::sortDown, st.triangleSize, st.headerFg);
    x += st.triangleSize;
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" )"));
  }

private:
  QString _label;
  bool _open;
};

// One entry of the level-count list: the label centred, a thin line above
// every entry but the first.
class LevelCountEntry final : public QWidget {
public:
  LevelCountEntry(int index, QString label, bool selected)
      : _index(index), _label(std::move(label)), _selected(selected) {
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QSize sizeHint() const override {
    const theme::StatisticsTableStyle st;
    const QFontMetricsF fm(tableFont(this, st.entryPixelSize));
    return QSize(static_cast<int>(st.entryWidth), static_cast<int>(std::ceil(fm.height() + 2 * st.entryPaddingV)));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& st = theme::TradeStatisticsStyles::of(this).table;
    const auto select = theme::QuoteDetailStyles::of(this).select;
    QPainter p(this);
    if (_index > 0) p.fillRect(QRectF(0, 0, width(), st.entryDivider), st.line);
    p.setFont(tableFont(this, st.entryPixelSize));
    p.setPen(_selected ? select.selectedFg : select.entryFg);
    p.drawText(rect(), Qt::AlignCenter, _label);
  }

private:
  int _index;
  QString _label;
  bool _selected;
};

}  // namespace

QWidget* makeLevelCountEntry(int index, const QString& label, bool selected) {
  return new LevelCountEntry(index, label, selected);
}

ShareBarParts ShareBarParts::of(const StatisticsDetails& level, double largestVolume) {
  const auto whole = [](std::optional<double> v) { return std::max(0.0, std::floor(v.value_or(0.0))); };
  ShareBarParts parts;
  parts.buy = whole(level.buyVolume);
  parts.sell = whole(level.sellVolume);
  parts.neutral = whole(level.neutralVolume);
  parts.empty = std::max(0.0, std::floor(largestVolume - level.volume.value_or(0.0)));
  return parts;
}

std::array<qreal, 4> ShareBarParts::widths(qreal width) const {
  const double sum = total();
  if (!(sum > 0)) return {0, 0, 0, 0};
  return {width * buy / sum, width * sell / sum, width * neutral / sum, width * empty / sum};
}

QString sharePercentText(const std::optional<double>& totalPercent) {
  const double v = totalPercent && std::isfinite(*totalPercent) ? *totalPercent : 0.0;
  return QString::number(v, 'f', 2) + u'%';
}

std::array<qreal, 5> statisticsColumnWidths(qreal width, const QWidget* context) {
  (void)context;
  const theme::StatisticsTableStyle st;
  const qreal inner = std::max<qreal>(0, width - 2 * st.sidePadding);
  const qreal fixed = 3 * st.volumeWidth + st.shareWidth;
  return {std::max<qreal>(0, inner - fixed), st.volumeWidth, st.volumeWidth, st.volumeWidth, st.shareWidth};
}

StatisticsTableRows::StatisticsTableRows(QString symbol, quote::MarketType market, const QWidget* context)
    : _symbol(std::move(symbol)), _market(market), _context(context) {}

void StatisticsTableRows::setLevels(std::vector<StatisticsDetails> levels) {
  _levels = std::move(levels);
  _largest = ticks::largestVolume(_levels);
  const core::PriceFormatter price = core::PriceFormatter::price(
      {.marketType = _market, .targetType = trade_helper::getAssetTargetType(_symbol)});
  const core::KiloFormatter volume({.floatDigits = 2, .keepTailZero = true, .isIntegerUnit = true});
  _texts.clear();
  _texts.reserve(_levels.size());
  for (const auto& l : _levels) {
    _texts.push_back({price.format(l.price), volume.format(l.buyVolume), volume.format(l.sellVolume), volume.format(l.volume)});
  }
}

int StatisticsTableRows::levelOfRow(int row) const {
  const int level = row - kFirstLevelRow;
  return level >= 0 && level < static_cast<int>(_levels.size()) ? level : -1;
}

bool StatisticsTableRows::isNoMoreRow(int row) const {
  return !_levels.empty() && row == kFirstLevelRow + static_cast<int>(_levels.size());
}

int StatisticsTableRows::rowCount() const {
  return kFirstLevelRow + static_cast<int>(_levels.size()) + (_levels.empty() ? 0 : 1);
}

QColor StatisticsTableRows::priceColor(std::optional<double> price) const {
  const theme::CustomColor& c = theme::AppTheme::of(_context).color();
  // Without a previous close nothing has risen or fallen yet.
  if (!(_preClose > 0.0) || !price) return c.raiseFall(0.0);
  return c.raiseFall(*price - _preClose);
}

void StatisticsTableRows::cell(int row, int column, table::GridCell& out) const {
  const int level = levelOfRow(row);
  if (level < 0) return;
  const auto& l = _levels[static_cast<std::size_t>(level)];
  const auto& t = _texts[static_cast<std::size_t>(level)];
  const theme::StatisticsTableStyle st;
  const theme::AppTheme& theme = theme::AppTheme::of(_context);
  const theme::CustomColor& c = theme.color();
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  switch (column) {
    case leftPad:
    case rightPad: break;
    case price: out = table::GridCell::ofText(t.price, priceColor(l.price), st.rowPixelSize); break;
    case buy: out = table::GridCell::ofText(t.buy, theme.raiseFall(c.fall, c.raise), st.rowPixelSize, right); break;
    case sell: out = table::GridCell::ofText(t.sell, theme.raiseFall(c.fall, c.raise, true), st.rowPixelSize, right); break;
    case volume: out = table::GridCell::ofText(t.volume, c.primaryText, st.rowPixelSize, right); break;
    case share:
      out = table::GridCell::ofElement(
          std::make_shared<ShareBarElement>(ShareBarParts::of(l, _largest), sharePercentText(l.totalPercent)));
      break;
    default: break;
  }
}

StatisticsTableHeader::StatisticsTableHeader(std::function<void(const ui::SelectItem&)> onLevelCount, QWidget* parent)
    : QWidget(parent) {
  ui::Select::Options options;
  options.width = theme::StatisticsTableStyle().entryWidth;
  options.buttonBuilder = [](const ui::SelectItem& selected, bool open) -> QWidget* {
    return new LevelCountButton(selected.label, open);
  };
  options.itemBuilder = [](int index, const ui::SelectItem& item, const ui::SelectItem& selected) -> QWidget* {
    return new LevelCountEntry(index, item.label, item.value == selected.value);
  };
  _select = new ui::Select(levelCountItems(), levelCountItem(ticks::kDefaultStatisticsPageSize), std::move(onLevelCount),
                           std::move(options), this);
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
}

std::vector<ui::SelectItem> StatisticsTableHeader::levelCountItems() {
  const QString before = L10n::text(l10n::Msg::quotes_asset_detail_before);
  return {{L10n::text(l10n::Msg::tradeTab_tabBarText1), QStringLiteral("500")},
          {before + QStringLiteral("50"), QStringLiteral("50")},
          {before + QStringLiteral("20"), QStringLiteral("20")}};
}

ui::SelectItem StatisticsTableHeader::levelCountItem(int pageSize) {
  const QString label = pageSize < ticks::kDefaultStatisticsPageSize
                            ? L10n::format(l10n::Msg::quotes_asset_detail_before_value, {l10n::MsgArg(static_cast<qint64>(pageSize))})
                            : L10n::text(l10n::Msg::newsTab_24hTabBar1);
  return {label, QString::number(pageSize)};
}

void StatisticsTableHeader::setPageSize(int pageSize) {
  const ui::SelectItem item = levelCountItem(pageSize);
  if (item.value != _select->selectedItem().value || item.label != _select->selectedItem().label) _select->setSelectedItem(item);
  _select->adjustSize();
  resizeEvent(nullptr);
}

QSize StatisticsTableHeader::sizeHint() const {
  return QSize(320, static_cast<int>(theme::StatisticsTableStyle().headerHeight));
}

void StatisticsTableHeader::resizeEvent(QResizeEvent*) {
  const theme::StatisticsTableStyle st;
  // The button's own width, right-aligned in the share column.
  const LevelCountButton measure(_select->selectedItem().label, false);
  const QSize hint = measure.sizeHint();
  const int right = static_cast<int>(width() - st.sidePadding);
  _select->setGeometry(std::max(0, right - hint.width()), (height() - hint.height()) / 2, hint.width(), hint.height());
}

void StatisticsTableHeader::paintEvent(QPaintEvent*) {
  const auto& st = theme::TradeStatisticsStyles::of(this).table;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, 0, width(), st.lineWidth), st.line);
  p.fillRect(QRectF(0, height() - st.lineWidth, width(), st.lineWidth), st.line);
  p.setFont(tableFont(this, st.headerPixelSize));
  p.setPen(st.headerFg);
  const auto widths = statisticsColumnWidths(width(), this);
  const QString titles[4] = {L10n::text(l10n::Msg::quotes_asset_detail_make_bargain_price),
                             L10n::text(l10n::Msg::quotes_asset_detail_main_buy),
                             L10n::text(l10n::Msg::quotes_asset_detail_main_sell),
                             L10n::text(l10n::Msg::marketTab_turnover)};
  qreal x = st.sidePadding;
  for (int i = 0; i < 4; ++i) {
    const QRectF box(x, 0, widths[static_cast<std::size_t>(i)], height());
    p.drawText(box, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, titles[i]);
    x += widths[static_cast<std::size_t>(i)];
  }
}

}  // namespace qorvi::module::quotes
