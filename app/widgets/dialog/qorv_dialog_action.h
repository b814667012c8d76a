// A button of a QORVDialog's action row: space on its left, a focus ring
// while it holds the keyboard focus, a place in the row's Tab order, and
// Enter pressing it while it is focused and enabled. Sizes and colours come
// from the theme's dialogAction style.
#pragma once

#include "app/widgets/dialog/dialog_types.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {

class FocusableButton;
class QORVButton;

class QORVDialogAction final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Unset: primary.
    std::optional<QORVDialogActionType> type;
    QString text;
    std::function<void()> onPressed;
    // Unset: the style's width.
    std::optional<qreal> width;
    // Disabled: no click, no hover, no Enter.
    bool enabled = true;
    // Lower comes first in the Tab order of the row.
    qreal order = 0;
    // Holds the focus when the dialog opens.
    bool autofocus = false;
  };

  explicit QORVDialogAction(Options options, QWidget* parent = nullptr);

  [[nodiscard]] QORVDialogActionType type() const { return _type; }
  [[nodiscard]] QORVButton* button() const { return _button; }
  [[nodiscard]] FocusableButton* focusable() const { return _focusable; }
  [[nodiscard]] bool hasKeyboardFocus() const;

private:
  QORVDialogActionType _type;
  QORVButton* _button;
  FocusableButton* _focusable;
};

}  // namespace qorvi::ui
