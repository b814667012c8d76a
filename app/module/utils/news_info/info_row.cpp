#include "app/module/utils/news_info/info_row.h"

#include "app_theme/app_theme.h"
#include "clock/clock.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::news_info {

namespace {

int gRelativeTimes = 0;

}  // namespace

QString relativeTime(qint64 pubTimeMs, const QDateTime& now) {
  const QDateTime pub = QDateTime::fromMSecsSinceEpoch(pubTimeMs).toLocalTime();
  const qint64 seconds = pub.secsTo(now);
  if (seconds < 30) return QStringLiteral("刚刚");
  if (seconds < 3600) return QStringLiteral("%1分钟前").arg(std::max<qint64>(1, seconds / 60));
  const qint64 days = pub.date().daysTo(now.date());
  if (days <= 0) return QStringLiteral("%1小时前").arg(std::max<qint64>(1, seconds / 3600));
  if (days == 1) return QStringLiteral("昨天");
  if (days <= 3) return QStringLiteral("%1天前").arg(days);
  if (pub.date().year() == now.date().year()) return pub.toString(QStringLiteral("MM-dd"));
  return pub.toString(QStringLiteral("yyyy-MM-dd"));
}

InfoRow::InfoRow(int index, Content content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _index(index), _content(std::move(content)), _onTap(std::move(onTap)) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  (void)theme::AppTheme::repaintOnChange(this);
}

int InfoRow::relativeTimeCount() { return gRelativeTimes; }

void InfoRow::noteRelativeTime() { ++gRelativeTimes; }

QStringList InfoRow::trailingTexts() const {
  QStringList out = _content.trailing;
  if (_content.relativeTo) {
    const qint64 nowMs = clock::defaultClock().msSinceEpoch();
    const qint64 minute = nowMs / 60000;
    if (minute != _relativeMinute) {
      _relative = relativeTime(*_content.relativeTo, QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime());
      _relativeMinute = minute;
      ++gRelativeTimes;
    }
    out.prepend(_relative);
  }
  return out;
}

void InfoRow::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), _hovered ? c.hoverBackground : (_index % 2 == 0 ? c.contentBackground : c.background));
  QFont f = font();
  f.setPixelSize(12);
  p.setFont(f);
  const QFontMetrics m(f);
  const int titleWidth = std::max(0, width() - kTitleReserve);
  if (_titleFor != titleWidth) {
    _title.setText(m.elidedText(_content.title, Qt::ElideRight, titleWidth - kGap));
    _title.setTextFormat(Qt::PlainText);
    _title.prepare(QTransform(), f);
    _titleFor = titleWidth;
  }
  const QStringList trailing = trailingTexts();
  if (trailing != _trailingShown) {
    _trailing.clear();
    for (const QString& text : trailing) {
      QStaticText laid(text);
      laid.setTextFormat(Qt::PlainText);
      laid.prepare(QTransform(), f);
      _trailing.push_back(std::move(laid));
    }
    _trailingShown = trailing;
  }
  const qreal baseline = (height() - m.height()) / 2.0;
  p.setPen(c.primaryText);
  p.drawStaticText(QPointF(kGap, baseline), _title);
  p.setPen(c.tertiaryText);
  qreal right = width() - kGap;
  for (auto it = _trailing.rbegin(); it != _trailing.rend(); ++it) {
    const qreal w = it->size().width();
    p.drawStaticText(QPointF(right - w, baseline), *it);
    right -= w + kGap;
  }
}

void InfoRow::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void InfoRow::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void InfoRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

}  // namespace qorvi::module::news_info
