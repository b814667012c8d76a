// The nickname field of the user page: outlined, focused when shown, holding
// the shown name. Return, Tab, a click anywhere else in its window or the
// window losing the focus ends the editing: with the text unchanged that is
// all; any other text (the empty one too, the server judges) is sent once,
// reported at once, and answered by a toast.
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
  bool event(QEvent* event) override;
  // A press elsewhere in this window.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void commit();

  SettingsViewModel& _model;
  QString _initial;
  bool _sending = false;
};

}  // namespace qorvi::module::main
