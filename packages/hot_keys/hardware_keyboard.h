// The engine's raw key-event stream and the keys held down at the moment,
// taken from every key event that reaches one of the engine's windows.
#pragma once

#include "hot_keys/logical_key.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <map>

class QKeyEvent;

namespace qorvi::hot_keys {

struct RawKeyEvent {
  enum class Kind : quint8 { down, repeat, up };
  Kind kind = Kind::down;
  LogicalKey logicalKey = kNoLogicalKey;
  Qt::KeyboardModifiers modifiers;

  [[nodiscard]] bool isKeyDown() const { return kind != Kind::up; }
};

class HardwareKeyboard final : public QObject {
  Q_OBJECT

public:
  using Handler = std::function<void(const RawKeyEvent&)>;

  // The engine's keyboard; watches the application's key events from its
  // first use on.
  [[nodiscard]] static HardwareKeyboard& instance();

  // The logical keys held down now (as far as this engine's windows saw).
  [[nodiscard]] QSet<LogicalKey> logicalKeysPressed() const;
  [[nodiscard]] bool isLogicalKeyPressed(LogicalKey key) const;

  // Handlers run in the order added; the returned id removes one.
  int addHandler(Handler handler);
  void removeHandler(int id);

  // One key event as a window received it: updates the held keys, then tells
  // the handlers.
  void handleKeyEvent(const QKeyEvent& event);
  // Forgets every held key (the application lost the keyboard).
  void clearState();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  HardwareKeyboard();
  // Held keys by the key's native scan code (a release may come with other
  // modifiers than its press, so its symbol can differ), or by the logical
  // key when the event has no scan code.
  QHash<quint64, LogicalKey> _held;
  std::map<int, Handler> _handlers;
  int _nextId = 1;
};

}  // namespace qorvi::hot_keys
