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

void ClockCardBody::useFont(LaidOutTexts& kept, const QFont& font) {
  if (kept.lineHeight > 0 && kept.font == font) return;
  kept.font = font;
  kept.lineHeight = QFontMetricsF(font).height();
  kept.texts.clear();
}

const QStaticText& ClockCardBody::laidOut(LaidOutTexts& kept, const QString& text) {
  // A run of days adds a date a day; bounded all the same.
  if (kept.texts.size() >= 128) kept.texts.clear();
  auto it = kept.texts.find(text);
  if (it == kept.texts.end()) {
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), kept.font);
    it = kept.texts.insert(text, laid);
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
  useFont(_dateTexts, dateFont);
  QFont digitFont = font();
  digitFont.setPixelSize(s.digitPixelSize);
  useFont(_digitTexts, digitFont);
  const qreal dateHeight = _dateTexts.lineHeight;
  const qreal digitHeight = s.digitPixelSize * s.digitLineHeight;
  const qreal top = (height() - dateHeight - digitHeight) / 2;
  // Each text centred in its box, as drawText with AlignCenter places it.
  const auto centred = [&painter](const QRectF& box, const QStaticText& text, qreal lineHeight) {
    const qreal y = box.top() + (box.height() - lineHeight) / 2;
    painter.drawStaticText(QPointF(box.left() + (box.width() - text.size().width()) / 2, y), text);
  };

  painter.setFont(dateFont);
  painter.setPen(s.dateFg);
  centred(QRectF(0, top, width(), dateHeight), laidOut(_dateTexts, time.date), dateHeight);

  const QStaticText& colon = laidOut(_digitTexts, QStringLiteral(":"));
  const qreal colonWidth = colon.size().width();
  const qreal rowWidth = 3 * s.digitBox + 2 * colonWidth;
  qreal x = (width() - rowWidth) / 2;
  const qreal y = top + dateHeight;
  painter.setFont(digitFont);
  painter.setPen(s.digitFg);
  const QString* parts[] = {&time.hour, &time.minute, &time.second};
  for (int i = 0; i < 3; ++i) {
    centred(QRectF(x, y, s.digitBox, digitHeight), laidOut(_digitTexts, *parts[i]), _digitTexts.lineHeight);
    x += s.digitBox;
    if (i < 2) {
      centred(QRectF(x, y, colonWidth, digitHeight), colon, _digitTexts.lineHeight);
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
