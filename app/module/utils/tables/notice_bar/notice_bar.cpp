#include "app/module/utils/tables/notice_bar/notice_bar.h"

#include "app/core/cache/global_cache.h"
#include "app/core/utils/text_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "frame/frame_clock.h"
#include "storage/store.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace qorvi::module {

namespace {

using app_core::QORVLog;

const QString kIconPath = QStringLiteral(":/assets/images/icon_notice.svg");

const theme::NoticeBarStyle& barStyle(const QWidget* widget) { return theme::AppTheme::of(widget).styles().noticeBar; }

std::optional<storage::Box> closedIdsBox() {
  const auto store = cache::GlobalCache::openUserStore();
  if (!store.ok()) {
    QORVLog::warning(QStringLiteral("notice bar: the user store did not open: ") + store.error().toString());
    return std::nullopt;
  }
  auto box = (*store)->box(NoticeBar::kBoxName, cache::GlobalCache::kLockWaitMs);
  if (!box.ok()) {
    QORVLog::warning(QStringLiteral("notice bar: the closed notices did not open: ") + box.error().toString());
    return std::nullopt;
  }
  return std::move(box).value();
}

QStringList closedIds(const storage::Box& box) {
  const auto ids = box.get<QStringList>(NoticeBar::kIdsKey);
  if (!ids.ok()) {
    QORVLog::warning(QStringLiteral("notice bar: the closed notices are unreadable: ") + ids.error().toString());
    return {};
  }
  return ids->value_or(QStringList());
}

bool scrollingForm(const providers::MsgModel& notice) {
  if (!notice.extras || !notice.extras->is_object()) return false;
  const auto it = notice.extras->find("showType");
  // Only the text "2": the number 2 is the plain form.
  return it != notice.extras->end() && it->is_string() && it->get<std::string>() == "2";
}

}  // namespace

NoticeBar::NoticeBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NoticeBar"));
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(barStyle(this).height);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

NoticeBar::~NoticeBar() = default;

bool NoticeBar::idIsInLocal(const providers::MsgModel& notice) {
  const std::optional<storage::Box> box = closedIdsBox();
  return box && closedIds(*box).contains(notice.id);
}

void NoticeBar::saveNoticeIdToLocal(const providers::MsgModel& notice) {
  std::optional<storage::Box> box = closedIdsBox();
  if (!box) return;
  QStringList ids = closedIds(*box);
  if (ids.contains(notice.id)) return;
  ids.append(notice.id);
  const storage::Status written = box->put(kIdsKey, storage::Value::fromStringList(ids));
  if (!written.ok()) {
    QORVLog::warning(QStringLiteral("notice bar: the closed notice was not kept: ") + written.error().toString());
  }
}

void NoticeBar::setConfig(std::optional<Config> config) {
  _config = std::move(config);
  _form = Form::none;
  if (_config && _config->visible && !idIsInLocal(_config->notice)) {
    _form = scrollingForm(_config->notice) ? Form::scrolling : Form::plain;
  }
  setAccessibleName(_form == Form::none ? QString() : _config->title);
  setCursor(Qt::ArrowCursor);
  followMarquee();
  updateGeometry();
  update();
}

QFont NoticeBar::textFont() const {
  QFont f = font();
  f.setPixelSize(barStyle(this).textPixelSize);
  return f;
}

QString NoticeBar::linkText() const { return QStringLiteral("  ") + l10n::L10n::of(this).main_message_look_detail(); }

QString NoticeBar::scrollingLine() const {
  if (!_config) return {};
  const providers::MsgModel& n = _config->notice;
  QString line = QStringLiteral("【") + n.title.value_or(QString()) + QStringLiteral("】 ") + n.content.value_or(QString());
  line.remove(QLatin1Char('\r'));
  line.remove(QLatin1Char('\n'));
  line.remove(QChar::LineSeparator);
  line.remove(QChar::ParagraphSeparator);
  return line;
}

qreal NoticeBar::lineWidth() const { return core::TextUtils::cachedPaintWidth(scrollingLine(), textFont()); }

QRect NoticeBar::contentRect() const {
  const theme::NoticeBarStyle& s = barStyle(this);
  switch (_form) {
    case Form::none:
      return {};
    case Form::scrolling: {
      // The band takes the width it is given, at most the screen's.
      const int screenWidth = screen() ? screen()->geometry().width() : width();
      return {0, 0, std::min(width(), screenWidth), height()};
    }
    case Form::plain: {
      const QFontMetricsF metrics(textFont());
      const qreal link = metrics.horizontalAdvance(linkText());
      const qreal room = std::max<qreal>(0, width() - link - s.closeBox);
      const qreal title = std::min(metrics.horizontalAdvance(_config->title), room);
      return {0, 0, static_cast<int>(std::ceil(title + link)) + s.closeBox, height()};
    }
  }
  return {};
}

QRect NoticeBar::closeBox() const {
  const theme::NoticeBarStyle& s = barStyle(this);
  const QRect content = contentRect();
  if (content.isEmpty()) return {};
  const int top = (height() - s.closeBox) / 2;
  if (_form == Form::scrolling) return {content.right() + 1 - s.bandTrailing, top, s.closeBox, s.closeBox};
  return {content.right() + 1 - s.closeBox, top, s.closeBox, s.closeBox};
}

QRect NoticeBar::lineRect() const {
  const theme::NoticeBarStyle& s = barStyle(this);
  const QRect band = contentRect();
  const int left = s.bandLeading + s.iconSize + s.iconGap;
  const int space = band.width() - (left + s.bandTrailing);
  return {left, 0, std::max(0, space), height()};
}

bool NoticeBar::isMarquee() const {
  if (_form != Form::scrolling) return false;
  const int space = lineRect().width();
  const qreal line = lineWidth();
  return space > 0 && line > 0 && line > space;
}

qreal NoticeBar::marqueeOffset() const {
  if (!_ticker || !isMarquee()) return 0;
  // One pass is the line and a gap of one bar width, then it starts again.
  const qreal period = lineWidth() + contentRect().width();
  const qreal travelled = static_cast<qreal>(_ticker->elapsed().count()) * barStyle(this).scrollSpeed / 1000.0;
  return std::fmod(travelled, period);
}

void NoticeBar::followMarquee() {
  if (isMarquee() && isVisible()) {
    if (!_ticker) {
      _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds) {
        update(lineRect());
      });
    }
    if (!_ticker->isActive()) _ticker->start();
  } else {
    _ticker.reset();
  }
}

QSize NoticeBar::sizeHint() const { return {contentRect().width(), barStyle(this).height}; }

QSize NoticeBar::minimumSizeHint() const { return {0, barStyle(this).height}; }

void NoticeBar::paintEvent(QPaintEvent*) {
  if (_form == Form::none) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(textFont());
  if (_form == Form::plain) {
    paintPlain(p);
  } else {
    paintScrolling(p);
  }
  paintClose(p);
}

void NoticeBar::paintPlain(QPainter& p) {
  const theme::NoticeBarStyle& s = barStyle(this);
  const QFontMetricsF metrics(textFont());
  const QRect close = closeBox();
  const qreal link = metrics.horizontalAdvance(linkText());
  const qreal titleRoom = std::max<qreal>(0, close.left() - link);
  const QString title = metrics.elidedText(_config->title, Qt::ElideRight, titleRoom);
  p.setPen(s.titleFg);
  p.drawText(QRectF(0, 0, titleRoom, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
  p.setPen(s.linkFg);
  const qreal titleWidth = std::min(metrics.horizontalAdvance(title), titleRoom);
  p.drawText(QRectF(titleWidth, 0, link, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, linkText());
}

void NoticeBar::paintScrolling(QPainter& p) {
  const theme::NoticeBarStyle& s = barStyle(this);
  const QRect band = contentRect();
  QPainterPath shape;
  shape.addRoundedRect(QRectF(band), s.bandRadius, s.bandRadius);
  p.fillPath(shape, s.bandBg);
  const QRectF icon(s.bandLeading, (height() - s.iconSize) / 2.0, s.iconSize, s.iconSize);
  theme::paintTintedSvg(p, icon, kIconPath, QColor());

  const QRect area = lineRect();
  if (area.isEmpty()) return;
  p.save();
  p.setClipRect(area);
  p.setPen(s.bandFg);
  const QString line = scrollingLine();
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  if (isMarquee()) {
    const qreal width = lineWidth();
    const qreal x = area.left() - marqueeOffset();
    p.drawText(QRectF(x, 0, width + 1, height()), flags, line);
    p.drawText(QRectF(x + width + band.width(), 0, width + 1, height()), flags, line);
  } else {
    p.drawText(QRectF(area), flags, line);
  }
  p.restore();
}

void NoticeBar::paintClose(QPainter& p) {
  const theme::NoticeBarStyle& s = barStyle(this);
  ui::paintRedirodoroGlyph(p, QRectF(closeBox()), ui::redirodoro::close, s.closeGlyphSize, s.closeFg);
}

void NoticeBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followMarquee();
}

void NoticeBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followMarquee();
}

void NoticeBar::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _ticker.reset();
}

void NoticeBar::mousePressEvent(QMouseEvent* event) {
  // Outside the notice the press belongs to the title bar under it.
  _pressed = event->button() == Qt::LeftButton && contentRect().contains(event->position().toPoint());
  event->setAccepted(_pressed);
}

void NoticeBar::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!std::exchange(_pressed, false) || !_config || !contentRect().contains(at)) {
    event->ignore();
    return;
  }
  if (closeBox().contains(at)) {
    const providers::MsgModel notice = _config->notice;
    const std::function<void()> onClose = _config->onClose;
    if (onClose) onClose();
    saveNoticeIdToLocal(notice);
    setConfig(std::nullopt);
    return;
  }
  if (const std::function<void()> onTap = _config->onTap) onTap();
}

void NoticeBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // Taken on the notice: it must not reach the title bar (maximise).
  event->setAccepted(contentRect().contains(event->position().toPoint()));
}

void NoticeBar::mouseMoveEvent(QMouseEvent* event) {
  const bool over = contentRect().contains(event->position().toPoint());
  setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
  event->setAccepted(over);
}

}  // namespace qorvi::module
