// The nickname dialog's body: one borderless field holding the current
// nickname, focused, cut at 8 characters. `present` shows it (the barrier
// does not close it); confirm closes it and sends a text that is not empty
// and differs from the current nickname, blanks included, as typed.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace qorvi::providers {
class UserManager;
}

namespace qorvi::module::user_account {

class MineInputWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 8;

  explicit MineInputWidget(providers::UserManager& users, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* input() const { return _input; }

  static QCoro::Task<void> present(const QWidget* context, providers::UserManager& users);
  // After a confirm with `text`: whether anything was sent.
  static QCoro::Task<bool> confirmed(providers::UserManager& users, QString text);

private:
  QLineEdit* _input = nullptr;
};

}  // namespace qorvi::module::user_account
