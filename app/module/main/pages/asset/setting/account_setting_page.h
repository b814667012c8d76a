// The settings window's page: the current account's card with its login
// badge, the six rows (personal data, alias, second confirmation, unbind,
// login validity, password) and the logout button. Shows nothing while
// there is no current account; rebuilds whenever the account state notifies.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class QORVSwitch;
class Select;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class AccountSettingCard;
class AccountSettingViewModel;

// One row: title, an optional divider above, the trailing control at the
// right end and, unless hidden, a chevron after it. A tap anywhere on the
// row (outside its control) runs the action.
class AccountSettingRow final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    bool divider = false;
    std::function<void()> onTap;
    QWidget* trailing = nullptr;
    bool hideChevron = false;
  };

  explicit AccountSettingRow(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _options.title; }
  [[nodiscard]] bool hasDivider() const { return _options.divider; }
  [[nodiscard]] bool showsChevron() const { return !_options.hideChevron; }
  [[nodiscard]] QWidget* trailing() const { return _options.trailing; }
  void tap();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int trailingRight() const;

  Options _options;
};

class AccountSettingPage final : public QWidget {
  Q_OBJECT

public:
  explicit AccountSettingPage(AccountSettingViewModel* viewModel, QWidget* parent = nullptr);

  [[nodiscard]] AccountSettingViewModel* viewModel() const { return _vm; }
  // Hidden while there is no current account.
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] AccountSettingCard* card() const { return _card; }
  [[nodiscard]] QList<AccountSettingRow*> rows() const { return _rows; }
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
  QList<AccountSettingRow*> _rows;
  ui::QORVSwitch* _switch = nullptr;
  ui::Select* _select = nullptr;
  QWidget* _logout = nullptr;
};

}  // namespace qorvi::module::main
