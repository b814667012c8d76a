// What opening the trade sign-in costs: from the action "/userAccount/account_login"
// (through the app controller, as every caller runs it) to the window's first
// painted frame with the dialog's page in it (goal: at most 60 ms warm,
// median of 20, and at most 3 times the same for a bare 344 × 300 dialog
// holding one label, measured in the same run).
#include "app/root/routes/module_list.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "navigator/route.h"
#include "support/bench_loop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::spinUntil;

// Notes the first paint of the widget the opened dialog shows.
class FirstPaint final : public QObject {
public:
  std::function<bool(QObject*)> isContent;
  bool painted = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && isContent && isContent(watched)) painted = true;
    return false;
  }
};

// The terminal's routes on a navigator over an empty home page, in a shown window.
struct Host {
  Host() : modules(std::make_shared<config::ModuleList>()) {
    // The main window: the dialog opens here, not through another window.
    if (ErrorGuard::instance().windowFlag().isEmpty()) ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    window.resize(1000, 700);
    nav = new navigator::Navigator(&key, &window);
    nav->setRouteFactory(app.generator());
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}},
                                           [](QWidget* parent, const auto&) { return new QWidget(parent); }));
    window.show();
    spinUntil([] { return false; }, 200);
  }
  ~Host() {
    delete nav;
    controller::AppController::resetInstance();
  }
  // The window's navigator is the application's: actions find their context there.
  navigator::NavigatorKey& key = controller::globalNavigatorKey();
  std::shared_ptr<config::ModuleList> modules;
  QWidget window;
  navigator::Navigator* nav = nullptr;
};

// Opens with `open`, spins until the content's first paint, then closes the dialog untimed.
template <class Open>
void firstFrame(benchmark::State& state, FirstPaint& probe, Open open) {
  Host host;
  qApp->installEventFilter(&probe);
  for (auto _ : state) {
    probe.painted = false;
    QElapsedTimer t;
    t.start();
    open(host);
    if (!spinUntil([&] { return probe.painted; })) {
      state.SkipWithError("the dialog never painted");
      break;
    }
    state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
    QPointer<ui::DesktopDialog> shown;
    for (ui::DesktopDialog* d : host.window.findChildren<ui::DesktopDialog*>()) {
      if (d->isVisible()) shown = d;
    }
    if (shown) shown->pop(false);
    spinUntil([&] { return !shown || !shown->isVisible(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  qApp->removeEventFilter(&probe);
}

void BM_TradeLoginActionFirstFrame(benchmark::State& state) {
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("10000001");
  const QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(account)}};
  FirstPaint probe;
  probe.isContent = [](QObject* o) { return qobject_cast<module::user_account::TradeLoginPage*>(o) != nullptr; };
  firstFrame(state, probe, [&arguments](Host&) {
    async::spawn([arguments]() -> QCoro::Task<void> {
      try {
        (void)co_await controller::AppController::invokePath(providers::AccountManager::kTradeLoginAction, arguments);
      } catch (const std::exception& e) {
        qWarning("the action failed: %s", e.what());
      }
    });
  });
}
BENCHMARK(BM_TradeLoginActionFirstFrame)
    ->Iterations(5)
    ->Repetitions(20)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BareDialogFirstFrame(benchmark::State& state) {
  FirstPaint probe;
  probe.isContent = [](QObject* o) { return o->objectName() == u"bare_dialog_label"; };
  firstFrame(state, probe, [](Host& host) {
    QWidget* context = host.nav->topRoute()->widget();
    auto* label = new QLabel(QStringLiteral("交易登录"));
    label->setObjectName(QStringLiteral("bare_dialog_label"));
    async::spawn([context, label]() -> QCoro::Task<void> {
      (void)co_await ui::DesktopDialog::show(context, label, QString(), 300, 344);
    });
  });
}
BENCHMARK(BM_BareDialogFirstFrame)
    ->Iterations(5)
    ->Repetitions(20)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
