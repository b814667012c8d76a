// The alias dialog of the settings window: one field of at most 8
// characters holding the current alias, cancel and confirm. Blanks only are
// refused with a toast and the dialog stays; otherwise it closes and the
// alias goes out exactly as typed, then the accounts are refetched with this
// one current, so every window shows the new name.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace qorvi::module::main {

class EditAliasPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 8;

  // `onConfirmed` gets the text of a valid confirm, as typed.
  EditAliasPage(QString accountNo, const QString& alias, std::function<void(const QString&)> onConfirmed,
                QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* input() const { return _input; }
  [[nodiscard]] const QString& accountNo() const { return _accountNo; }
  void confirm();

  // Shows the dialog over `context` (a click outside does not close it) and
  // waits for it to close; a confirmed alias is then sent.
  static QCoro::Task<void> present(const QWidget* context, QString accountNo, QString alias);
  // The update after a valid confirm: true when the broker took it.
  static QCoro::Task<bool> updateAccountInfo(QString accountNo, QString alias);

private:
  QString _accountNo;
  std::function<void(const QString&)> _onConfirmed;
  QLineEdit* _input = nullptr;
};

}  // namespace qorvi::module::main
