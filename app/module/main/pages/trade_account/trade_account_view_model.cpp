#include "app/module/main/pages/trade_account/trade_account_view_model.h"

#include "app/config/statistic/assets_event.h"
#include "app/core/enums/trade_enums.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"
#include "async/when_all.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account_texts.h"
#include "app/providers/user_manager.h"
#include "async/spawn.h"

#include <algorithm>

namespace qorvi::module::main {

namespace {

using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

std::function<void()>& openAccountSetting() {
  static std::function<void()> open;
  return open;
}

std::function<void()> unbindOf(AccountPtr account, QPointer<QWidget> context) {
  return [account, context] { async::spawn(showUnbind(context, account)); };
}
std::function<void()> logoutOf(AccountPtr account, QPointer<QWidget> context) {
  return [account, context] { async::spawn(showAccountLogout(context, account)); };
}
std::function<void()> addOf(AccountPtr account) {
  return [account] { async::spawn(TradeAccountViewModel::addTradeAccount(account)); };
}

// Runs `close` (the drop-down's) before the action.
std::function<void()> closingFirst(std::function<void()> close, std::function<void()> action) {
  if (!close) return action;
  return [close = std::move(close), action = std::move(action)] {
    close();
    action();
  };
}

}  // namespace

constexpr int kDropDownLeft = 312;
constexpr int kDropDownGap = 10;
constexpr int kEntryHeight = 32;
constexpr int kDropDownMaxHeight = 164;
constexpr int kCardHeight = 80;
constexpr int kCardGap = 12;
constexpr int kAssetListMaxHeight = 240;

QString TradeAccountUtils::startSubstring(const QString& text) { return text.size() < 2 ? text : text.left(2); }

QPoint TradeAccountUtils::dropDownOrigin(const QRect& button, const QSize& panel, const QRect& window) {
  QPoint origin(button.left() - kDropDownLeft, button.bottom() + 1 + kDropDownGap);
  // Right edge first, so a panel wider than the window keeps its left edge in.
  origin.setX(std::min(origin.x(), window.right() + 1 - panel.width()));
  origin.setX(std::max(origin.x(), window.left()));
  origin.setY(std::min(origin.y(), window.bottom() + 1 - panel.height()));
  origin.setY(std::max(origin.y(), window.top()));
  return origin;
}

int TradeAccountUtils::dropDownListHeight(int accounts) {
  return dropDownScrolls(accounts) ? kDropDownMaxHeight : std::max(0, accounts) * kEntryHeight;
}

int TradeAccountUtils::assetListHeight(int accounts) {
  if (assetListScrolls(accounts)) return kAssetListMaxHeight;
  return accounts <= 0 ? 0 : accounts * kCardHeight + (accounts - 1) * kCardGap;
}

TradeAccountViewModel::TradeAccountViewModel() {
  AccountManager::shared().listen(this, [this] { notifyListeners(); });
  UserManager::shared().listen(this, [this] { notifyListeners(); });
}

TradeAccountViewModel::~TradeAccountViewModel() = default;

QList<AccountPtr> TradeAccountViewModel::accountListSorted() const {
  QList<AccountPtr> list = AccountManager::shared().accountList();
  std::stable_sort(list.begin(), list.end(), [](const AccountPtr& a, const AccountPtr& b) {
    return a->isLogin() && !b->isLogin();
  });
  return list;
}

bool TradeAccountViewModel::accountListEmpty() const { return AccountManager::shared().accountList().isEmpty(); }

bool TradeAccountViewModel::isShowExtend() const {
  const UserManager& users = UserManager::shared();
  if (!users.userSession()) return false;
  if (users.whiteListSwitchOn()) return true;
  return AccountManager::shared().accountList().size() > 1;
}

bool TradeAccountViewModel::showBindMoreAccountsIcon() const {
  const UserManager& users = UserManager::shared();
  return users.userSession().has_value() && users.whiteListSwitchOn() && !accountListEmpty();
}

QString TradeAccountViewModel::getAccountType(const QWidget* context, const AccountPtr& account) {
  if (!account || !account->accountType) return {};
  return TradeAccountUtils::startSubstring(
      providers::description(l10n::L10n::of(context), providers::accountTypeFromCode(account->accountType)));
}

bool TradeAccountViewModel::getIsAccountLogin(const AccountPtr& account) { return account && account->isLogin(); }

void TradeAccountViewModel::setOpenAccountSetting(std::function<void()> open) { openAccountSetting() = std::move(open); }

QCoro::Task<void> TradeAccountViewModel::addTradeAccount(AccountPtr account) {
  if (account && account->isLogin()) {
    const bool checked = co_await AccountManager::shared().checkAccountBiometricInfo();
    if (checked && openAccountSetting()) openAccountSetting()();
    co_return;
  }
  QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(account)}};
  (void)co_await runAccountLogin(std::move(arguments));
}

QCoro::Task<void> TradeAccountViewModel::bindTradeAccount() {
  QVariantMap arguments{{QStringLiteral("state"), QVariant::fromValue(core::TradeLoginState::accountLogin)}};
  (void)co_await runAccountLogin(std::move(arguments));
}

std::vector<AccountTileAction> TradeAccountViewModel::getTopBarAccountActions(const AccountPtr& account,
                                                                              QWidget* context, bool isTopBarExtend,
                                                                              std::function<void()> closeList) const {
  if (!account) return {};
  const l10n::L10n t = l10n::L10n::of(context);
  const QPointer<QWidget> anchor(context);
  std::vector<AccountTileAction> actions{{t.trade_account_untie(), closingFirst(closeList, unbindOf(account, anchor))}};
  if (account->isLogin()) {
    actions.push_back({t.trade_account_quit(), closingFirst(closeList, logoutOf(account, anchor))});
    return actions;
  }
  const AccountPtr& current = AccountManager::shared().account();
  const bool isCurrent = current && current->accountNo == account->accountNo;
  const QString title = !isTopBarExtend || isCurrent ? t.trade_account_login() : t.trade_account_switch();
  actions.push_back({title, closingFirst(std::move(closeList), addOf(account))});
  return actions;
}

std::vector<AccountTileAction> TradeAccountViewModel::getAssetAccountActions(const AccountPtr& account,
                                                                             QWidget* context) const {
  if (!account) return {};
  const l10n::L10n t = l10n::L10n::of(context);
  const QPointer<QWidget> anchor(context);
  if (account->isLogin()) {
    return {{t.trade_account_setting(), addOf(account)},
            {t.trade_account_unbind(), unbindOf(account, anchor)},
            {t.trade_account_logout(), logoutOf(account, anchor)}};
  }
  return {{t.trade_account_switch_login(), addOf(account)}, {t.trade_account_unbind(), unbindOf(account, anchor)}};
}

void TradeAccountViewModel::changeToAsset() {
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  if (!navigator.isAsset()) navigator.setActiveBarKey(QStringLiteral("asset"));
}

QCoro::Task<void> TradeAccountViewModel::onRefresh() {
  std::vector<QCoro::Task<void>> all;
  all.push_back(AccountManager::shared().fetchAccounts());
  all.push_back([]() -> QCoro::Task<void> { (void)co_await providers::TradeManager::shared().requestAccountMainAssets(); }());
  all.push_back(UserManager::shared().bindMoreAccountsAllowed());
  co_await async::whenAll(std::move(all));
  (void)config::statistic::AssetsEvent::clickMineAccountRefresh().report();
}

void TradeAccountViewModel::processSecondaryTap(QWidget* context, const AccountPtr& account) {
  if (!account || account->isLogin() || !_secondaryTap) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(context);
  if (!host) return;
  menu::DTMenuItem unbind;
  unbind.title = l10n::L10n::of(context).account_trade_unbind();
  unbind.willCloseDialog = true;
  unbind.onItemTap = unbindOf(account, QPointer<QWidget>(context));
  menu::DTMenuConfig::show(context, {std::move(unbind)}, host->mapFromGlobal(*_secondaryTap));
}

void TradeAccountViewModel::processSecondaryTapDown(QPoint globalPosition, const AccountPtr& account) {
  if (account && !account->isLogin()) _secondaryTap = globalPosition;
}

}  // namespace qorvi::module::main
