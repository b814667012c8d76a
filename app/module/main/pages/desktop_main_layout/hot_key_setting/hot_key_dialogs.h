// The two dialogs of the hot-key page, both the house dialog of kind tips
// (400 wide, 100 below, close button and Escape, one 88-px primary action
// focused first): the conflict tip after a refused change, naming the action
// that holds the combination when there is one, and the confirmation of
// restoring every default.
#pragma once

#include "hot_keys/hot_key.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::main {

// Title and content of the conflict tip.
struct ConflictTipTexts {
  QString title;
  QString content;
};

// With a repeated binding that has a key: "<Hot Key>“<label>”<Unable to use>"
// and "<current>“<action name>”<s hotkey>"; otherwise the system-conflict
// texts.
[[nodiscard]] ConflictTipTexts conflictTipTexts(const std::optional<hot_keys::HotKey>& repeatedHotKey,
                                                const QWidget* context);

class ConflictTipDialogController {
public:
  virtual ~ConflictTipDialogController() = default;
  virtual void show(QWidget* context, const std::optional<hot_keys::HotKey>& repeatedHotKey);
};

class ResetConfirmDialogController {
public:
  virtual ~ResetConfirmDialogController() = default;
  // `onConfirm` runs when the primary action is pressed; the dialog closes at
  // once, without waiting for it.
  virtual void show(QWidget* context, std::function<void()> onConfirm);
};

}  // namespace qorvi::module::main
