#include "app/module/_main/pages/market/derivative_page.h"

#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/ratio_dial/ratio_panel_widget.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_page_style.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::main2::market {

namespace {

using quote::WarrantStatisticsType;
using table::ColumnSortType;
using theme::derivativePageStyle;

QFont derivativeFont(qreal px, int weight = 400) {
  QFont f;
  f.setPixelSize(int(px));
  f.setWeight(QFont::Weight(weight));
  return f;
}

QString derivativeAmountText(std::optional<double> value) {
  core::FormatNumOptions o;
  o.fractionDigits = 2;
  o.largeShort = true;
  return core::formatNum(value.value_or(0), o);
}

QString derivativePercentText(double value) { return QString::number(value, 'f', 1) + u'%'; }

// A 2 × 14 accent bar, the title, and an optional hint at the right.
void paintDerivativeTitle(QPainter& p, const QRectF& row, const QString& title, const QString& right,
                    const theme::CustomColor& c) {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  QPainterPath bar;
  bar.addRoundedRect(QRectF(row.left(), row.center().y() - s.titleBarHeight / 2, s.titleBarWidth, s.titleBarHeight), 1, 1);
  p.fillPath(bar, c.primary);
  p.setFont(derivativeFont(s.titlePx, 500));
  p.setPen(c.primaryText);
  p.drawText(row.adjusted(s.titleBarWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
  if (right.isEmpty()) return;
  p.setFont(derivativeFont(s.titleRightPx));
  p.setPen(c.tertiaryText);
  p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, right);
}

// A label over its value, centred in `box`.
void paintDerivativeFigure(QPainter& p, const QRectF& box, const QString& label, const QString& value, qreal labelPx,
                 qreal valuePx, const QColor& labelColor, const QColor& valueColor, int gap) {
  const qreal labelH = labelPx + 4;
  const qreal top = box.center().y() - (labelH + gap + valuePx + 4) / 2;
  p.setFont(derivativeFont(labelPx));
  p.setPen(labelColor);
  p.drawText(QRectF(box.left(), top, box.width(), labelH), Qt::AlignHCenter | Qt::AlignBottom, label);
  QFont vf = derivativeFont(valuePx, 500);
  // Long amounts shrink down to 12 px.
  for (qreal px = valuePx; px > 12 && QFontMetricsF(vf).horizontalAdvance(value) > box.width(); --px) vf = derivativeFont(px - 1, 500);
  p.setFont(vf);
  p.setPen(valueColor);
  p.drawText(QRectF(box.left(), top + labelH + gap, box.width(), valuePx + 4), Qt::AlignHCenter | Qt::AlignTop, value);
}

int statisticsHeight() {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  return s.sectionTop + s.titleHeight + s.dialGap + s.dial.height() + s.amountsGap + s.amountsHeight + s.sectionTop + 1;
}

int distributionHeight() {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  return s.sectionTop + s.titleHeight + s.noteGap + 18 + s.sectionTop + s.bannerHeight + s.itemsGap + 2 * s.itemHeight +
         s.itemGap + s.sectionTop + 1;
}

}  // namespace

// --- Statistics ---

DerivativeStatistics::DerivativeStatistics(const DerivativeViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _dial(new ui::RadioPanelWidget(0, this)) {
  setObjectName(QStringLiteral("derivativeStatistics"));
  setFixedHeight(statisticsHeight());
  _dial->setFixedSize(derivativePageStyle().dial);
  theme::AppTheme::repaintOnChange(this);
}

void DerivativeStatistics::update() {
  const auto& all = _model.getState(WarrantStatisticsType::ALL);
  _dial->setValue(all ? all->amountPercent.value_or(0) * 0.01 : 0);
  QWidget::update();
}

QString DerivativeStatistics::updateText() const {
  const auto& all = _model.getState(WarrantStatisticsType::ALL);
  if (!all || !all->time) return {};
  const QDateTime at = QDateTime::fromString(*all->time, Qt::ISODateWithMs);
  return l10n::L10n().main_market_update() + QStringLiteral("：") + core::DateFormatter::dateTime().format(
                                                                        at.isValid() ? std::optional(at) : std::nullopt);
}

QString DerivativeStatistics::warrantAmountText() const {
  const auto& all = _model.getState(WarrantStatisticsType::ALL);
  return derivativeAmountText(all ? all->warrantAmount : std::nullopt);
}

QString DerivativeStatistics::marketAmountText() const {
  const auto& all = _model.getState(WarrantStatisticsType::ALL);
  return derivativeAmountText(all ? all->marketAmount : std::nullopt);
}

void DerivativeStatistics::resizeEvent(QResizeEvent*) {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  _dial->move((width() - s.dial.width()) / 2, s.sectionTop + s.titleHeight + s.dialGap);
}

void DerivativeStatistics::paintEvent(QPaintEvent*) {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), c.panelBackground);
  const l10n::L10n t;
  const QRectF inner(s.side, 0, width() - 2 * s.side, height());
  paintDerivativeTitle(p, QRectF(inner.left(), s.sectionTop, inner.width(), s.titleHeight), t.main_market_per_lunzhen_of_market(),
                 updateText(), c);
  const qreal top = s.sectionTop + s.titleHeight + s.dialGap + s.dial.height() + s.amountsGap;
  const qreal half = inner.width() / 2;
  paintDerivativeFigure(p, QRectF(inner.left(), top, half, s.amountsHeight), t.main_market_turnover_lunzhen(), warrantAmountText(),
              s.amountLabelPx, s.amountValuePx, c.secondaryText, c.primaryText, 5);
  paintDerivativeFigure(p, QRectF(inner.left() + half, top, half, s.amountsHeight), t.main_market_turnover_market(),
              marketAmountText(), s.amountLabelPx, s.amountValuePx, c.secondaryText, c.primaryText, 5);
  p.fillRect(QRectF(0, height() - 1, width(), 1), c.primaryDivider);
}

// --- Distribution ---

DerivativeDistribution::DerivativeDistribution(const DerivativeViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("derivativeDistribution"));
  setFixedHeight(distributionHeight());
  theme::AppTheme::repaintOnChange(this);
}

QString DerivativeDistribution::goodText() const { return derivativePercentText(_model.goodPercent()); }
QString DerivativeDistribution::badText() const { return derivativePercentText(_model.badPercent()); }

void DerivativeDistribution::paintEvent(QPaintEvent*) {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  const QColor& up = c.raiseFall(1.0);
  const QColor& down = c.raiseFall(-1.0);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), c.panelBackground);
  const l10n::L10n t;
  const QRectF inner(s.side, 0, width() - 2 * s.side, height());
  qreal y = s.sectionTop;
  paintDerivativeTitle(p, QRectF(inner.left(), y, inner.width(), s.titleHeight), t.main_market_species_distribution(), {}, c);
  y += s.titleHeight + s.noteGap;
  p.setFont(derivativeFont(s.notePx));
  p.setPen(c.tertiaryText);
  p.drawText(QRectF(inner.left(), y, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
             t.main_market_info_of_good_and_bad_stock());
  y += 18 + s.sectionTop;

  // The banner: the good side in the rise colour meets the bad side on a slant.
  const QRectF banner(s.bannerSide, y, width() - 2 * s.bannerSide, s.bannerHeight);
  const qreal mid = banner.center().x();
  const qreal slant = banner.height() * 0.3;
  QPainterPath left;
  left.moveTo(banner.topLeft());
  left.lineTo(mid + slant, banner.top());
  left.lineTo(mid - slant, banner.bottom());
  left.lineTo(banner.bottomLeft());
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(mid + slant + 4, banner.top());
  right.lineTo(banner.topRight());
  right.lineTo(banner.bottomRight());
  right.lineTo(mid - slant + 4, banner.bottom());
  right.closeSubpath();
  QColor upFill = up, downFill = down;
  upFill.setAlphaF(0.12);
  downFill.setAlphaF(0.12);
  p.fillPath(left, upFill);
  p.fillPath(right, downFill);
  const auto side = [&](const QRectF& box, const QString& percent, const QString& label, const QColor& colour) {
    const QFont pf = derivativeFont(s.bannerPercentPx, 500);
    const QFont lf = derivativeFont(s.bannerLabelPx);
    const qreal w = QFontMetricsF(pf).horizontalAdvance(percent) + 7.5 + QFontMetricsF(lf).horizontalAdvance(label);
    const qreal x = box.center().x() - w / 2;
    p.setPen(colour);
    p.setFont(pf);
    p.drawText(QRectF(x, box.top(), w, box.height()), Qt::AlignLeft | Qt::AlignVCenter, percent);
    p.setFont(lf);
    p.drawText(QRectF(x, box.top(), w, box.height()), Qt::AlignRight | Qt::AlignVCenter, label);
  };
  side(QRectF(banner.left(), banner.top(), banner.width() / 2, banner.height()), goodText(), t.main_market_stock_good(), up);
  side(QRectF(mid, banner.top(), banner.width() / 2, banner.height()), badText(), t.main_market_stock_bad(), down);
  y += s.bannerHeight + s.itemsGap;

  // The four kinds: calls and puts, then bulls and bears.
  const qreal itemW = (inner.width() - s.itemGap) / 2;
  const auto item = [&](const QRectF& box, WarrantStatisticsType type, const QString& label, const QColor& colour) {
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    p.save();
    p.setClipPath(shape);
    QColor head = colour, body = colour;
    head.setAlphaF(0.08);
    body.setAlphaF(0.15);
    const QRectF headRect(box.left(), box.top(), box.width(), s.itemLabelHeight);
    p.fillRect(headRect, head);
    p.fillRect(QRectF(box.left(), headRect.bottom(), box.width(), box.height() - s.itemLabelHeight), body);
    p.restore();
    p.setFont(derivativeFont(s.itemLabelPx));
    p.setPen(c.secondaryText);
    p.drawText(headRect, Qt::AlignCenter, label);
    const auto& model = _model.getState(type);
    const QRectF rest(box.left(), headRect.bottom(), box.width(), box.height() - s.itemLabelHeight);
    paintDerivativeFigure(p, QRectF(rest.left(), rest.top(), rest.width() / 2, rest.height()), t.marketTab_volume_of_transaction(),
                derivativeAmountText(model ? model->warrantAmount : std::nullopt), s.itemLabelPx, s.itemValuePx, c.secondaryText,
                c.primaryText, 6);
    paintDerivativeFigure(p, QRectF(rest.center().x(), rest.top(), rest.width() / 2, rest.height()),
                t.marketTab_accounted_for_market_transaction(),
                derivativePercentText(model ? model->amountPercent.value_or(0) : 0), s.itemLabelPx, s.itemValuePx, c.secondaryText,
                c.primaryText, 6);
  };
  item(QRectF(inner.left(), y, itemW, s.itemHeight), WarrantStatisticsType::DC, t.main_market_subscription_card(), up);
  item(QRectF(inner.left() + itemW + s.itemGap, y, itemW, s.itemHeight), WarrantStatisticsType::DP,
       t.main_market_put_warrants(), down);
  y += s.itemHeight + s.itemGap;
  item(QRectF(inner.left(), y, itemW, s.itemHeight), WarrantStatisticsType::BU, t.main_market_cattle_card(), up);
  item(QRectF(inner.left() + itemW + s.itemGap, y, itemW, s.itemHeight), WarrantStatisticsType::BE,
       t.main_market_bear_card(), down);
  p.fillRect(QRectF(0, height() - 1, width(), 1), c.primaryDivider);
}

// --- Ranking ---

namespace {

// The header's columns (flex 5, 5, 5, 4) and the rows' (55, 50, 50, 40).
std::array<QRectF, 4> splitRankColumns(const QRectF& r, std::array<qreal, 4> flex) {
  const qreal total = flex[0] + flex[1] + flex[2] + flex[3];
  std::array<QRectF, 4> out;
  qreal x = r.left();
  for (std::size_t i = 0; i < 4; ++i) {
    const qreal w = r.width() * flex[i] / total;
    out[i] = QRectF(x, r.top(), w, r.height());
    x += w;
  }
  return out;
}

constexpr std::array<qreal, 4> kRankHeaderFlex{5, 5, 5, 4};
constexpr std::array<qreal, 4> kRankRowFlex{55, 50, 50, 40};

// The ranking's title row, the two tabs (laid out by the page) and a line.
class RankSectionTop final : public QWidget {
public:
  RankSectionTop() {
    setObjectName(QStringLiteral("derivativeRankingTop"));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DerivativePageStyle& s = derivativePageStyle();
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), c.panelBackground);
    paintDerivativeTitle(p, QRectF(s.side, s.sectionTop, width() - 2 * s.side, s.titleHeight),
                   l10n::L10n().main_market_active_shares(), {}, c);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), c.primaryDivider);
  }
};

// The scrolling content's ground below the sections.
class DerivativeContent final : public QWidget {
public:
  DerivativeContent() { theme::AppTheme::repaintOnChange(this); }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), theme::AppTheme::of(this).color().panelBackground);
  }
};

}  // namespace

WarrantRankList::WarrantRankList(DerivativeViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("warrantRankList"));
  theme::AppTheme::repaintOnChange(this);
  update();
}

int WarrantRankList::rowCount() const { return int(_model.selectedRank().rows.size()); }

void WarrantRankList::update() {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  _painted.clear();
  for (const quote::WarrantRankBean& r : _model.selectedRank().rows) {
    PaintedRow row;
    row.name = std::make_shared<table::RowHeader>(r.name.value_or(QString()), r.symbol.value_or(QString()));
    row.owner = derivativeAmountText(r.ownerAmount);
    table::ValueTableCell::Options v;
    v.value = r.warrantAmount;
    v.fractionDigits = 2;
    v.largeShort = true;
    v.colorByValue = true;
    v.padding = QMarginsF(0, 0, s.rowPadding, 0);
    row.derivatives = std::make_shared<table::ValueTableCell>(v);
    _painted.push_back(std::move(row));
  }
  setFixedHeight(kHeaderHeight + rowCount() * kRowHeight);
  QWidget::update();
}

std::pair<qreal, qreal> WarrantRankList::barWidths(const quote::WarrantRankBean& row, qreal width) {
  // Whole percents, as the figures are read out.
  const double longRate = std::trunc(row.longPositionRate.value_or(0));
  const double shortRate = std::trunc(row.shortPositionRate.value_or(0));
  const double total = longRate + shortRate;
  if (total <= 0) return {0, 0};
  return {width * longRate / total, width * shortRate / total};
}

ColumnSortType WarrantRankList::headerSort(int column) const {
  const WarrantRank& rank = _model.selectedRank();
  const QString field = column == 1 ? DerivativeViewModel::kOwnerAmount : DerivativeViewModel::kWarrantAmount;
  if (column != 1 && column != 2) return ColumnSortType::NONE;
  return rank.sortField == field ? rank.sortType : ColumnSortType::NONE;
}

void WarrantRankList::tapHeader(int column) {
  if (column != 1 && column != 2) return;
  const QString field = column == 1 ? DerivativeViewModel::kOwnerAmount : DerivativeViewModel::kWarrantAmount;
  async::spawn(_model.onSort(table::next(headerSort(column)), field));
}

void WarrantRankList::tapRow(int row) {
  const auto& rows = _model.selectedRank().rows;
  if (row < 0 || row >= int(rows.size()) || !rows[std::size_t(row)].symbol) return;
  const quote::WarrantRankBean& r = rows[std::size_t(row)];
  QVariantMap arguments{{QStringLiteral("symbol"), *r.symbol}, {QStringLiteral("title"), r.name.value_or(QString())}};
  if (_model.store().selectedType != WarrantStatisticsType::D) {
    arguments.insert(QStringLiteral("types"), QStringList{QStringLiteral("BU"), QStringLiteral("BE")});
  }
  MarketRoutes::push(QStringLiteral("/quotes/warrants-search-result"), std::move(arguments));
}

int WarrantRankList::headerColumnAt(qreal x) const {
  const auto columns = splitRankColumns(QRectF(derivativePageStyle().headerSide, 0, width() - 2 * derivativePageStyle().headerSide, kHeaderHeight), kRankHeaderFlex);
  for (int i = 0; i < 4; ++i) {
    if (x >= columns[std::size_t(i)].left() && x < columns[std::size_t(i)].right()) return i;
  }
  return -1;
}

void WarrantRankList::paintHeader(QPainter& p, const QRectF& rect) const {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  p.fillRect(rect, c.panelBackground);
  p.fillRect(QRectF(rect.left(), rect.bottom() - 0.5, rect.width(), 0.5), c.primaryDivider);
  const l10n::L10n t;
  const bool warrants = _model.store().selectedType == WarrantStatisticsType::D;
  const QString titles[4] = {t.marketTab_name_code(), t.main_market_full_share_turnover(),
                             t.main_market_derivatives_turnover(),
                             warrants ? t.main_market_subscribe_sell() : t.main_market_subscribe_B()};
  const auto columns = splitRankColumns(rect.adjusted(s.headerSide, 0, -s.headerSide, 0), kRankHeaderFlex);
  table::CellPaintState state;
  state.palette = &c;
  state.styles = &theme::AppTheme::of(this).styles();
  for (int i = 0; i < 4; ++i) {
    table::ColumnHeader::Options h;
    h.title = titles[i];
    h.sortable = i == 1 || i == 2;
    if (h.sortable) h.sortType = headerSort(i);
    h.alignment = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    h.padding = i == 0 ? QMarginsF(6, 0, 0, 0) : QMarginsF();
    table::ColumnHeader(h).paint(p, columns[std::size_t(i)], state);
  }
}

void WarrantRankList::setHeaderTop(int y) {
  y = std::clamp(y, 0, std::max(0, height() - kHeaderHeight));
  if (y == _headerTop) return;
  QWidget::update(QRect(0, _headerTop, width(), kHeaderHeight));
  _headerTop = y;
  QWidget::update(QRect(0, _headerTop, width(), kHeaderHeight));
}

void WarrantRankList::paintEvent(QPaintEvent* event) {
  const theme::DerivativePageStyle& s = derivativePageStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(event->rect(), c.panelBackground);
  table::CellPaintState state;
  state.palette = &c;
  state.styles = &theme::AppTheme::of(this).styles();
  const auto& rows = _model.selectedRank().rows;
  const int first = std::max(0, (event->rect().top() - kHeaderHeight) / kRowHeight);
  const int last = std::min(int(rows.size()) - 1, (event->rect().bottom() - kHeaderHeight) / kRowHeight);
  for (int i = first; i <= last; ++i) {
    const quote::WarrantRankBean& r = rows[std::size_t(i)];
    const qreal top = kHeaderHeight + i * kRowHeight;
    const QRectF content(0, top + 4, width(), kRowHeight - 18.5);
    const auto columns = splitRankColumns(content, kRankRowFlex);
    if (std::size_t(i) >= _painted.size()) break;
    const PaintedRow& shown = _painted[std::size_t(i)];
    shown.name->paint(p, columns[0], state);
    QFont owner = derivativeFont(s.rowValuePx, 500);
    const QRectF ownerBox = columns[1].adjusted(0, 0, -s.rowPadding, 0);
    for (qreal px = s.rowValuePx; px > 12 && QFontMetricsF(owner).horizontalAdvance(shown.owner) > ownerBox.width(); --px) {
      owner = derivativeFont(px - 1, 500);
    }
    p.setFont(owner);
    p.setPen(c.primaryText);
    p.drawText(ownerBox, Qt::AlignRight | Qt::AlignVCenter, shown.owner);
    shown.derivatives->paint(p, columns[2], state);
    const QRectF barBox = columns[3].adjusted(s.rowPadding, (columns[3].height() - s.barHeight) / 2, -s.rowPadding,
                                              -(columns[3].height() - s.barHeight) / 2);
    const auto [longW, shortW] = barWidths(r, barBox.width());
    p.fillRect(QRectF(barBox.left(), barBox.top(), longW, barBox.height()), c.raiseFall(1.0));
    p.fillRect(QRectF(barBox.left() + longW, barBox.top(), shortW, barBox.height()), c.raiseFall(-1.0));
    p.fillRect(QRectF(s.rowPadding, top + kRowHeight - 0.5, width() - s.rowPadding, 0.5), c.primaryDivider);
  }
  // Over the rows it is pinned above.
  if (event->rect().intersects(QRect(0, _headerTop, width(), kHeaderHeight))) {
    paintHeader(p, QRectF(0, _headerTop, width(), kHeaderHeight));
  }
}

void WarrantRankList::mouseReleaseEvent(QMouseEvent* event) {
  const qreal y = event->position().y();
  if (y >= _headerTop && y < _headerTop + kHeaderHeight) {
    tapHeader(headerColumnAt(event->position().x()));
    return;
  }
  if (y < kHeaderHeight) return;
  tapRow(int((y - kHeaderHeight) / kRowHeight));
}

// --- Page ---

DerivativePage::DerivativePage(QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _clock(clock), _model(new DerivativeViewModel(this)) {
  setObjectName(QStringLiteral("derivativePage"));
  const theme::DerivativePageStyle& s = derivativePageStyle();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("derivativeScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new DerivativeContent;
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  _statistics = new DerivativeStatistics(*_model);
  body->addWidget(_statistics);
  _distribution = new DerivativeDistribution(*_model);
  body->addWidget(_distribution);

  auto* rankingTop = new RankSectionTop;
  auto* top = new QVBoxLayout(rankingTop);
  top->setContentsMargins(s.side, s.sectionTop + s.titleHeight + s.tabsGap, s.side, 0);
  top->setSpacing(0);
  _tabs = new ui::TabController(2, 0, this, this);
  const l10n::L10n t;
  ui::CustomTabBar::Options tabs;
  tabs.tabs = {t.main_market_turbine(), t.main_market_cbbc()};
  tabs.tabController = _tabs;
  tabs.isScrollable = true;
  tabs.horizontalPadding = 10;
  tabs.fontSize = 15;
  tabs.onTap = [this](int index) { selectTab(index); };
  _tabBar = new ui::CustomTabBar(std::move(tabs), rankingTop);
  _tabBar->setFixedHeight(s.tabsHeight);
  top->addWidget(_tabBar, 0, Qt::AlignLeft);
  top->addSpacing(1);
  body->addWidget(rankingTop);
  _rankList = new WarrantRankList(*_model);
  body->addWidget(_rankList);
  _empty = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData);
  _empty->setFixedSize(s.placeholderWidth, s.placeholderWidth);
  auto* emptyRow = new QHBoxLayout;
  emptyRow->setContentsMargins(0, s.placeholderTop, 0, 0);
  emptyRow->addWidget(_empty, 0, Qt::AlignHCenter);
  body->addLayout(emptyRow);
  body->addStretch(1);
  _scroll->setWidget(content);

  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] {
    async::spawn([](QPointer<DerivativePage> page) -> QCoro::Task<void> {
      const bool ok = co_await page->_model->onRefresh();
      if (!page) co_return;
      if (ok) {
        page->_refresher->refreshCompleted();
      } else {
        page->_refresher->refreshFailed();
      }
    }(this));
  }, clock, this);
  _refresher->setFooter(new ui::QORVFooter, [this] {
    async::spawn([](QPointer<DerivativePage> page) -> QCoro::Task<void> {
      const bool ok = co_await page->_model->onLoadMore();
      if (!page || !page->_model->selectedRank().hasMore) co_return;
      if (ok) {
        page->_refresher->loadComplete();
      } else {
        page->_refresher->loadFailed();
      }
    }(this));
  });
  column->addWidget(_refresher, 1);

  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placePinnedHeader(); });
  connect(_model, &DerivativeViewModel::changed, this, [this] { rebuild(); });
  connect(_model, &DerivativeViewModel::footerReset, this, [this] { _refresher->loadReset(); });
  connect(_model, &DerivativeViewModel::footerNoMore, this, [this] { _refresher->loadNoData(); });
  rebuild();
  QPointer<DerivativePage> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) async::spawn(self->_model->initState());
  });
}

DerivativePage::~DerivativePage() = default;

void DerivativePage::selectTab(int index) {
  if (_tabs->index() != index) _tabs->animateTo(index);
  _model->onWarrantTypeChange(index == 0 ? WarrantStatisticsType::D : WarrantStatisticsType::B);
}

void DerivativePage::rebuild() {
  _statistics->update();
  _distribution->update();
  _rankList->update();
  _empty->setVisible(_rankList->rowCount() == 0);
  placePinnedHeader();
}

void DerivativePage::placePinnedHeader() {
  if (!_rankList) return;
  const int listTop = _rankList->mapTo(_scroll->widget(), QPoint(0, 0)).y();
  _rankList->setHeaderTop(_scroll->verticalScrollBar()->value() - listTop);
}

void DerivativePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePinnedHeader();
}

}  // namespace qorvi::module::main2::market
