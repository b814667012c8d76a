// Captures the next key combination pressed while it has keyboard focus, for
// the rows of the hot-key settings. It refuses nothing itself: registering
// the combination decides.
#pragma once

#include "hot_keys/hot_key.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qorvi::hot_keys {

class HotKeyRecorder final : public QWidget {
  Q_OBJECT

public:
  using RecordedCallback = std::function<void(KeyCode keyCode, const KeyModifiers& modifiers)>;
  using FocusCallback = std::function<void(bool focused)>;

  // A click anywhere on it, the content's transparent parts included, gives
  // it the keyboard focus. While it has the focus, the engine's in-application
  // hot keys are not delivered, so the combination recorded does not also run.
  explicit HotKeyRecorder(QWidget* child = nullptr, QWidget* parent = nullptr);

  void setOnHotKeyRecorded(RecordedCallback callback) { _onRecorded = std::move(callback); }
  void setOnFocusChanged(FocusCallback callback) { _onFocusChanged = std::move(callback); }
  [[nodiscard]] QWidget* child() const { return _child; }
  // The focus flag last reported.
  [[nodiscard]] bool focused() const { return _focused; }

  // The key is the first KeyCode, in declaration order, among the held keys,
  // skipping a modifier key whose modifier the event reports as pressed; the
  // modifiers are fn, shift, alt, control, meta as pressed. None when only
  // modifiers are held.
  [[nodiscard]] static std::optional<std::pair<KeyCode, KeyModifiers>> combinationOf(
      const QSet<LogicalKey>& held, Qt::KeyboardModifiers modifiers);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void focusChanged();

  QWidget* _child = nullptr;
  RecordedCallback _onRecorded;
  FocusCallback _onFocusChanged;
  bool _focused = false;
  std::shared_ptr<void> _suspension;
};

}  // namespace qorvi::hot_keys
