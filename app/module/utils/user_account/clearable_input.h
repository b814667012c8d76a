// The single-line field of the account forms (account and trade-password
// retrieval, the password changes, the alias): a borderless field over a
// bottom line, an optional prefix, and up to three trailing controls: the
// Caps Lock mark, a clear button and, on password fields, show/hide. It holds
// no form data: the page gives the current value and hears every change.
#pragma once

#include "app/module/utils/base/formatter.h"
#include "app_theme/text_style.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace qorvi::ui {
class FocusHandle;
class GeneralTextFormField;
}  // namespace qorvi::ui

namespace qorvi::module {

class ClearableInput final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString hint;
    // The page's current value; the clear button shows while it is not empty.
    std::optional<QString> value;
    // Every edit, and the empty text after a clear.
    std::function<void(const QString&)> onChanged;
    // Merged over the field's own style (22 px, semibold, primary text).
    theme::TextStyle textStyle;
    QWidget* prefix = nullptr;
    // None: one DefaultFormatter.
    std::optional<TextInputFormatters> inputFormatters;
    bool password = false;
    Qt::InputMethodHints keyboardType = Qt::ImhNone;
    // Given: the Caps Lock mark follows the focus and the Caps Lock key.
    ui::FocusHandle* focusNode = nullptr;
    std::optional<QColor> lineColor;
    // Runs after a clear, before the change action.
    std::function<void()> onClear;
    // True: Caps Lock key presses update the mark.
    bool capsLockCallback = false;
  };

  explicit ClearableInput(Options options, QWidget* parent = nullptr);
  ~ClearableInput() override;

  // The page's value changed (the clear button follows it).
  void setValue(std::optional<QString> value);
  // The controller: holds and edits the field's text.
  [[nodiscard]] QLineEdit* controller() const;
  [[nodiscard]] ui::GeneralTextFormField* field() const { return _field; }

  [[nodiscard]] bool hidden() const { return _hidden; }
  [[nodiscard]] bool capsLockOn() const { return _capsLockOn; }

  // The trailing controls, null while not shown.
  [[nodiscard]] QWidget* capsLockMark() const;
  [[nodiscard]] QWidget* clearButton() const;
  [[nodiscard]] QWidget* visibilityButton() const;

  // Caps Lock answer of a key press: the mark shows only while the text is hidden.
  void upperCaseCallback(bool on);
  void pressClear();
  void toggleHidden();

private:
  class Control;

  void renderTrailing();
  void onFocusChanged(bool hasFocus);

  Options _options;
  bool _hidden = true;
  bool _capsLockOn = false;
  ui::GeneralTextFormField* _field = nullptr;
  QWidget* _trailing = nullptr;
  Control* _capsMark = nullptr;
  Control* _clear = nullptr;
  Control* _eye = nullptr;
  // The given handle, for as long as its owner keeps it.
  QPointer<ui::FocusHandle> _focusNode;
  // Focus answers: the number of the last focus change; an older Caps Lock answer is dropped.
  quint64 _focusChanges = 0;
};

}  // namespace qorvi::module
