// The trade-account bar's screen logic, shared by its two forms (the title
// bar's and the assets page's): the accounts in the bar's order, what the
// bar offers (drop-down, add button) and the actions of each account. It
// follows the account and user states and notifies on each of their changes.
#pragma once

#include "app/module/utils/user_account/account_list_tile.h"
#include "app/providers/models/account.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::main {

enum class TradeAccountPositionType { tradeAccountTopBar, tradeAccountAsset };

struct TradeAccountUtils {
  TradeAccountUtils() = delete;
  // The first two characters, or the text itself when shorter.
  [[nodiscard]] static QString startSubstring(const QString& text);

  // Where the drop-down's top-left goes: 312 left of the button's top-left
  // and 10 below its foot, moved back inside `window` (all global) when that
  // would put the panel outside it, as in a narrow window.
  [[nodiscard]] static QPoint dropDownOrigin(const QRect& button, const QSize& panel, const QRect& window);
  // The height of the drop-down's account list: every 32-px entry up to
  // five, a 164-px scrolling list from six.
  [[nodiscard]] static int dropDownListHeight(int accounts);
  [[nodiscard]] static bool dropDownScrolls(int accounts) { return accounts >= 6; }
  // The assets form's cards, 80 high and 12 apart: all of them up to two, a
  // 240-px scrolling list from three.
  [[nodiscard]] static int assetListHeight(int accounts);
  [[nodiscard]] static bool assetListScrolls(int accounts) { return accounts >= 3; }
};

class TradeAccountViewModel final : public view_model::ViewModelNotifier {
public:
  TradeAccountViewModel();
  ~TradeAccountViewModel() override;

  // Signed-in accounts first, each group most recent login first (the
  // manager's list is reordered in place).
  [[nodiscard]] QList<providers::AccountPtr> accountListSorted() const;
  [[nodiscard]] bool accountListEmpty() const;
  // The drop-down: never without a user; with leave to bind more always;
  // otherwise only for more than one account.
  [[nodiscard]] bool isShowExtend() const;
  // A signed-in user who may bind more and has at least one account.
  [[nodiscard]] bool showBindMoreAccountsIcon() const;
  // "现金", "孖展", "证券"; empty without an account or a type.
  [[nodiscard]] static QString getAccountType(const QWidget* context, const providers::AccountPtr& account);
  [[nodiscard]] static bool getIsAccountLogin(const providers::AccountPtr& account);

  // Signed in: the settings window (once the biometric check passes);
  // otherwise the trade login for that account.
  static QCoro::Task<void> addTradeAccount(providers::AccountPtr account);
  // The trade login at its account step, for a new account.
  static QCoro::Task<void> bindTradeAccount();
  // What opens the settings window of the current account; the composition
  // root sets it (unset: nothing opens).
  static void setOpenAccountSetting(std::function<void()> open);

  // The actions of an account in the title bar (`isTopBarExtend`: in its
  // drop-down, where each action first closes the list through `closeList`).
  [[nodiscard]] std::vector<AccountTileAction> getTopBarAccountActions(const providers::AccountPtr& account,
                                                                       QWidget* context, bool isTopBarExtend = false,
                                                                       std::function<void()> closeList = {}) const;
  [[nodiscard]] std::vector<AccountTileAction> getAssetAccountActions(const providers::AccountPtr& account,
                                                                      QWidget* context) const;

  // The assets page, unless it is the side bar's page already.
  static void changeToAsset();
  // The accounts, the current account's main assets and the leave to bind
  // more, fetched together; the click is reported once all three are done.
  static QCoro::Task<void> onRefresh();

  // The position of the last right press on a signed-out card.
  void processSecondaryTapDown(QPoint globalPosition, const providers::AccountPtr& account);
  [[nodiscard]] const std::optional<QPoint>& secondaryTapPosition() const { return _secondaryTap; }
  // On a signed-out card with a press remembered: the menu with "解绑账户" at
  // that press, which opens the unbind dialog. Otherwise nothing.
  void processSecondaryTap(QWidget* context, const providers::AccountPtr& account);

  // The drop-down's pop-over while it is open (the last one opened).
  [[nodiscard]] const overlay::OverlayEntryPtr& accountListOverlay() const { return _accountListOverlay; }
  void setAccountListOverlay(overlay::OverlayEntryPtr entry) { _accountListOverlay = std::move(entry); }

private:
  std::optional<QPoint> _secondaryTap;
  overlay::OverlayEntryPtr _accountListOverlay;
};

}  // namespace qorvi::module::main
