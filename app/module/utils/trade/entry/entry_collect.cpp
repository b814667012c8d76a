#include "app/module/utils/trade/entry/entry_collect.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/providers/account_manager.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/function_entry_style.h"
#include "async/spawn.h"

#include <QPointer>
#include <type_traits>

namespace qorvi::module::trade {
namespace {

using ClickEventMessage = std::remove_cvref_t<decltype(config::statistic::ClickEvents::more())>;
using Events = config::statistic::ClickEvents;
using Action = std::function<QCoro::Task<void>(QWidget* context)>;

EntryCollect::MoreOpener& moreOpener() {
  static EntryCollect::MoreOpener opener;
  return opener;
}

l10n::L10n texts() { return l10n::L10n(); }

// A route that fails to open (one whose page has not landed yet, a refused
// argument) is logged; the tap does nothing else.
QCoro::Task<void> awaitRoute(QString path, QCoro::Task<QVariant> task) {
  try {
    (void)co_await std::move(task);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("entry %1 could not open: %2").arg(path, QString::fromUtf8(e.what())));
  }
}

Action invokeRoute(QString path, QVariantMap arguments = {}) {
  return [path = std::move(path), arguments = std::move(arguments)](QWidget*) -> QCoro::Task<void> {
    co_await awaitRoute(path, controller::AppController::invokePath(path, arguments));
  };
}

Action pushRoute(QString path) {
  return [path = std::move(path)](QWidget*) -> QCoro::Task<void> {
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) co_return;
    co_await awaitRoute(path, app->push(path));
  };
}

// Runs `action` once the current account is signed in (the trade login first
// when it is not); not awaited.
void withAccount(QWidget* context, const Action& action) {
  providers::afterTradeLogin(context, [action](QWidget* c) -> QCoro::Task<bool> {
    co_await action(c);
    co_return true;
  });
}

void run(QWidget* context, const Action& action) {
  QPointer<QWidget> guard(context);
  async::spawn([guard, action]() -> QCoro::Task<void> { co_await action(guard.data()); }());
}

// Without a signed-in current account: "您还未登录" and nothing else.
void ifSignedIn(QWidget* context, const std::function<void(QWidget*, providers::AccountPtr)>& action) {
  providers::AccountPtr account = providers::AccountManager::shared().account();
  if (!account || !account->isLogin()) {
    ui::QORVLoading::showInfo(l10n::L10n::of(context).trade_toastNotLogin());
    return;
  }
  action(context, std::move(account));
}

struct Look {
  char32_t icon;
  QColor color;
};

const theme::FunctionEntryStyle& colors() { return theme::functionEntryStyle(); }

EntryItem item(QString title, std::optional<Look> look, std::function<void(QWidget*)> tap,
               const ClickEventMessage* event) {
  EntryItem e;
  e.title = std::move(title);
  if (look) {
    e.icon = look->icon;
    e.color = look->color;
  }
  e.onTap = [tap = std::move(tap), event](QWidget* context) {
    tap(context);
    // Reported once the action has started, whatever the login outcome.
    if (event != nullptr) (void)event->report();
  };
  return e;
}

EntryItem checked(QString title, Look look, Action action, const ClickEventMessage* event) {
  return item(std::move(title), look, [action = std::move(action)](QWidget* c) { withAccount(c, action); }, event);
}

EntryItem unchecked(QString title, Look look, Action action, const ClickEventMessage* event) {
  return item(std::move(title), look, [action = std::move(action)](QWidget* c) { run(c, action); }, event);
}

Action money(QString route) {
  return [route = std::move(route)](QWidget* context) -> QCoro::Task<void> {
    co_await function::EntryCollect::requestEddaToken(context, route);
  };
}

}  // namespace

void EntryCollect::setMoreOpener(MoreOpener opener) { moreOpener() = std::move(opener); }

EntryItem EntryCollect::ksjy() {
  return checked(texts().tradeTab_entryName1(), {0xE62D, colors().fastTrade},
                 invokeRoute(kTradePageRoute, {{QStringLiteral("assetId"), QString()}}), &Events::fastTrade());
}

EntryItem EntryCollect::xgzx() {
  // The IPO window asks for the trade login itself.
  return unchecked(
      texts().tradeTab_entryName2(), {0xE672, colors().newStockCentre},
      [](QWidget*) -> QCoro::Task<void> { co_await IPOWindow::showCenter(false); }, &Events::ipoCenter());
}

EntryItem EntryCollect::jrdd() {
  return checked(texts().tradeTab_entryName7(), {0xE669, colors().todayOrders}, invokeRoute(kOrderListRoute),
                 &Events::todayOrders());
}

EntryItem EntryCollect::lsdd() {
  return checked(texts().tradeTab_entryName9(), {0xE66C, colors().historyOrders}, invokeRoute(kHistoryListRoute),
                 &Events::historyOrders());
}

EntryItem EntryCollect::ccjl() {
  return checked(texts().tradeTab_entryName19(), {0xE687, colors().rollover}, pushRoute(kRolloverRoute), &Events::rollovers());
}

EntryItem EntryCollect::apjy() {
  return checked(texts().tradePage_mainTitle3(), {0xE69D, colors().greyMarket},
                 invokeRoute(kTradePageRoute, {{QStringLiteral("assetId"), QString()},
                                               {QStringLiteral("tradePageMode"), QStringLiteral("greyMarket")}}),
                 &Events::referenceGreyMarket());
}

EntryItem EntryCollect::tck() {
  return checked(texts().tradeTab_entryName3(), {0xE685, colors().cashIn}, money(function::EntryCollect::kCashInOutRoute),
                 &Events::storeCash());
}

EntryItem EntryCollect::edda() {
  return checked(texts().tradeTab_entryName6(), {0xE684, colors().edda}, money(function::EntryCollect::kEddaRoute),
                 &Events::pickUpCash());
}

EntryItem EntryCollect::crjjl() {
  return checked(texts().tradeTab_entryName10(), {0xE66A, colors().cashRecords},
                 money(function::EntryCollect::kCashInOutLogRoute), nullptr);
}

EntryItem EntryCollect::ckhl() {
  return unchecked(texts().tradeTab_entryName11(), {0xE667, colors().exchangeRates}, invokeRoute(kExchangeRateRoute),
                   &Events::referenceExchangeRate());
}

EntryItem EntryCollect::grzl() {
  return checked(texts().personal_profile_pop(), {0xE686, colors().personalProfile}, pushRoute(kPersonalProfileRoute), nullptr);
}

EntryItem EntryCollect::crpq() {
  // The window fetches its token and checks the account itself.
  return unchecked(
      texts().tradeTab_entryName20(), {0xE69B, colors().riskQuestionnaire},
      [](QWidget* context) -> QCoro::Task<void> { co_await CrpqWindow::show(context); }, &Events::crpQ());
}

EntryItem EntryCollect::wdjd() {
  return checked(texts().tradeTab_entryName5(), {0xE671, colors().statements}, pushRoute(kStatementRoute),
                 &Events::mystatement());
}

EntryItem EntryCollect::zhsz() {
  return item(
      texts().tradeTab_entryName18(), Look{0xE674, colors().accountSetting},
      [](QWidget* context) {
        ifSignedIn(context, [](QWidget*, providers::AccountPtr account) {
          controller::AppController* app = controller::AppController::instance();
          if (app == nullptr) return;
          QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(std::move(account))}};
          async::spawn(awaitRoute(kAccountManageRoute, app->push(kAccountManageRoute, std::move(arguments))));
        });
      },
      nullptr);
}

EntryItem EntryCollect::tcdl() {
  return item(
      texts().account_buttonLogout(), Look{0xE673, colors().logOut},
      [](QWidget* context) {
        ifSignedIn(context, [](QWidget* c, providers::AccountPtr account) {
          async::spawn(showAccountLogout(c, std::move(account)));
        });
      },
      nullptr);
}

EntryItem EntryCollect::gdgn() {
  return item(
      texts().tradeTab_entryName8(), std::nullopt,
      [](QWidget* context) {
        if (moreOpener()) {
          moreOpener()(context);
          return;
        }
        app_core::QORVLog::info(QStringLiteral("entry gdgn: no more-functions popup installed"));
      },
      &Events::more());
}

std::vector<std::pair<QString, std::vector<EntryItem>>> EntryCollect::entriesPopupMap() {
  const l10n::L10n t = texts();
  return {{t.tradeTab_entryType1(), {ksjy(), xgzx(), jrdd(), lsdd(), ccjl(), apjy()}},
          {t.tradeTab_entryType2(), {tck(), edda(), crjjl(), ckhl()}},
          {t.tradeTab_entryType3(), {grzl(), crpq(), wdjd(), zhsz(), tcdl()}}};
}

}  // namespace qorvi::module::trade
