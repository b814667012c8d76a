// "/user_mobile_phone": the signed-in user's mobile number, and the start of
// its change. The change proves the current number with an SMS code (the
// code card slides in over this page); the token that proof gives opens the
// new-number page. Bound trading accounts block the change, and the page
// then offers to go and unbind them. Closing the page while the code is
// being sent shows no card afterwards.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class PrimaryButton;
}

class QLabel;

namespace qorvi::module {
class InfoTile;
}

namespace qorvi::module::user_account {

class UserMobilePhone final : public QWidget {
  Q_OBJECT

public:
  explicit UserMobilePhone(QWidget* parent = nullptr);

  [[nodiscard]] bool leaving() const { return _leaving; }
  [[nodiscard]] InfoTile* numberRow() const { return _number; }
  // Shown only while trading accounts are bound.
  [[nodiscard]] QWidget* unbindRow() const { return _unbindRow; }
  [[nodiscard]] QLabel* unbindLink() const { return _unbindLink; }
  [[nodiscard]] ui::PrimaryButton* changeButton() const { return _change; }

  // "更换绑定手机".
  void changeMobile();
  // "立即解绑": back to the first page of this navigator.
  void unbind();
  // The back action.
  void leave();

private:
  void refresh();

  InfoTile* _number = nullptr;
  QWidget* _unbindRow = nullptr;
  QLabel* _unbindLink = nullptr;
  ui::PrimaryButton* _change = nullptr;
  bool _leaving = false;
  bool _running = false;
};

}  // namespace qorvi::module::user_account
