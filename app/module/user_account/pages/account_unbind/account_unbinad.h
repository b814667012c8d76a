// The account list page ("/account-unbind"): every bound trading account as
// a card with its log-in or log-out and unbind actions, in the account
// manager's order, then a button that binds a further account. It follows
// the shared account state.
#pragma once

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace qorvi::module {
class AccountTile;
}

namespace qorvi::module::user_account {

class AccountUnbinad final : public QWidget {
  Q_OBJECT

public:
  explicit AccountUnbinad(QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<AccountTile*>& tiles() const { return _tiles; }
  [[nodiscard]] QWidget* bindButton() const { return _bind; }

  // The bind button's action: the trade-login dialog without an account.
  static void bindAnotherAccount();

private:
  void rebuild();

  QVBoxLayout* _column = nullptr;
  QWidget* _bind = nullptr;
  std::vector<AccountTile*> _tiles;
  QStringList _shown;
};

}  // namespace qorvi::module::user_account
