#include "hot_keys/hot_key_recorder.h"

#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_keys_manager.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace qorvi::hot_keys {

HotKeyRecorder::HotKeyRecorder(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child != nullptr) {
    layout->addWidget(_child);
  }
}

std::optional<std::pair<KeyCode, KeyModifiers>> HotKeyRecorder::combinationOf(const QSet<LogicalKey>& held,
                                                                              Qt::KeyboardModifiers modifiers) {
  std::optional<KeyCode> key;
  for (KeyCode code : KeyCodeParser::values()) {
    const LogicalKey logical = KeyCodeParser::logicalKey(code);
    if (logical == kNoLogicalKey || !held.contains(logical)) {
      continue;
    }
    if (auto m = KeyModifierParser::fromLogicalKey(logical)) {
      const Qt::KeyboardModifier flag = KeyModifierParser::modifierKey(*m);
      if (flag != Qt::NoModifier && modifiers.testFlag(flag)) {
        continue;
      }
    }
    key = code;
    break;
  }
  if (!key) {
    return std::nullopt;
  }
  KeyModifiers mods;
  for (KeyModifier m : KeyModifierParser::values()) {
    const Qt::KeyboardModifier flag = KeyModifierParser::modifierKey(m);
    if (flag != Qt::NoModifier && modifiers.testFlag(flag)) {
      mods.push_back(m);
    }
  }
  return std::make_pair(*key, std::move(mods));
}

void HotKeyRecorder::keyPressEvent(QKeyEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QSet<LogicalKey> held = HardwareKeyboard::instance().logicalKeysPressed();
  // The event's own key, in case it reached this widget without passing a window.
  if (const LogicalKey own = logicalKeyOf(*event); own != kNoLogicalKey) {
    held.insert(own);
  }
  const auto combination = combinationOf(held, event->modifiers());
  if (!combination) {
    event->ignore();
    return;
  }
  event->accept();
  if (_onRecorded) {
    _onRecorded(combination->first, combination->second);
  }
}

void HotKeyRecorder::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  focusChanged();
}

void HotKeyRecorder::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  focusChanged();
}

void HotKeyRecorder::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void HotKeyRecorder::focusChanged() {
  const bool now = hasFocus();
  if (now == _focused) {
    return;
  }
  _focused = now;
  _suspension = now ? HotKeysManager::suspendInAppDelivery() : nullptr;
  if (_onFocusChanged) {
    _onFocusChanged(now);
  }
}

}  // namespace qorvi::hot_keys
