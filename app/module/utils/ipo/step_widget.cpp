#include "app/module/utils/ipo/step_widget.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_detail_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numeric>

namespace qorvi::module::ipo {

namespace {

using quote::ipo::AvailableItem;
using quote::ipo::OfferingDetails;

const QString kGreyMarketHours = QStringLiteral(" 16:15~18:30");

QString dayText(const QString& text) {
  return core::DateFormatter::mm_dd().format(text.isEmpty() ? std::nullopt : core::parseIso8601(text));
}

QFont sized(QFont f, qreal pixels, int weight = 400) {
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

theme::IpoDetailStyle styleOf(const QWidget* w) { return theme::IpoDetailStyle::build(theme::AppTheme::of(w).color()); }

}  // namespace

StepWidget::StepWidget(std::optional<AvailableItem> item, std::optional<OfferingDetails> details, QWidget* parent)
    : QWidget(parent), _item(std::move(item)), _details(std::move(details)) {
  setObjectName(QStringLiteral("ipo_step_widget"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
  rebuild();
}

void StepWidget::setData(std::optional<AvailableItem> item, std::optional<OfferingDetails> details) {
  if (item == _item && details == _details) return;
  _item = std::move(item);
  _details = std::move(details);
  rebuild();
}

std::array<QString, StepWidget::kSteps> StepWidget::dates(const std::optional<AvailableItem>& item,
                                                          const std::optional<OfferingDetails>& details) {
  std::array<QString, kSteps> out;
  if (item) {
    out[0] = dayText(item->appDate);
    out[1] = core::DateFormatter(QStringLiteral("MM-dd HH:mm")).format(item->appDealine2DateTime());
    out[2] = dayText(item->allotDate);
    out[4] = dayText(item->tradeDate);
  } else if (details) {
    const quote::ipo::NewCalendar& c = details->newCalendar;
    out[0] = dayText(c.subStartDate);
    out[1] = dayText(c.subEndDate);
    out[2] = dayText(c.pubResultDate);
    out[4] = dayText(c.listedDate);
  } else {
    out.fill(QStringLiteral("--"));
  }
  out[3] = out[2] + kGreyMarketHours;
  return out;
}

int StepWidget::status(const std::optional<AvailableItem>& item) {
  if (!item) return 1;
  bool ok = false;
  const int value = item->ipoStatus.trimmed().toInt(&ok);
  return ok ? value : 1;
}

void StepWidget::rebuild() {
  const l10n::L10n t = l10n::L10n::of(this);
  _titles = {t.ipo_detail_to_subscribe(), t.ipo_detail_until_subscribe(), t.ipo_detail_publish_ballot(),
             t.ipo_detail_market_grey(), t.ipo_detail_into_market()};
  const std::array<QString, kSteps> texts = dates(_item, _details);
  const int reachedUpTo = status(_item);
  for (int i = 0; i < kSteps; ++i) {
    // The first step is always reached.
    _steps[std::size_t(i)] = Step{_titles[std::size_t(i)], texts[std::size_t(i)], i == 0 || reachedUpTo >= i + 1};
  }
  updateGeometry();
  update();
}

std::array<QRectF, StepWidget::kSteps> StepWidget::stepRects() const {
  const theme::IpoDetailStyle s = styleOf(this);
  const qreal inner = std::max<qreal>(0, width() - 2 * s.horizontalPadding);
  const int total = std::accumulate(kFlex.begin(), kFlex.end(), 0);
  std::array<QRectF, kSteps> rects;
  qreal x = s.horizontalPadding;
  for (int i = 0; i < kSteps; ++i) {
    const qreal w = inner * kFlex[std::size_t(i)] / total;
    rects[std::size_t(i)] = QRectF(x, 0, w, height());
    x += w;
  }
  return rects;
}

QSize StepWidget::sizeHint() const {
  const theme::IpoDetailStyle s = styleOf(this);
  const qreal title = QFontMetricsF(sized(font(), s.stepTitleSize, 500)).height();
  const qreal date = QFontMetricsF(sized(font(), s.stepDateSize)).height();
  return {360, static_cast<int>(std::ceil(title + s.stepTitleGap + s.stepMarker + s.stepDateGap + date))};
}

QSize StepWidget::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StepWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateGeometry();
}

void StepWidget::paintEvent(QPaintEvent*) {
  const theme::IpoDetailStyle s = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont titleFont = sized(font(), s.stepTitleSize, 500);
  const QFont dateFont = sized(font(), s.stepDateSize);
  const qreal titleHeight = QFontMetricsF(titleFont).height();
  const qreal dateHeight = QFontMetricsF(dateFont).height();
  const qreal trackTop = titleHeight + s.stepTitleGap;
  const qreal trackMid = trackTop + s.stepMarker / 2;
  const qreal dateTop = trackTop + s.stepMarker + s.stepDateGap;
  const std::array<QRectF, kSteps> rects = stepRects();
  for (int i = 0; i < kSteps; ++i) {
    const Step& step = _steps[std::size_t(i)];
    const QRectF r = rects[std::size_t(i)];
    const bool first = i == 0;
    const bool last = i == kSteps - 1;
    const Qt::Alignment align = first ? Qt::AlignLeft : last ? Qt::AlignRight : Qt::AlignHCenter;
    const QColor textColor = step.reached ? s.accent : s.secondaryText;
    const QColor trackColor = step.reached ? s.accent : s.inactive;

    p.setPen(textColor);
    p.setFont(titleFont);
    p.drawText(QRectF(r.left(), 0, r.width(), titleHeight), align | Qt::AlignVCenter, step.title);
    p.setFont(dateFont);
    p.drawText(QRectF(r.left(), dateTop, r.width(), dateHeight), align | Qt::AlignVCenter, step.date);

    const qreal markerLeft = first ? r.left() : last ? r.right() - s.stepMarker : r.center().x() - s.stepMarker / 2;
    const QRectF marker(markerLeft, trackTop, s.stepMarker, s.stepMarker);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor);
    if (!first) p.drawRect(QRectF(r.left(), trackMid - s.stepTrack / 2, marker.left() - s.stepTrackGap - r.left(), s.stepTrack));
    if (!last) {
      const qreal from = marker.right() + s.stepTrackGap;
      p.drawRect(QRectF(from, trackMid - s.stepTrack / 2, r.right() - from, s.stepTrack));
    }
    if (step.reached) {
      p.drawRoundedRect(marker, s.stepMarkerRadius, s.stepMarkerRadius);
    } else {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(trackColor, s.stepMarkerOutline));
      const qreal inset = s.stepMarkerOutline / 2;
      p.drawRoundedRect(marker.adjusted(inset, inset, -inset, -inset), s.stepMarkerRadius - inset,
                        s.stepMarkerRadius - inset);
    }
  }
}

}  // namespace qorvi::module::ipo
