#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "state/change_notifier.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

QFont dashboardFont(const QWidget* context, int pixelSize) {
  QFont f = context ? context->font() : QFont();
  f.setPixelSize(pixelSize);
  return f;
}

qreal dashboardRowHeight(const QWidget* context) {
  const theme::FundFlowChartStyle& st = theme::FundStyles::of(context).flowChart;
  return std::ceil(QFontMetricsF(dashboardFont(context, st.dashboardRowPixelSize)).height()) + 2 * st.dashboardRowPadding;
}

qreal dashboardTimeHeight(const QWidget* context) {
  const theme::FundFlowChartStyle& st = theme::FundStyles::of(context).flowChart;
  return std::ceil(QFontMetricsF(dashboardFont(context, st.dashboardTimePixelSize)).height());
}

}  // namespace

QString _Row::amountText(std::optional<double> amount, const QWidget* context) {
  static const core::AmountFormatter formatter(
      core::AmountFormatter::Options{.floatDigits = 2, .keepTailZero = true, .withSymbol = true});
  return formatter.format(amount, context);
}

QColor _Row::amountColor(const QWidget* context) const {
  return quotes::QuoteUtils::tintValueBySign(amount, theme::AppTheme::of(context));
}

void _Row::paint(QPainter& p, const QRectF& box, const QWidget* context) const {
  const theme::FundFlowChartStyle& st = theme::FundStyles::of(context).flowChart;
  const QRectF inner = box.adjusted(0, st.dashboardRowPadding, 0, -st.dashboardRowPadding);
  p.setFont(dashboardFont(context, st.dashboardRowPixelSize));
  p.setPen(st.dashboardLabelFg);
  p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, label);
  p.setPen(amountColor(context));
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, amountText(amount, context));
}

FundFlowDashboard::FundFlowDashboard(quote::CapitalFlowModel model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It fills its whole box: the chart repainting under it need not repaint it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
  resize(sizeHint());
}

void FundFlowDashboard::setModel(quote::CapitalFlowModel model) {
  if (model == _model) return;
  _model = std::move(model);
  update();
}

QString FundFlowDashboard::timeText() const {
  if (!_model.date) return QStringLiteral("--");
  const QDateTime at = QDateTime::fromString(*_model.date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("--");
}

std::vector<_Row> FundFlowDashboard::rows() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return {{texts.quotes_assetDetail_handicap_fundFlow_total(), _model.totalFunds},
          {texts.quotes_assetDetail_handicap_fundFlow_extraLargeBill(), _model.capitalLargeFunds},
          {texts.quotes_assetDetail_handicap_fundFlow_large(), _model.capitalBigFunds},
          {texts.quotes_assetDetail_handicap_fundFlow_mid(), _model.capitalMidFunds},
          {texts.quotes_assetDetail_handicap_fundFlow_small(), _model.capitalSmallFunds}};
}

QSize FundFlowDashboard::sizeHint() const {
  const theme::FundFlowChartStyle& st = theme::FundStyles::of(this).flowChart;
  const qreal h = 2 * st.dashboardInset + dashboardTimeHeight(this) + 5 * dashboardRowHeight(this);
  return {static_cast<int>(st.dashboardWidth), static_cast<int>(std::ceil(h))};
}

void FundFlowDashboard::paintEvent(QPaintEvent*) {
  const theme::FundFlowChartStyle& st = theme::FundStyles::of(this).flowChart;
  QPainter p(this);
  p.fillRect(rect(), st.dashboardBg);
  p.setPen(QPen(st.dashboardBorderColor, st.dashboardBorder));
  const qreal half = st.dashboardBorder / 2;
  p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  const QRectF inner = QRectF(rect()).adjusted(st.dashboardInset, st.dashboardInset, -st.dashboardInset,
                                               -st.dashboardInset);
  p.setFont(dashboardFont(this, st.dashboardTimePixelSize));
  p.setPen(st.dashboardTimeFg);
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), dashboardTimeHeight(this)), Qt::AlignLeft | Qt::AlignVCenter,
             timeText());
  qreal top = inner.top() + dashboardTimeHeight(this);
  const qreal h = dashboardRowHeight(this);
  for (const _Row& row : rows()) {
    row.paint(p, QRectF(inner.left(), top, inner.width(), h), this);
    top += h;
  }
}

}  // namespace qorvi::module::handicap
