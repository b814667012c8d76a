#include "hot_keys/hardware_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <vector>

namespace qorvi::hot_keys {

namespace {

quint64 slotOf(const QKeyEvent& event, LogicalKey key) {
  // Scan codes and logical keys never share a slot.
  return event.nativeScanCode() != 0 ? (quint64(1) << 32) | event.nativeScanCode() : quint64(key);
}

}  // namespace

HardwareKeyboard& HardwareKeyboard::instance() {
  // Owned by the application object, so it goes with it.
  static QPointer<HardwareKeyboard> keyboard;
  if (!keyboard) {
    keyboard = new HardwareKeyboard;
  }
  return *keyboard;
}

HardwareKeyboard::HardwareKeyboard() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    setParent(app);
  }
}

QSet<LogicalKey> HardwareKeyboard::logicalKeysPressed() const {
  QSet<LogicalKey> keys;
  for (LogicalKey k : _held) {
    keys.insert(k);
  }
  return keys;
}

bool HardwareKeyboard::isLogicalKeyPressed(LogicalKey key) const {
  for (LogicalKey k : _held) {
    if (k == key) {
      return true;
    }
  }
  return false;
}

int HardwareKeyboard::addHandler(Handler handler) {
  const int id = _nextId++;
  _handlers.emplace(id, std::move(handler));
  return id;
}

void HardwareKeyboard::removeHandler(int id) { _handlers.erase(id); }

void HardwareKeyboard::handleKeyEvent(const QKeyEvent& event) {
  RawKeyEvent raw;
  raw.logicalKey = logicalKeyOf(event);
  raw.modifiers = event.modifiers();
  if (event.type() == QEvent::KeyRelease) {
    // Auto-repeat releases (where the server sends them) are not real ones.
    if (event.isAutoRepeat()) {
      return;
    }
    raw.kind = RawKeyEvent::Kind::up;
    _held.remove(slotOf(event, raw.logicalKey));
  } else {
    raw.kind = event.isAutoRepeat() ? RawKeyEvent::Kind::repeat : RawKeyEvent::Kind::down;
    if (raw.logicalKey != kNoLogicalKey) {
      _held.insert(slotOf(event, raw.logicalKey), raw.logicalKey);
    }
  }
  if (_handlers.empty()) {
    return;
  }
  // A handler may add or remove handlers.
  std::vector<int> ids;
  ids.reserve(_handlers.size());
  for (const auto& [id, _] : _handlers) {
    ids.push_back(id);
  }
  for (int id : ids) {
    auto it = _handlers.find(id);
    if (it != _handlers.end()) {
      Handler h = it->second;
      h(raw);
    }
  }
}

void HardwareKeyboard::clearState() { _held.clear(); }

bool HardwareKeyboard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A key event reaches its window first and then travels on to widgets;
      // taking it at the window sees each event once.
      if (watched->isWindowType()) {
        handleKeyEvent(*static_cast<QKeyEvent*>(event));
      }
      break;
    case QEvent::ApplicationStateChange:
      // Keys released while another application has the keyboard are never
      // seen here.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
        clearState();
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace qorvi::hot_keys
