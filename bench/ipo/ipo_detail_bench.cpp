// The IPO detail page at 380 × 725 with its five answers cached (the source
// answers at once): from making the page, with every pane built, to its first
// frame painted with the answers in it (≤ 50 ms). Timed on the main thread's
// own CPU clock (the machine is shared); `panes` counts the panes built.
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;
using namespace qorvi::module::ipo;
using quote::ipo::AvailableItem;
using quote::ipo::CompanyProfileBean;
using quote::ipo::IPOList;
using quote::ipo::IpoStockBaseInfo;
using quote::ipo::OfferingDetails;

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

AvailableItem item() {
  AvailableItem i;
  i.stockCode = QStringLiteral("02476");
  i.stockName = QStringLiteral("祥云科技");
  i.ipoStatus = QStringLiteral("2");
  i.isEffect = QStringLiteral("1");
  i.appDate = QStringLiteral("20261214");
  i.appDealine2 = QStringLiteral("20261218120000");
  i.allotDate = QStringLiteral("20261222");
  i.tradeDate = QStringLiteral("20261223");
  return i;
}

OfferingDetails details() {
  OfferingDetails d;
  d.publishedData.issuePriceF = 3.1;
  d.publishedData.issuePriceC = 3.5;
  d.publishedData.expectMarketVal = QStringLiteral("1,234,500,000");
  d.publishedData.totalShare = 5e8;
  d.publishedData.placingShares = 5e7;
  d.publishedData.oneLotShare = 1000;
  d.publishedData.admissionFee = 3535.27;
  d.publishedData.industryName = QStringLiteral("软件服务");
  d.financingOverviewB.subMultiple = 12.5;
  return d;
}

CompanyProfileBean profile() {
  CompanyProfileBean p;
  for (int i = 0; i < 8; ++i) {
    p.cornerstoneInvestor.push_back({.investor = QStringLiteral("基石投资者%1号").arg(i), .proportion = 1.5 + i,
                                     .restrictedEndDate = QStringLiteral("20270605")});
    p.sponsor.push_back({.sponsor = QStringLiteral("保荐人%1").arg(i), .nearlyYearNum = i});
    p.underwriter.push_back({.underwriter = QStringLiteral("承销商%1").arg(i), .nearlyYearNum = i + 2});
  }
  return p;
}

// Every answer at once, as from a cache.
IpoDetailSource cached() {
  IpoDetailSource s;
  s.ipoBaseInfo = [](std::optional<QString>, QString, std::optional<QString>)
      -> QCoro::Task<core::Result<IPOList, core::CError>> { co_return core::Success(IPOList{{item()}}); };
  s.stockBaseInfo = [](QStringList) -> QCoro::Task<quote::QuoteResult<std::vector<IpoStockBaseInfo>>> {
    IpoStockBaseInfo b;
    b.name = QStringLiteral("祥云科技");
    co_return core::Success(std::vector<IpoStockBaseInfo>{b});
  };
  s.offeringDetail = [](QString, QString) -> QCoro::Task<quote::QuoteResult<OfferingDetails>> {
    co_return core::Success(details());
  };
  s.companyProfile = [](QString) -> QCoro::Task<quote::QuoteResult<CompanyProfileBean>> {
    co_return core::Success(profile());
  };
  s.noticeUrl = [](QString) -> QCoro::Task<quote::QuoteResult<std::optional<QString>>> {
    co_return core::Success(std::optional<QString>(QStringLiteral("https://web.example/p.pdf")));
  };
  s.isFollow = [](QString) -> QCoro::Task<bool> { co_return true; };
  s.addWatchlist = [](QWidget*, QString) -> QCoro::Task<bool> { co_return true; };
  s.removeWatchlist = [](QWidget*, QString) -> QCoro::Task<bool> { co_return true; };
  return s;
}

void BM_IpoDetailFirstFrame(benchmark::State& state) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  int panes = 0;
  for (auto _ : state) {
    const double t0 = threadCpuMs();
    IpoDetailPage::Hooks hooks;
    hooks.source = cached();
    hooks.showApply = [](QString, AvailableItem) {};
    hooks.showRecodeDetail = [](QString, QString, QString) {};
    auto page = std::make_unique<IpoDetailPage>(QStringLiteral("02476.hk"), false, std::nullopt, std::nullopt, nullptr,
                                                std::move(hooks));
    page->resize(380, 725);
    page->show();
    // The first frame starts the load; the answers land on the next turns.
    while (!page->viewModel().store().companyProfile.value() || !page->viewModel().store().availableItem.value()) {
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    page->repaint();
    state.SetIterationTime((threadCpuMs() - t0) / 1e3);
    state.PauseTiming();
    panes = static_cast<int>(page->panes().size());
    page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["panes"] = panes;
}
BENCHMARK(BM_IpoDetailFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
