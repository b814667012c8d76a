// The settings window's page: the current account's card with its login
// badge, the six rows (personal data, alias, second confirmation, unbind,
// login validity, password) and the logout button. Shows nothing while
// there is no current account; rebuilds whenever the account state notifies.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {
class QORVSwitch;
class Select;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module {
class AccountManageRow;
}

namespace qorvi::module::main {

class AccountSettingCard;
class AccountSettingViewModel;

class AccountSettingPage final : public QWidget {
  Q_OBJECT

public:
  explicit AccountSettingPage(AccountSettingViewModel* viewModel, QWidget* parent = nullptr);

  [[nodiscard]] AccountSettingViewModel* viewModel() const { return _vm; }
  // Hidden while there is no current account.
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] AccountSettingCard* card() const { return _card; }
  [[nodiscard]] QList<AccountManageRow*> rows() const { return _rows; }
  [[nodiscard]] ui::QORVSwitch* biology2FASwitch() const { return _switch; }
  [[nodiscard]] ui::Select* expireSelect() const { return _select; }
  [[nodiscard]] QWidget* logoutButton() const { return _logout; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void sync();

  AccountSettingViewModel* _vm;
  QWidget* _content = nullptr;
  AccountSettingCard* _card = nullptr;
  QList<AccountManageRow*> _rows;
  ui::QORVSwitch* _switch = nullptr;
  ui::Select* _select = nullptr;
  QWidget* _logout = nullptr;
};

}  // namespace qorvi::module::main
