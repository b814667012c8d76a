// Kinds of the house dialog and of its buttons.
#pragma once

namespace qorvi::ui {

// Picks the icon left of the title: `tips` the exception icon (alerts),
// `ask` the question icon (confirmations), `none` no icon.
enum class DialogActionType { tips, ask, none };

// The look of a dialog button.
enum class QORVDialogActionType { primary, cancel };

}  // namespace qorvi::ui
