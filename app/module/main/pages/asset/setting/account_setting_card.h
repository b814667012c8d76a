// The account card at the top of the settings window, 80 high: the first
// gradient of the account-card palette for the login state, the account
// number, the alias (or the account type when there is none) and the login
// badge in the top-right corner.
#pragma once

#include "app/providers/models/account.h"

#include <QString>
#include <QWidget>

namespace qorvi::module::main {

class AccountSettingCard final : public QWidget {
  Q_OBJECT

public:
  explicit AccountSettingCard(QWidget* parent = nullptr);

  void setAccount(const providers::Account& account, bool isLogin);

  [[nodiscard]] const QString& numberText() const { return _number; }
  [[nodiscard]] const QString& aliasText() const { return _alias; }
  [[nodiscard]] const QString& badgeText() const { return _badge; }
  [[nodiscard]] bool isLogin() const { return _isLogin; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _number;
  QString _alias;
  QString _badge;
  bool _isLogin = false;
};

}  // namespace qorvi::module::main
