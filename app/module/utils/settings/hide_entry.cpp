#include "app/module/utils/settings/hide_entry.h"

#include "app/config/settings.h"
#include "app_core/log/qorv_log.h"
#include "clock/clock.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::module {

std::vector<HideEntry::Input> HideEntry::parseCode(const QString& code) {
  std::vector<Input> inputs;
  for (QChar c : code) {
    if (c == u't') inputs.push_back(Input::tap);
    if (c == u'l') inputs.push_back(Input::longPress);
  }
  return inputs;
}

HideEntry::HideEntry(std::vector<Input> code, QWidget* child, std::function<void()> action, QWidget* parent)
    : HideEntry(std::move(code), child, std::move(action), clock::defaultClock(), [] { return !config::Settings::isProd(); },
                parent) {}

HideEntry::HideEntry(std::vector<Input> code, QWidget* child, std::function<void()> action, clock::Clock& clock,
                     std::function<bool()> enabled, QWidget* parent)
    : QWidget(parent), _code(std::move(code)), _action(std::move(action)), _clock(clock), _enabled(std::move(enabled)) {
  setObjectName(QStringLiteral("HideEntry"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (child) {
    layout->addWidget(child);
    child->installEventFilter(this);
  }
  installEventFilter(this);
}

bool HideEntry::eventFilter(QObject* watched, QEvent* event) {
  // A press soon after a tap arrives as a double click: it is a press all the same.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    _pressedAt = _clock.monotonicMs();
  } else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && _pressedAt >= 0) {
    const qint64 held = _clock.monotonicMs() - _pressedAt;
    _pressedAt = -1;
    input(held >= kLongPressMs ? Input::longPress : Input::tap);
  }
  return QWidget::eventFilter(watched, event);
}

void HideEntry::reset() {
  _position = 0;
  _timer.stop();
}

void HideEntry::input(Input input) {
  if (!_enabled || !_enabled() || _code.empty()) return;
  if (_position == 0) {
    app_core::QORVLog::debug(QStringLiteral("start"));
    if (input != _code.front()) return;
  } else if (input != _code[_position]) {
    app_core::QORVLog::debug(QStringLiteral("fail"));
    reset();
    return;
  } else if (_position + 1 == _code.size()) {
    app_core::QORVLog::debug(QStringLiteral("end"));
    reset();
    if (_action) _action();
    return;
  } else {
    app_core::QORVLog::debug(QStringLiteral("go on"));
  }
  ++_position;
  _timer = _clock.singleShot(std::chrono::milliseconds(kTimeoutMs), [this] { reset(); });
}

}  // namespace qorvi::module
