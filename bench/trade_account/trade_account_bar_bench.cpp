// The title bar's account drop-down with 20 bound accounts, offscreen: a
// click on its button up to the window's first frame with the list painted,
// and the open list's rebuild when one account's state changes (signed in or
// out in turn) up to the next frame.
#include "app/module/main/pages/trade_account/top_bar_account_list.h"
#include "app/module/main/pages/trade_account/top_bar_account_page.h"
#include "app/module/main/pages/trade_account/trade_account_container.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main::TopBarAccountPage;
using module::main::TradeAccountContainer;
using module::main::TradeAccountPositionType;
using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;

void twentyAccounts() {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  providers::UserManager::shared().updateSession(QStringLiteral("us"), QStringLiteral("os"), QStringLiteral("k"));
  providers::UserManager::shared().setWhiteListSwitchOn(true);
  QList<AccountPtr> list;
  for (int i = 0; i < 20; ++i) {
    auto a = std::make_shared<Account>();
    a->accountNo = QString::number(80000100 + i);
    a->accountType = i % 2 ? QStringLiteral("2") : QStringLiteral("1");
    a->accountAlias = i % 3 ? QString() : QStringLiteral("账户%1").arg(i);
    a->lastLoginTime = QDateTime::currentDateTime().addSecs(-60 * (i + 1));
    if (i < 5) a->updateSession(*a->lastLoginTime, QStringLiteral("s-") + a->accountNo);
    list << a;
  }
  AccountManager::shared().updateAccountList(list);
  AccountManager::shared().updateCurrentAccount(list.first());
}

struct Window {
  Window() {
    auto* content = new QWidget;
    container = new TradeAccountContainer(TradeAccountPositionType::tradeAccountTopBar, content);
    host.setContent(content);
    host.resize(1440, 860);
    host.show();
    container->adjustSize();
    container->move(1440 - container->width() - 200, 8);
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
  [[nodiscard]] TopBarAccountPage* bar() const { return static_cast<TopBarAccountPage*>(container->page()); }
  void clickDropDown() const {
    QWidget* button = bar()->dropDownButton();
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
  }
  overlay::OverlayHost host;
  TradeAccountContainer* container;
};

// A click and the window's first frame with the list.
[[gnu::noinline]] void clickAndPaint(Window& w) {
  w.clickDropDown();
  w.host.repaint();
}

void BM_DropDownClickToFirstFrame20Accounts(benchmark::State& state) {
  twentyAccounts();
  Window w;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    // The frame: everything the window shows, the open list included.
    clickAndPaint(w);
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (!w.bar()->accountList()) state.SkipWithError("the list did not open");
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    Window::settle();
  }
}
BENCHMARK(BM_DropDownClickToFirstFrame20Accounts)->UseManualTime()->Unit(benchmark::kMillisecond);

// One account signed in or out and told: the list follows (its cells and
// their layout) up to the point where the next frame would paint.
[[gnu::noinline]] void changeAndRebuild(const AccountPtr& changing, bool signIn) {
  if (signIn) {
    changing->updateSession(QDateTime::currentDateTime(), QStringLiteral("s-bench"));
  } else {
    changing->logout();
  }
  AccountManager::shared().notifyListeners();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The next frame, as the event loop makes it: what was marked changed.
[[gnu::noinline]] void nextFrame() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void BM_DropDownRebuildOnAccountState20Accounts(benchmark::State& state) {
  twentyAccounts();
  Window w;
  w.clickDropDown();
  Window::settle();
  module::main::TopBarAccountList* list = w.bar()->accountList();
  if (!list) {
    state.SkipWithError("the list did not open");
    return;
  }
  const AccountPtr changing = AccountManager::shared().accountList()[10];
  bool signedIn = false;
  double frames = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    signedIn = !signedIn;
    changeAndRebuild(changing, signedIn);
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    timer.restart();
    nextFrame();
    frames += static_cast<double>(timer.nsecsElapsed()) / 1e3;
  }
  state.counters["rebuilds"] = list->rebuilds();
  // The frame after each rebuild, in microseconds.
  state.counters["frame_us"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
}
BENCHMARK(BM_DropDownRebuildOnAccountState20Accounts)->UseManualTime()->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void repaintOnce(QWidget* list) { list->repaint(); }

// The same-run baseline: the open list painted again with nothing changed.
void BM_DropDownRepaintUnchanged20Accounts(benchmark::State& state) {
  twentyAccounts();
  Window w;
  w.clickDropDown();
  Window::settle();
  module::main::TopBarAccountList* list = w.bar()->accountList();
  if (!list) {
    state.SkipWithError("the list did not open");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    repaintOnce(list);
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
}
BENCHMARK(BM_DropDownRepaintUnchanged20Accounts)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
