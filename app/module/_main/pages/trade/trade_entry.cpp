#include "app/module/_main/pages/trade/trade_entry.h"

#include "app/module/_main/pages/trade/no_account.h"
#include "app/module/_main/pages/trade/trade_entry_content.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "state/provider_scope.h"

#include <QTimer>

namespace qorvi::module::main2 {
namespace {

template <class T>
T& offered(T* given, const QWidget* from) {
  if (given) return *given;
  if (T* found = from ? state::maybeRead<T>(from) : nullptr) return *found;
  return T::shared();
}

}  // namespace

TradeEntry::TradeEntry(QWidget* parent, providers::AccountManager* accounts, providers::UserManager* users,
                       providers::TradeManager* trade)
    : QWidget(parent), _accounts(offered(accounts, parent)), _users(offered(users, parent)),
      _trade(offered(trade, parent)) {
  setObjectName(QStringLiteral("tradeEntry"));
  // Like a frame: notifications of one turn make one build, after every
  // listener of this turn (the content's own account listener among them)
  // has seen the state.
  _accounts.listen(this, [this] { scheduleBuild(); });
  _users.listen(this, [this] { scheduleBuild(); });
  _trade.listen(this, [this] { scheduleBuild(); });
  build();
}

TradeEntryContent* TradeEntry::content() const { return _content.data(); }
NoAccount* TradeEntry::noAccount() const { return _noAccount.data(); }

void TradeEntry::scheduleBuild() {
  if (_queued) return;
  _queued = true;
  QTimer::singleShot(0, this, [this] {
    if (_queued) build();
  });
}

void TradeEntry::build() {
  _queued = false;
  ++_builds;
  // The manager's own order, as every list of accounts shows it.
  const bool noAccount = _accounts.accountList().isEmpty() || !_accounts.account();
  if (noAccount) {
    delete _content.data();
    if (!_noAccount) {
      _noAccount = new NoAccount(this);
      _noAccount->show();
    }
  } else {
    delete _noAccount.data();
    if (_content) {
      _content->setAccount(_accounts.account());
      _content->rebuild();
    } else {
      _content = new TradeEntryContent(_accounts, _accounts.account(), _trade, this);
      _content->show();
    }
  }
  place();
}

void TradeEntry::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void TradeEntry::place() {
  if (_content) _content->setGeometry(rect());
  if (_noAccount) _noAccount->setGeometry(rect());
}

}  // namespace qorvi::module::main2
