#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/select/select.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/trade_statistics_style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::quotes {

using l10n::L10n;
using l10n::Msg;
using ticks::StatisticsOverview;

namespace {

QFont sectionFont(const QWidget* w, int size, int weight = 400) {
  QFont f = w->font();
  f.setPixelSize(size);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

const core::AmountFormatter& splitVolumeFormatter() {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true, .isIntegerUnit = true});
  return f;
}

struct StatisticsSplitColors {
  QColor buy, sell, neutral;
};

StatisticsSplitColors statisticsSplitColors(const QWidget* w) {
  const theme::AppTheme& t = theme::AppTheme::of(w);
  const auto& c = t.color();
  return {t.raiseFall(c.fall, c.raise), t.raiseFall(c.fall, c.raise, true), c.flat};
}

// The default button's size: the label, a gap and the triangle.
QSize selectButtonSize(const ui::Select* select) {
  const theme::SelectStyle st = theme::QuoteDetailStyles::of(select).select;
  const QFontMetricsF fm(sectionFont(select, st.buttonPixelSize));
  return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(select->selectedItem().label) + st.glyphGap + st.glyphSize)) + 1,
               static_cast<int>(std::ceil(fm.height())));
}

}  // namespace

StatisticsSections::StatisticsSections(QString symbol, quote::MarketType market, ui::Select* periodSelect,
                                       ui::Select* dateSelect, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market), _periodSelect(periodSelect), _dateSelect(dateSelect) {
  if (_periodSelect) _periodSelect->setParent(this);
  if (_dateSelect && _market == quote::MarketType::us) _dateSelect->setParent(this);
  const theme::StatisticsSectionsStyle st;
  finance::pie::PieChart::Options options;
  options.height = st.pieSize;
  _pie = new finance::pie::PieChart({}, options, this);
  _pie->hide();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    setOverview(_overview);
    update();
  });
}

qreal StatisticsSections::usRowHeight() const {
  return _market == quote::MarketType::us ? theme::StatisticsSectionsStyle().selectorRowHeight : 0;
}

qreal StatisticsSections::splitTop() const {
  const theme::StatisticsSectionsStyle st;
  return usRowHeight() + st.subtitleHeight + st.overviewBoxHeight;
}

QRectF StatisticsSections::pieRect() const {
  const theme::StatisticsSectionsStyle st;
  const qreal top = splitTop() + st.subtitleHeight;
  return QRectF(width() - st.sidePadding - st.pieSize, top, st.pieSize, st.pieSize);
}

QSize StatisticsSections::sizeHint() const {
  const theme::StatisticsSectionsStyle st;
  const qreal split = std::max(3 * st.legendRowHeight, st.pieSize);
  return QSize(320, static_cast<int>(std::ceil(splitTop() + st.subtitleHeight + split + st.splitBottomGap)));
}

bool StatisticsSections::hasSplit(const std::optional<StatisticsOverview>& overview) {
  if (!overview) return false;
  const auto nonZero = [](const std::optional<double>& v) { return !v || *v != 0; };
  return nonZero(overview->totalBuyVolume) || nonZero(overview->totalSellVolume) || nonZero(overview->totalNeutralVolume);
}

std::array<double, 3> StatisticsSections::splitShares(const StatisticsOverview& o) {
  const double total = o.totalVolume.value_or(1.0);
  const auto share = [total](const std::optional<double>& v) { return v.value_or(0.0) / total * 100.0; };
  return {share(o.totalBuyVolume), share(o.totalSellVolume), share(o.totalNeutralVolume)};
}

void StatisticsSections::setOverview(const std::optional<StatisticsOverview>& overview) {
  _overview = overview;
  if (hasSplit(_overview)) {
    const auto shares = splitShares(*_overview);
    const StatisticsSplitColors colors = statisticsSplitColors(this);
    const QString labels[3] = {L10n::text(Msg::quotes_asset_detail_accord_buy), L10n::text(Msg::quotes_asset_detail_accord_sell),
                               L10n::text(Msg::quotes_asset_detail_center_dish)};
    const std::optional<double> values[3] = {_overview->totalBuyVolume, _overview->totalSellVolume,
                                             _overview->totalNeutralVolume};
    const QColor fills[3] = {colors.buy, colors.sell, colors.neutral};
    std::vector<finance::pie::DataItem> slices;
    for (int i = 0; i < 3; ++i) slices.push_back({labels[i], shares[static_cast<std::size_t>(i)], values[i], fills[i], std::nullopt});
    _pie->setData(std::move(slices));
    _pie->show();
  } else {
    _pie->hide();
  }
  update();
}

QStringList StatisticsSections::figureTexts() const {
  const core::PriceFormatter price =
      core::PriceFormatter::price({.marketType = _market, .targetType = trade_helper::getAssetTargetType(_symbol)});
  const std::optional<double> avg = _overview ? _overview->avgPrice : std::nullopt;
  const std::optional<double> num = _overview ? _overview->totalNum : std::nullopt;
  const std::optional<double> total = _overview ? _overview->totalVolume : std::nullopt;
  return {price.format(avg), num ? QString::number(static_cast<qint64>(std::llround(*num))) : QStringLiteral("--"),
          splitVolumeFormatter().format(total, this)};
}

QString StatisticsSections::splitTitle() const {
  return _market == quote::MarketType::sz ? L10n::text(Msg::quotes_asset_detail_hand_statistics)
                                          : L10n::text(Msg::quotes_asset_detail_share_num_tatistics);
}

void StatisticsSections::resizeEvent(QResizeEvent*) { place(); }

void StatisticsSections::place() {
  const theme::StatisticsSectionsStyle st;
  _pie->setGeometry(pieRect().toRect());
  if (_market != quote::MarketType::us) return;
  const int rowH = static_cast<int>(st.selectorRowHeight);
  if (_periodSelect) {
    const QSize h = selectButtonSize(_periodSelect);
    _periodSelect->setGeometry(static_cast<int>(st.sidePadding), (rowH - h.height()) / 2, std::max(h.width(), 1), h.height());
  }
  if (_dateSelect) {
    const QSize h = selectButtonSize(_dateSelect);
    _dateSelect->setGeometry(static_cast<int>(width() - st.sidePadding - h.width()), (rowH - h.height()) / 2, h.width(),
                             h.height());
  }
}

void StatisticsSections::paintEvent(QPaintEvent*) {
  const auto st = theme::TradeStatisticsStyles::of(this).sections;
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto subtitle = [&](qreal top, const QString& text) {
    const QRectF accent(st.sidePadding, top + (st.subtitleHeight - st.accentHeight) / 2, st.accentWidth, st.accentHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(st.accent);
    p.drawRoundedRect(accent, st.accentRadius, st.accentRadius);
    p.setFont(sectionFont(this, st.subtitlePixelSize, st.subtitleWeight));
    p.setPen(st.valueFg);
    p.drawText(QRectF(accent.right() + st.accentGap, top, width(), st.subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  // Overview.
  qreal top = usRowHeight();
  subtitle(top, L10n::text(Msg::quotes_asset_detail_all_looks));
  top += st.subtitleHeight;
  const QRectF box(st.sidePadding, top, width() - 2 * st.sidePadding, st.overviewBoxHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(st.overviewBox);
  p.drawRoundedRect(box, st.overviewBoxRadius, st.overviewBoxRadius);
  const QString labels[3] = {L10n::text(Msg::quotes_asset_detail_mean_bargin_price),
                             L10n::text(Msg::quotes_asset_detail_all_bargin_stroke_count),
                             L10n::text(Msg::marketTab_total_volume)};
  const QStringList values = figureTexts();
  const QFont labelFont = sectionFont(this, st.figureLabelPixelSize);
  const QFont valueFont = sectionFont(this, st.figureValuePixelSize, st.figureValueWeight);
  const qreal labelH = QFontMetricsF(labelFont).height();
  const qreal valueH = QFontMetricsF(valueFont).height();
  const qreal figureTop = box.top() + (box.height() - labelH - st.figureGap - valueH) / 2;
  const qreal cell = box.width() / 3;
  for (int i = 0; i < 3; ++i) {
    const QRectF column(box.left() + i * cell, figureTop, cell, labelH);
    p.setFont(labelFont);
    p.setPen(st.labelFg);
    p.drawText(column, Qt::AlignCenter, labels[i]);
    p.setFont(valueFont);
    p.setPen(st.valueFg);
    p.drawText(QRectF(column.left(), column.bottom() + st.figureGap, cell, valueH), Qt::AlignCenter, values[i]);
  }
  // Volume split.
  top = splitTop();
  subtitle(top, splitTitle());
  top += st.subtitleHeight;
  const StatisticsSplitColors colors = statisticsSplitColors(this);
  const QString legend[3] = {L10n::text(Msg::quotes_asset_detail_accord_buy), L10n::text(Msg::quotes_asset_detail_accord_sell),
                             L10n::text(Msg::quotes_asset_detail_center_dish)};
  const std::optional<double> volumes[3] = {_overview ? _overview->totalBuyVolume : std::nullopt,
                                            _overview ? _overview->totalSellVolume : std::nullopt,
                                            _overview ? _overview->totalNeutralVolume : std::nullopt};
  const QColor fills[3] = {colors.buy, colors.sell, colors.neutral};
  const qreal legendTop = top + (std::max(3 * st.legendRowHeight, st.pieSize) - 3 * st.legendRowHeight) / 2;
  for (int i = 0; i < 3; ++i) {
    const qreal rowTop = legendTop + i * st.legendRowHeight;
    const qreal mid = rowTop + st.legendRowHeight / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(fills[i]);
    p.drawEllipse(QRectF(st.sidePadding, mid - st.legendDot / 2, st.legendDot, st.legendDot));
    const qreal labelLeft = st.sidePadding + st.legendDot + st.legendDotGap;
    p.setFont(sectionFont(this, st.legendLabelPixelSize));
    p.setPen(st.labelFg);
    p.drawText(QRectF(labelLeft, rowTop, st.legendLabelWidth, st.legendRowHeight), Qt::AlignLeft | Qt::AlignVCenter, legend[i]);
    p.setFont(sectionFont(this, st.legendValuePixelSize, st.legendValueWeight));
    p.setPen(fills[i]);
    p.drawText(QRectF(labelLeft + st.legendLabelWidth + st.legendGap, rowTop, width(), st.legendRowHeight),
               Qt::AlignLeft | Qt::AlignVCenter, splitVolumeFormatter().format(volumes[i], this));
  }
  if (!hasSplit(_overview)) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.emptyPie);
    p.drawEllipse(pieRect());
  }
  (void)c;
}

}  // namespace qorvi::module::quotes
