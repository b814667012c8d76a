// "我的账户" of the profile tab: the trading accounts bound to the signed-in
// user as account cards, signed-in ones first (each group latest sign-in
// first), with the add link in the title row; the four selling points and
// the add button for a user without an account; the sign-in prompt for a
// signed-out user. The order is the block's own: it sorts a copy, so the
// account manager's list, which other readers and the next share see, keeps
// its order.
//
// A tap on a card not signed in for trading starts the trading sign-in for
// it; on a signed-in card, after the biometric check, it opens the account's
// management page or makes it current and shows the trade tab, as
// Settings::accountCardClickBehavior says. The accounts are fetched again
// when the application comes back to the foreground and when the user
// switches to the profile tab.
#pragma once

#include "app/providers/models/account.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace qorvi::providers {
class AccountManager;
class MainTabsManager;
class UserManager;
}  // namespace qorvi::providers

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class AccountListTile;
class EmptyAccountGridItem;
}  // namespace qorvi::module

namespace qorvi::module::main2 {

class AccountList final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kTradeLoginAction = QStringLiteral("/userAccount/account_login");
  inline static const QString kAccountManagePath = QStringLiteral("/userAccount/account_manage");

  enum class Content { signedOut, noAccount, accounts };

  // Null: the state objects offered above `parent`, else the engine's.
  explicit AccountList(QWidget* parent = nullptr, providers::AccountManager* accounts = nullptr,
                       providers::UserManager* users = nullptr);
  ~AccountList() override;

  // The cards' order: a stable sort of a copy of `sorted` (the manager's
  // list, latest sign-in first) that puts accounts signed in for trading
  // first.
  [[nodiscard]] static QList<providers::AccountPtr> displayOrder(const QList<providers::AccountPtr>& sorted);

  // Builds now (a queued build included).
  void build();
  [[nodiscard]] int buildCount() const { return _builds; }
  [[nodiscard]] Content content() const { return _content; }
  [[nodiscard]] const std::vector<AccountListTile*>& cards() const { return _cards; }
  [[nodiscard]] const std::vector<EmptyAccountGridItem*>& gridItems() const { return _gridItems; }
  [[nodiscard]] ui::PrimaryButton* bindButton() const { return _bind; }
  [[nodiscard]] QWidget* signInPrompt() const { return _prompt; }
  [[nodiscard]] QWidget* titleRow() const { return _title; }
  // The add link of the title row, in its coordinates; empty when not shown.
  [[nodiscard]] QRectF addLinkRect() const;

  // What a tap on a card does.
  QCoro::Task<void> onCardTap(providers::AccountPtr account);
  // The add link and the add button: the trading sign-in without an account.
  static void addAccount();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void scheduleBuild();
  void clearContent();
  void listenToMainTabs();
  void onTabsChanged();
  void refresh();

  providers::AccountManager& _accounts;
  providers::UserManager& _users;
  QPointer<providers::MainTabsManager> _mainTabs;
  QVBoxLayout* _column = nullptr;
  QWidget* _title = nullptr;
  QWidget* _body = nullptr;
  QWidget* _prompt = nullptr;
  ui::PrimaryButton* _bind = nullptr;
  std::vector<AccountListTile*> _cards;
  std::vector<EmptyAccountGridItem*> _gridItems;
  Content _content = Content::signedOut;
  int _lifecycleObserver = 0;
  int _lifecycle = 0;
  bool _queued = false;
  int _builds = 0;
};

}  // namespace qorvi::module::main2
