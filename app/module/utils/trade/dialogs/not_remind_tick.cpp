#include "app/module/utils/trade/dialogs/not_remind_tick.h"

#include "app/core/storage/app_storage.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace qorvi::module::trade {

using app_core::QORVLog;

namespace {

std::shared_ptr<storage::Preferences> notRemindPreferences() {
  auto opened = core::AppStorage::instance().preferences();
  return opened && *opened ? *opened : nullptr;
}

}  // namespace

bool readNotRemind(const QString& key) {
  const auto prefs = notRemindPreferences();
  if (!prefs) {
    QORVLog::debug(QStringLiteral("获取缓存失败"));
    return false;
  }
  return prefs->getString(key) == QStringLiteral("1");
}

void writeNotRemind(const QString& key, bool notRemind) {
  const auto prefs = notRemindPreferences();
  if (!prefs) {
    QORVLog::debug(QStringLiteral("更新缓存失败"));
    return;
  }
  const storage::Status written = notRemind ? prefs->setString(key, QStringLiteral("1")) : prefs->remove(key);
  if (!written) QORVLog::debug(QStringLiteral("更新缓存失败"));
}

NotRemindTick::NotRemindTick(Look look, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), _look(std::move(look)), _onClick(std::move(onClick)) {
  setCursor(Qt::PointingHandCursor);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(int(_look.box), 0, 0, 0);
  line->setSpacing(0);
  _text = new QLabel(l10n::L10n::of(this).tradePage_market_order_tips_never(), this);
  _text->setContentsMargins(int(_look.gap), 0, 0, 0);
  QFont f = _text->font();
  f.setPixelSize(_look.pixelSize);
  _text->setFont(f);
  QPalette pal = _text->palette();
  pal.setColor(QPalette::WindowText, _look.textColor);
  _text->setPalette(pal);
  line->addWidget(_text);
  line->addStretch(1);
  setFixedHeight(int(_look.box));
}

void NotRemindTick::setOn(bool on) {
  _on = on;
  update();
}

void NotRemindTick::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer svg(_on ? QStringLiteral(":/assets/icons/select_yes.svg") : QStringLiteral(":/assets/icons/select_no.svg"));
  const QSizeF size = svg.defaultSize().isEmpty()
                          ? QSizeF(_look.icon, _look.icon)
                          : QSizeF(_look.icon, _look.icon * svg.defaultSize().height() / std::max(1, svg.defaultSize().width()));
  const QRectF box = boxRect();
  svg.render(&p, QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

void NotRemindTick::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NotRemindTick::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onClick) _onClick();
}

}  // namespace qorvi::module::trade
