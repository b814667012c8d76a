#include "app/module/ipo/pages/ipo_offering/ipo_confirm_detail_list.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_confirm_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

const QString kDetailNone = QStringLiteral("--");

theme::IpoConfirmStyle detailStyleOf(const QWidget* w) {
  const theme::AppTheme& t = theme::AppTheme::of(w);
  return theme::IpoConfirmStyle::build(t.color(), t.styles());
}

QString detailHkd(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return kDetailNone;
  return core::formatNum(value, {.fractionDigits = 2}) + QStringLiteral(" HKD");
}

QString detailHkd(const Decimal& value) { return core::formatNum(value, {.fractionDigits = 2}) + QStringLiteral(" HKD"); }

qreal detailRowHeight(const theme::IpoConfirmStyle& s, IpoConfirmDetailList::RowKind kind) {
  return kind == IpoConfirmDetailList::RowKind::hint ? s.hintHeight : s.rowHeight;
}

}  // namespace

IpoConfirmDetailList::IpoConfirmDetailList(IpoOfferingInfo info, QWidget* parent)
    : QWidget(parent), _info(std::move(info)) {
  setObjectName(QStringLiteral("ipoConfirmDetail"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

QString IpoConfirmDetailList::heading() const { return l10n::L10n::of(this).marketTab_subscribe_detail(); }

std::vector<IpoConfirmDetailList::Row> IpoConfirmDetailList::rows() const {
  const l10n::L10n t = l10n::L10n::of(this);
  std::vector<Row> out;
  out.push_back({t.marketTab_subscribe_way(),
                 _info.applicationType == u"2" ? t.marketTab_subscribe_cash() : t.marketTab_subscribe_financing()});
  const QString name = _info.stockName ? app_core::toSBC(*_info.stockName) : kDetailNone;
  out.push_back({t.marketTab_new_stock_name(),
                 name + QStringLiteral("  ") + _info.stockCode.value_or(kDetailNone) + QStringLiteral(".HK")});
  const QString hands = _info.shareHands ? QString::number(*_info.shareHands) : kDetailNone;
  const QString shares = core::formatNum(_info.applyQuantity ? std::optional<double>(double(*_info.applyQuantity))
                                                             : std::nullopt);
  out.push_back({t.marketTab_subscription_shares(), hands + t.marketTab_hand() + QStringLiteral(" (") + shares +
                                                        t.marketTab_shares() + QStringLiteral(")")});
  out.push_back({t.marketTab_subscription_amount(), detailHkd(_info.amount)});
  out.push_back({t.marketTab_capital(), detailHkd(_info.principal), RowKind::band});
  if (isMargin()) {
    out.push_back({t.marketTab_financing_amount(), detailHkd(_info.financeAmount), RowKind::band});
    out.push_back({t.marketTab_financing_interest(), _info.interest ? detailHkd(*_info.interest) : kDetailNone});
    out.push_back({QString(), t.marketTab_warm_prompt4(), RowKind::hint});
  }
  out.push_back({t.marketTab_subscription_fee(), detailHkd(_info.applicationFee)});
  return out;
}

namespace {

struct ConfirmPlacedRow {
  IpoConfirmDetailList::Row row;
  qreal top = 0;
  qreal height = 0;
};

// The rows below the heading, top to bottom; the band's rows keep a gap
// between them.
std::vector<ConfirmPlacedRow> placeConfirmRows(const std::vector<IpoConfirmDetailList::Row>& rows, const theme::IpoConfirmStyle& s) {
  std::vector<ConfirmPlacedRow> out;
  qreal y = s.headingHeight;
  bool inBand = false;
  for (const IpoConfirmDetailList::Row& row : rows) {
    const bool band = row.kind == IpoConfirmDetailList::RowKind::band;
    if (band && inBand) y += s.bandGap;
    inBand = band;
    const qreal h = detailRowHeight(s, row.kind);
    out.push_back({row, y, h});
    y += h;
  }
  return out;
}

}  // namespace

QSize IpoConfirmDetailList::sizeHint() const {
  const theme::IpoConfirmStyle s;
  const std::vector<ConfirmPlacedRow> placed = placeConfirmRows(rows(), s);
  const qreal h = placed.empty() ? s.headingHeight : placed.back().top + placed.back().height;
  return {320, static_cast<int>(std::ceil(h))};
}

void IpoConfirmDetailList::paintEvent(QPaintEvent*) {
  const theme::IpoConfirmStyle s = detailStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), s.background);
  const qreal inner = width() - 2 * s.sidePadding;
  const qreal labelWidth = inner * s.labelShare;
  const qreal valueLeft = s.sidePadding + labelWidth;
  const qreal valueWidth = inner - labelWidth;

  QFont f = font();
  f.setPixelSize(int(std::lround(s.headingSize)));
  f.setWeight(static_cast<QFont::Weight>(s.headingWeight));
  p.setFont(f);
  p.setPen(s.heading);
  p.drawText(QRectF(s.sidePadding, 0, inner, s.headingHeight), Qt::AlignLeft | Qt::AlignVCenter, heading());

  const std::vector<ConfirmPlacedRow> placed = placeConfirmRows(rows(), s);
  // The band's rows sit on one shaded block.
  qreal bandTop = -1;
  qreal bandBottom = -1;
  for (const ConfirmPlacedRow& r : placed) {
    if (r.row.kind != RowKind::band) continue;
    if (bandTop < 0) bandTop = r.top;
    bandBottom = r.top + r.height;
  }
  if (bandTop >= 0) p.fillRect(QRectF(s.sidePadding, bandTop, inner, bandBottom - bandTop), s.band);

  for (const ConfirmPlacedRow& r : placed) {
    const QRectF valueBox(valueLeft, r.top, valueWidth, r.height);
    if (r.row.kind == RowKind::hint) {
      QFont hf = font();
      hf.setPixelSize(int(std::lround(s.hintSize)));
      p.setFont(hf);
      p.setPen(s.hint);
      p.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetricsF(hf).elidedText(r.row.value, Qt::ElideRight, valueWidth));
      continue;
    }
    const qreal indent = r.row.kind == RowKind::band ? s.bandIndent : 0;
    QFont lf = font();
    lf.setPixelSize(int(std::lround(s.labelSize)));
    p.setFont(lf);
    p.setPen(s.label);
    p.drawText(QRectF(s.sidePadding + indent, r.top, labelWidth - indent, r.height), Qt::AlignLeft | Qt::AlignVCenter,
               r.row.label);
    QFont vf = font();
    vf.setPixelSize(int(std::lround(s.valueSize)));
    p.setFont(vf);
    p.setPen(s.value);
    p.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(vf).elidedText(r.row.value, Qt::ElideRight, valueWidth));
  }
}

void IpoConfirmDetailList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::ipo
