// The plainer card of one trading account on the account list page: number,
// alias or type with the login badge, and two actions: log in or out, and
// unbind (a signed-out account is asked to log in first).
#pragma once

#include "app/providers/models/account.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::core {
class Throttle;
}

namespace qorvi::module {

// A text button of the account card; a tap runs `onTap` (a second tap within
// 300 ms is dropped).
class AccountTileActionButton final : public QWidget {
  Q_OBJECT

public:
  AccountTileActionButton(QString title, std::function<void()> onTap, QWidget* parent = nullptr);
  ~AccountTileActionButton() override;

  [[nodiscard]] const QString& title() const { return _title; }
  void setTitle(QString title);
  void tap();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _title;
  std::function<void()> _onTap;
  std::unique_ptr<core::Throttle> _throttle;
};

class AccountTile final : public QWidget {
  Q_OBJECT

public:
  explicit AccountTile(providers::AccountPtr account, QWidget* parent = nullptr);

  [[nodiscard]] const providers::AccountPtr& account() const { return _account; }
  // "退出" or "登录".
  [[nodiscard]] AccountTileActionButton* loginAction() const { return _login; }
  [[nodiscard]] AccountTileActionButton* unbindAction() const { return _unbind; }
  // Number, second line, badge text.
  [[nodiscard]] QStringList paintedTexts() const;

  [[nodiscard]] QSize sizeHint() const override;

  // The actions, callable without a click.
  void onLoginAction();
  void onUnbindAction();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh();

  providers::AccountPtr _account;
  AccountTileActionButton* _login;
  AccountTileActionButton* _unbind;
};

}  // namespace qorvi::module
