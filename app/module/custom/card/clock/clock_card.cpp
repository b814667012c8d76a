#include "app/module/custom/card/clock/clock_card.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/card/clock/clock_time_area_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::custom {

ClockCardBody::ClockCardBody(ClockCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("ClockCardBody"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] { update(); });
}

const QStaticText& ClockCardBody::laidOut(const QString& text, const QFont& font) {
  // The numbers of a day, a date and a colon in two fonts; a font change
  // (theme, zoom) or a run of days only grows it to the bound, then afresh.
  if (_texts.size() >= kKeptTexts) _texts.clear();
  const QString key = font.key() + QLatin1Char('\n') + text;
  auto it = _texts.find(key);
  if (it == _texts.end()) {
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    it = _texts.insert(key, laid);
  }
  return *it;
}

void ClockCardBody::paintEvent(QPaintEvent*) {
  ++_paints;
  const theme::ClockCardStyle& s = theme::AppTheme::of(this).styles().clockCard;
  QPainter painter(this);
  painter.fillRect(rect(), s.background);
  if (!_viewModel) return;
  const core::DateFormatResult& time = _viewModel->shownTime();

  QFont dateFont = font();
  dateFont.setPixelSize(s.datePixelSize);
  dateFont.setWeight(QFont::Weight(s.dateWeight));
  QFont digitFont = font();
  digitFont.setPixelSize(s.digitPixelSize);
  const QFontMetricsF dateMetrics(dateFont);
  const qreal dateHeight = dateMetrics.height();
  const qreal digitHeight = s.digitPixelSize * s.digitLineHeight;
  const qreal top = (height() - dateHeight - digitHeight) / 2;
  // Each text centred in its box, as drawText with AlignCenter places it.
  const auto centred = [&painter](const QRectF& box, const QStaticText& text, const QFontMetricsF& metrics) {
    const QSizeF size = text.size();
    const qreal y = box.top() + (box.height() - metrics.height()) / 2;
    painter.drawStaticText(QPointF(box.left() + (box.width() - size.width()) / 2, y), text);
  };

  painter.setFont(dateFont);
  painter.setPen(s.dateFg);
  centred(QRectF(0, top, width(), dateHeight), laidOut(time.date, dateFont), dateMetrics);

  const QFontMetricsF digitMetrics(digitFont);
  const QStaticText& colon = laidOut(QStringLiteral(":"), digitFont);
  const qreal colonWidth = colon.size().width();
  const qreal rowWidth = 3 * s.digitBox + 2 * colonWidth;
  qreal x = (width() - rowWidth) / 2;
  const qreal y = top + dateHeight;
  painter.setFont(digitFont);
  painter.setPen(s.digitFg);
  const QString* parts[] = {&time.hour, &time.minute, &time.second};
  for (int i = 0; i < 3; ++i) {
    centred(QRectF(x, y, s.digitBox, digitHeight), laidOut(*parts[i], digitFont), digitMetrics);
    x += s.digitBox;
    if (i < 2) {
      centred(QRectF(x, y, colonWidth, digitHeight), colon, digitMetrics);
      x += colonWidth;
    }
  }
}

ClockCard::ClockCard(const ccview::CCCardConfig& config, std::shared_ptr<ClockCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

QWidget* ClockCard::buildTitleBar(QWidget* parent) {
  CCCardTitleBar::Options options;
  options.showRefresh = false;
  ClockCardViewModel* vm = &viewModel();
  options.titleBuilder = [vm](QWidget* bar) { return new ClockTimeAreaWidget(*vm, bar); };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* ClockCard::buildContent(QWidget* parent) { return new ClockCardBody(viewModel(), parent); }

}  // namespace qorvi::module::custom
