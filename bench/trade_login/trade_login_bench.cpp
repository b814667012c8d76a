// What opening the trade sign-in costs: from the action's body to the first
// painted frame of the window with the dialog over it (goal: at most 60 ms,
// median of 20, and at most 3 times the same for a bare 344 × 300 dialog
// holding one label, measured in the same run).
#include "app/module/user_account/pages/trade_login/trade_login_action.h"
#include "app/providers/models/account.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "navigator/route.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

// A window with a navigator on an empty home page, where the dialogs open.
struct Host {
  Host() {
    window.resize(1000, 700);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    nav = new navigator::Navigator(&key, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      return home;
    }));
    window.show();
    QCoreApplication::processEvents();
  }
  navigator::NavigatorKey key;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
};

// Opens with `open`, paints the first frame, then closes the dialog untimed.
template <class Open>
void firstFrame(benchmark::State& state, Open open) {
  Host host;
  QImage frame(1000, 700, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    auto task = open(host.home);
    // The dialog just opened is the visible one (a closed one may linger a moment).
    ui::DesktopDialog* dialog = nullptr;
    for (ui::DesktopDialog* d : host.window.findChildren<ui::DesktopDialog*>()) {
      if (d->isVisible()) dialog = d;
    }
    if (!dialog) {
      state.SkipWithError("no dialog opened");
      return;
    }
    host.window.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    QPointer<ui::DesktopDialog> closing(dialog);
    dialog->pop(false);
    for (int i = 0; i < 50 && closing && closing->isVisible(); ++i) QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_TradeLoginActionFirstFrame(benchmark::State& state) {
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("10000001");
  const QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(account)}};
  firstFrame(state, [&arguments](QWidget* home) { return module::user_account::TradeLoginAction::show(home, arguments); });
}
BENCHMARK(BM_TradeLoginActionFirstFrame)->Iterations(5)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_BareDialogFirstFrame(benchmark::State& state) {
  firstFrame(state, [](QWidget* home) {
    return ui::DesktopDialog::show(home, new QLabel(QStringLiteral("交易登录")), QString(), 300, 344);
  });
}
BENCHMARK(BM_BareDialogFirstFrame)->Iterations(5)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
