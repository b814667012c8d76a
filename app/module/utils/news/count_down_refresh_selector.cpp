#include "app/module/utils/news/count_down_refresh_selector.h"

#include "app/module/utils/news/news_pictures.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/news_item_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qorvi::module::news {

namespace {

const theme::NewsItemStyle& countDownSizes() {
  static const theme::NewsItemStyle style;
  return style;
}

const QString kTicked = QStringLiteral("assets/icons/select_yes.svg");
const QString kUnticked = QStringLiteral("assets/icons/select_no.svg");

}  // namespace

CountDownRefreshSelector::CountDownRefreshSelector(std::function<void()> onCountDownEnd,
                                                   std::function<void()> onManualRefresh, clock::Clock& clock,
                                                   QWidget* parent)
    : QWidget(parent),
      _onCountDownEnd(std::move(onCountDownEnd)),
      _onManualRefresh(std::move(onManualRefresh)),
      _clock(clock) {
  setCursor(Qt::PointingHandCursor);
  setTimer();
  theme::AppTheme::repaintOnChange(this);
}

CountDownRefreshSelector::~CountDownRefreshSelector() { _timer.stop(); }

void CountDownRefreshSelector::setTimer() {
  _timer.stop();
  _timer = _clock.repeating(std::chrono::seconds(1), [this] { onTick(); });
}

void CountDownRefreshSelector::onTick() {
  --_secondsLeft;
  if (_secondsLeft < 0) {
    _secondsLeft = kPeriod;
    if (_onCountDownEnd) _onCountDownEnd();
  }
  _shownSeconds = _secondsLeft;
  update();
}

void CountDownRefreshSelector::toggleAutomatic() {
  if (_automatic) {
    _timer.stop();
  } else {
    _secondsLeft = kPeriod;
    setTimer();
  }
  _automatic = !_automatic;
  _shownSeconds = _secondsLeft;
  update();
}

void CountDownRefreshSelector::refreshNow() {
  // The count shows from the next rebuild; the ticks keep their phase.
  _secondsLeft = kPeriod;
  if (_onManualRefresh) _onManualRefresh();
}

QString CountDownRefreshSelector::countText() const {
  return QString::number(_shownSeconds) + l10n::L10n::of(this).news_refresh_count();
}

QSize CountDownRefreshSelector::sizeHint() const {
  const theme::NewsItemStyle& st = countDownSizes();
  QFont font = this->font();
  font.setPixelSize(st.countDownPixelSize);
  const qreal row = std::max({qreal(st.countDownCheck), qreal(st.countDownIconSize), QFontMetricsF(font).height()});
  return {st.countDownLeft + st.countDownRight + 200, int(std::ceil(st.countDownTop + row))};
}

QRectF CountDownRefreshSelector::refreshIconRect() const {
  const theme::NewsItemStyle& st = countDownSizes();
  const qreal row = height() - st.countDownTop;
  return {width() - st.countDownRight - qreal(st.countDownIconSize), qreal(st.countDownTop), qreal(st.countDownIconSize),
          row};
}

QRectF CountDownRefreshSelector::checkGroupRect() const {
  const theme::NewsItemStyle& st = countDownSizes();
  QFont font = this->font();
  font.setPixelSize(st.countDownPixelSize);
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(countText());
  const QRectF icon = refreshIconRect();
  const qreal groupWidth = st.countDownCheck + textWidth;
  return {icon.left() - st.countDownGap - groupWidth, icon.top(), groupWidth, icon.height()};
}

void CountDownRefreshSelector::paintEvent(QPaintEvent* /*event*/) {
  const theme::NewsItemStyle st = theme::newsItemStyle(this);
  QPainter painter(this);
  painter.fillRect(rect(), st.pageBg);
  const QRectF group = checkGroupRect();
  const QSize check(st.countDownCheck, st.countDownCheck);
  painter.drawPixmap(QPointF(group.left(), group.center().y() - st.countDownCheck / 2.0),
                     newsPicture(_automatic ? kTicked : kUnticked, check, *this));
  QFont font = this->font();
  font.setPixelSize(st.countDownPixelSize);
  painter.setFont(font);
  painter.setPen(st.primaryFg);
  painter.drawText(group.adjusted(st.countDownCheck, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   countText());
  ui::paintRedirodoroGlyph(painter, refreshIconRect(), ui::redirodoro::refresh, theme::glyph::refresh,
                           st.countDownIconSize, st.secondaryFg);
}

void CountDownRefreshSelector::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (refreshIconRect().contains(at)) {
    refreshNow();
  } else if (checkGroupRect().contains(at)) {
    toggleAutomatic();
  }
}

void CountDownRefreshSelector::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::news
