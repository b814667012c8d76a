// Building blocks the trade sign-in pages share: the labelled input row, the
// error line, the main button, the eye and Caps Lock marks, the link row, the
// agreement row and the password filters.
#pragma once

#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/trade_login_style.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace qorvi::ui {
class FocusBorderWidget;
class LoadingProgressIndicator;
}  // namespace qorvi::ui

namespace qorvi::module::user_account::trade_login {

[[nodiscard]] theme::TradeLoginStyle styleOf(const QWidget* widget);

// The three password filters, in order: characters outside the allowed
// ranges, CJK ideographs, white space next to a word boundary.
[[nodiscard]] std::vector<ui::InputFormatter> passwordFilters();
// Keeps only the characters `allowed` matches (a pasted text keeps its matching part).
[[nodiscard]] ui::InputFormatter allowOnly(const QString& allowed);

// A 40-px row: the label (when given), a gap and an underlined field.
class InputRow final : public QWidget {
  Q_OBJECT

public:
  InputRow(const QString& label, ui::GeneralTextFormField::Options options, QWidget* parent = nullptr);
  [[nodiscard]] ui::GeneralTextFormField* field() const { return _field; }
  [[nodiscard]] QLineEdit* edit() const { return _field->lineEdit(); }
  // Shows `text` when the field holds something else (the view model's value).
  void syncText(const QString& text);

private:
  ui::GeneralTextFormField* _field;
};

// The red line of `errorText`, in a box of fixed height.
class ErrorLine final : public QWidget {
  Q_OBJECT

public:
  ErrorLine(int height, QWidget* parent = nullptr);
  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return _text; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _text;
};

// The 40-px main button: primary while enabled, disabled colour otherwise,
// with an optional white spinner before its text. Focusable when asked:
// Enter presses it (while enabled) and the arrow keys stop at it.
class MainButton final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString text;
    std::function<void()> onPressed;
    bool focusable = false;
    // Consumed arrow keys when focused: all four, or only up and down.
    bool verticalArrowsOnly = false;
    // Outlined: a 1-px primary border and primary text on the page background.
    bool outlined = false;
  };
  explicit MainButton(Options options, QWidget* parent = nullptr);

  void setText(const QString& text);
  void setEnabledState(bool enabled);
  // The spinner, with a trailing 30-px spacer when `trailingSpacer`.
  void setLoading(bool loading, bool trailingSpacer = true);
  // The label at half opacity (the new-password form's disabled look).
  void setDimmedText(bool dimmed);
  [[nodiscard]] bool enabledState() const { return _enabled; }
  [[nodiscard]] bool loading() const { return _loading; }
  [[nodiscard]] const QString& text() const { return _options.text; }
  [[nodiscard]] QColor backgroundNow() const;
  [[nodiscard]] ui::FocusBorderWidget* withFocusBorder();
  void press();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  Options _options;
  bool _enabled = true;
  bool _loading = false;
  bool _spacer = true;
  bool _dimmed = false;
  ui::LoadingProgressIndicator* _spinner = nullptr;
  ui::FocusBorderWidget* _border = nullptr;
};

// A painted glyph of the icon font "redirodoro" that runs an action on a click.
class GlyphButton final : public QWidget {
  Q_OBJECT

public:
  GlyphButton(char32_t glyph, int pixelSize, std::function<void()> onPressed, bool handCursor,
              QWidget* parent = nullptr);
  void setGlyph(char32_t glyph);
  [[nodiscard]] char32_t glyph() const { return _glyph; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  char32_t _glyph;
  int _pixelSize;
  std::function<void()> _onPressed;
};

// The Caps Lock warning picture, tinted in the hint colour.
class CapsLockMark final : public QWidget {
  Q_OBJECT

public:
  explicit CapsLockMark(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A centred row of two links separated by a 1-px divider.
class LinkRow final : public QWidget {
  Q_OBJECT

public:
  struct Link {
    QString text;
    std::function<void()> onPressed;
  };
  LinkRow(Link left, Link right, QWidget* parent = nullptr);
  [[nodiscard]] QRect linkRect(int index) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont linkFont() const;
  Link _links[2];
};

// The agreement row: the tick, "I have read and agreed" and the policy link.
// A click on the link opens the policy; anywhere else toggles the tick.
// Focused, Enter toggles and the arrow keys stop here.
class AgreementRow final : public QWidget {
  Q_OBJECT

public:
  AgreementRow(std::function<void()> onToggle, std::function<void()> onPolicy, QWidget* parent = nullptr);
  void setChecked(bool checked);
  [[nodiscard]] bool checked() const { return _checked; }
  [[nodiscard]] QRect linkRect() const;
  [[nodiscard]] ui::FocusBorderWidget* withFocusBorder();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  [[nodiscard]] QFont linkFontFor(int width) const;
  std::function<void()> _onToggle;
  std::function<void()> _onPolicy;
  bool _checked = false;
  ui::FocusBorderWidget* _border = nullptr;
};

}  // namespace qorvi::module::user_account::trade_login
