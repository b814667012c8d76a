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
  const QFontMetricsF digitMetrics(digitFont);
  const qreal dateHeight = dateMetrics.height();
  const qreal digitHeight = s.digitPixelSize * s.digitLineHeight;
  const qreal top = (height() - dateHeight - digitHeight) / 2;

  painter.setFont(dateFont);
  painter.setPen(s.dateFg);
  painter.drawText(QRectF(0, top, width(), dateHeight), Qt::AlignCenter, time.date);

  const QString colon = QStringLiteral(":");
  const qreal colonWidth = digitMetrics.horizontalAdvance(colon);
  const qreal rowWidth = 3 * s.digitBox + 2 * colonWidth;
  qreal x = (width() - rowWidth) / 2;
  const qreal y = top + dateHeight;
  painter.setFont(digitFont);
  painter.setPen(s.digitFg);
  const QString parts[] = {time.hour, time.minute, time.second};
  for (int i = 0; i < 3; ++i) {
    painter.drawText(QRectF(x, y, s.digitBox, digitHeight), Qt::AlignCenter, parts[i]);
    x += s.digitBox;
    if (i < 2) {
      painter.drawText(QRectF(x, y, colonWidth, digitHeight), Qt::AlignCenter, colon);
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
