// The nickname field of the user page: outlined, focused when shown, holding
// the shown name. Leaving it with the text unchanged only ends the editing;
// any other text (the empty one too, the server judges) is sent, reported at
// once, and answered by a toast.
#pragma once

#include <QLineEdit>

namespace qorvi::module::main {

class SettingsViewModel;

class ChangeNicknameInputWidget final : public QLineEdit {
  Q_OBJECT

public:
  ChangeNicknameInputWidget(SettingsViewModel& model, QWidget* parent = nullptr);

  // Whether a change was sent (the field then waits for the answer).
  [[nodiscard]] bool isSending() const { return _sending; }

protected:
  void showEvent(QShowEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void commit();

  SettingsViewModel& _model;
  QString _initial;
  bool _sending = false;
};

}  // namespace qorvi::module::main
