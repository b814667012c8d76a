// The house single-line text field of the login and account forms: no frame,
// a hint while it is empty, a line under it in the divider colour and
// optional components before and after it. Given a focus handle it also
// watches Caps Lock and tells its owner whether the lamp is on.
#pragma once

#include "app/widgets/text_field/text_editing_value.h"
#include "app_theme/text_style.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {

class FocusHandle;

// Rewrites an edit: the text before it and after it; the answer is kept.
using InputFormatter = std::function<QString(const QString& oldText, const QString& newText)>;

class GeneralTextFormField final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString hint;
    theme::TextStyle hintStyle;
    QWidget* leading = nullptr;
    QWidget* trailing = nullptr;
    bool autofocus = false;
    // The kind of text (the login page asks for a phone number).
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    // A message marks the field invalid; it is never shown.
    std::function<std::optional<QString>(const QString&)> validator;
    std::function<void(const QString&)> onChanged;
    bool obscure = false;
    QString text;
    std::vector<InputFormatter> inputFormatters;
    // Rules that see the selection too, run after `inputFormatters`; the
    // field takes the text and the selection they answer.
    std::vector<std::shared_ptr<const TextInputFormatter>> formatters;
    std::function<void(const QString&)> onSubmitted;
    theme::TextStyle textStyle;
    // Switches the Caps Lock watch on.
    FocusHandle* focusHandle = nullptr;
    std::optional<QColor> dividerColor;
    std::function<void(bool)> onCapsLock;
  };

  explicit GeneralTextFormField(Options options, QWidget* parent = nullptr);
  ~GeneralTextFormField() override;

  [[nodiscard]] QLineEdit* lineEdit() const { return _edit; }
  [[nodiscard]] QString text() const { return _edit->text(); }
  void setText(const QString& text) { _edit->setText(text); }

  // Runs the validator: true when it gives no message. The message is kept
  // for the form and never painted.
  bool validate();
  [[nodiscard]] const std::optional<QString>& errorMessage() const { return _error; }

  [[nodiscard]] QColor dividerColorNow() const;
  [[nodiscard]] QFont hintFont() const;
  [[nodiscard]] QColor hintColorNow() const;
  [[nodiscard]] bool isWatchingCapsLock() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  class Edit;

  void applyTheme();
  void onEdited(const QString& text);
  void askCapsLock();

  Options _options;
  QLineEdit* _edit;
  QPointer<FocusHandle> _focusHandle;
  QString _lastText;
  // The selection of `_lastText` (start, end), as the rules see it.
  int _lastSelectionStart = 0;
  int _lastSelectionEnd = 0;
  std::optional<QString> _error;
  bool _focusedOnce = false;
  // Caps Lock answers: the number of the last query and of the last answer passed on.
  quint64 _capsQueries = 0;
  quint64 _capsDelivered = 0;
};

// Selects the whole text of a field (an empty text: the caret at 0).
class TextEditingControllerExtension final {
public:
  TextEditingControllerExtension() = delete;
  static void selectAll(QLineEdit& edit);
};

}  // namespace qorvi::ui
