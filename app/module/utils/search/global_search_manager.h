// Type-to-search: which keystrokes typed anywhere in the main window start a
// search, and the stream the title-bar search box listens to. One per engine.
#pragma once

#include "app/widgets/focus/key_event_result.h"
#include "streams/publish_subject.h"

#include <QString>

class QKeyEvent;
class QWidget;

namespace qorvi::module {

// A keystroke taken for the search: its key and the character it types.
struct GlobalSearchKey {
  int key = 0;
  bool keypad = false;
  QString text;
};

class GlobalSearchManager final {
public:
  [[nodiscard]] static GlobalSearchManager& instance();

  // Decides on one key event that the focused widget `focus` (null: none) is
  // about to receive; a handled event is published (delivered on a later turn
  // of the loop) and must not reach the widget.
  ui::KeyEventResult handleGlobalKeyEvent(const QKeyEvent& event, const QWidget* focus);

  // Every key taken from now on; no replay.
  [[nodiscard]] streams::Stream<GlobalSearchKey> stream() const { return _keys.stream(); }

  // Set while a page of the embedded browser holds the focus ("focus_transform").
  void setWebInput(bool webInput) { _webInput = webInput; }
  [[nodiscard]] bool webInput() const { return _webInput; }

  // Digits, letters and the full stop, on the main block or the keypad.
  [[nodiscard]] static bool isSearchKey(int key, bool keypad);
  // Qt's editable text widgets, which always keep their keystrokes.
  [[nodiscard]] static bool isEditableText(const QWidget* widget);

private:
  GlobalSearchManager() = default;

  // Keys taken and not yet delivered.
  int _pending = 0;

  streams::PublishSubject<GlobalSearchKey> _keys;
  bool _webInput = false;
};

}  // namespace qorvi::module
