// The trade tab (the third tab of the tab layout): the no-account page while
// the user has no trading account or none is current, else the content for
// the current account. Built again, once a loop turn, whenever the account
// manager, the user manager or the trading state notifies.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::providers {
class AccountManager;
class TradeManager;
class UserManager;
}  // namespace qorvi::providers

namespace qorvi::module::main2 {

class NoAccount;
class TradeEntryContent;

class TradeEntry final : public QWidget {
  Q_OBJECT

public:
  // Null: the state objects offered above `parent`, else the engine's.
  explicit TradeEntry(QWidget* parent = nullptr, providers::AccountManager* accounts = nullptr,
                      providers::UserManager* users = nullptr, providers::TradeManager* trade = nullptr);

  // Builds now (a queued build included).
  void build();

  [[nodiscard]] TradeEntryContent* content() const;
  [[nodiscard]] NoAccount* noAccount() const;
  [[nodiscard]] int buildCount() const { return _builds; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void scheduleBuild();
  void place();

  providers::AccountManager& _accounts;
  providers::UserManager& _users;
  providers::TradeManager& _trade;
  QPointer<TradeEntryContent> _content;
  QPointer<NoAccount> _noAccount;
  bool _queued = false;
  int _builds = 0;
};

}  // namespace qorvi::module::main2
