// The password page of the settings window, under the sub-window bar with its
// back control: the old password, the new one and its confirmation (letters
// and digits, at most 15), the error line, the tips and the submit button.
#pragma once

#include <QWidget>

class QLabel;

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class ClearableInput;
}

namespace qorvi::module::main {

class ChangePasswordViewModel;

class ChangePasswordPage final : public QWidget {
  Q_OBJECT

public:
  // `onChanged` runs after a change the broker took.
  ChangePasswordPage(ChangePasswordViewModel* viewModel, std::function<void()> onChanged, QWidget* parent = nullptr);
  ~ChangePasswordPage() override;

  [[nodiscard]] ClearableInput* oldInput() const { return _old; }
  [[nodiscard]] ClearableInput* newInput() const { return _new; }
  [[nodiscard]] ClearableInput* confirmInput() const { return _confirm; }
  [[nodiscard]] ui::PrimaryButton* submitButton() const { return _submit; }
  [[nodiscard]] QString errorText() const;

  void submit();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void sync();

  ChangePasswordViewModel* _vm;
  std::function<void()> _onChanged;
  ClearableInput* _old = nullptr;
  ClearableInput* _new = nullptr;
  ClearableInput* _confirm = nullptr;
  QLabel* _error = nullptr;
  ui::PrimaryButton* _submit = nullptr;
};

}  // namespace qorvi::module::main
