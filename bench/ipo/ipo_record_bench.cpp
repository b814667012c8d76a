// In subscription_bench: the IPO records page at 380 × 725 with 300 applications. Timed on the main
// thread's own CPU clock (the machine is shared):
//  - FirstFrame: the answer stored in the view model, the page following it
//    and the first frame of the list's viewport painted (≤ 16 ms);
//  - NameStep: the same list again with the names of the basic quotes and
//    the frame it repaints (≤ 4 ms); `relaidOut` counts rows laid out again
//    by it (0: only the name lines change).
#include "app/module/ipo/pages/ipo_record/ipo_record_list.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"
#include "app/providers/account_manager.h"

#include <QCoro/QCoroTimer>
#include <QScrollArea>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

using namespace qorvi;
using namespace qorvi::module::ipo;

constexpr int kRecords = 300;

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::vector<IpoRecordItem> applications(bool named) {
  static const char* statuses[] = {"Pending", "Opening", "Cancelled", "Allotted", "UnAllotted", "REJECT"};
  std::vector<IpoRecordItem> out;
  out.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    IpoRecordItem r;
    r.orderNumber = QStringLiteral("IPO%1").arg(i, 6, 10, QLatin1Char('0'));
    r.stockCode = QStringLiteral("%1.hk").arg(2000 + i, 5, 10, QLatin1Char('0'));
    r.status = QString::fromLatin1(statuses[i % 6]);
    r.enableCancel = i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    r.appliedQuantity = 1000 * (i + 1);
    r.payableAmount = 3535.3 * (i + 1);
    r.currency = QStringLiteral("HKD");
    r.applicationType = i % 2 ? QStringLiteral("CASH") : QStringLiteral("MARGIN");
    r.appDateTime = QStringLiteral("20261218103000");
    if (named) r.stockName = QStringLiteral("新股%1号科技").arg(i);
    out.push_back(std::move(r));
  }
  return out;
}

// A source that never answers: the bench writes the answers itself.
IpoRecordSource silent() {
  IpoRecordSource s;
  s.records = [](QString, std::optional<QString>) -> QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> {
    co_await QCoro::sleepFor(std::chrono::hours(24));
    co_return core::Success<std::vector<IpoRecordItem>>{{}};
  };
  s.basicQuotes = [](QStringList) -> QCoro::Task<quote::QuoteModels> { co_return quote::QuoteModels{}; };
  return s;
}

struct Page {
  Page() {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = QStringLiteral("8800001");
    account->lastLoginTime = QDateTime::currentDateTime();
    account->updateSession(*account->lastLoginTime, QStringLiteral("bench-session"));
    providers::AccountManager::shared().updateAccountList({account});
    providers::AccountManager::shared().updateCurrentAccount(account);
    page = std::make_unique<IpoRecordPage>(std::make_unique<IpoRecordViewModel>(silent()), nullptr);
    page->resize(380, 725);
    page->show();
    QCoreApplication::processEvents();
  }
  QWidget* viewport() const { return page->list()->parentWidget(); }
  std::unique_ptr<IpoRecordPage> page;
};

void BM_IpoRecordsFirstFrame(benchmark::State& state) {
  const std::vector<IpoRecordItem> answer = applications(false);
  for (auto _ : state) {
    state.PauseTiming();
    Page p;
    state.ResumeTiming();
    const double t0 = threadCpuMs();
    p.page->viewModel().store().loadStatus.onlyUpdateValue(LoadStatus::success);
    p.page->viewModel().store().records = answer;
    p.viewport()->repaint();
    state.SetIterationTime((threadCpuMs() - t0) / 1e3);
    state.PauseTiming();
    p.page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IpoRecordsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IpoRecordsNameStep(benchmark::State& state) {
  const std::vector<IpoRecordItem> answer = applications(false);
  const std::vector<IpoRecordItem> named = applications(true);
  int relaid = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Page p;
    p.page->viewModel().store().loadStatus.onlyUpdateValue(LoadStatus::success);
    p.page->viewModel().store().records = answer;
    p.viewport()->repaint();
    const int before = p.page->list()->rowsLaidOut();
    state.ResumeTiming();
    const double t0 = threadCpuMs();
    p.page->viewModel().store().records = named;
    p.viewport()->repaint();
    state.SetIterationTime((threadCpuMs() - t0) / 1e3);
    state.PauseTiming();
    relaid += p.page->list()->rowsLaidOut() - before;
    p.page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["relaidOut"] = relaid;
}
BENCHMARK(BM_IpoRecordsNameStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
