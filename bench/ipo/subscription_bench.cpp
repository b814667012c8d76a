// The subscription form's figures, offscreen: choosing a quantity recomputes
// the offering info in exact decimals; the cost bar repaints after it; the
// quantity sheet with 300 rows paints its first frame, then a frame per
// scroll step.
#include "app/module/ipo/pages/ipo_offering/bottom_next.h"
#include "app/module/ipo/pages/ipo_offering/quantity_sheet.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qorvi;
using module::ipo::BottomNext;
using module::ipo::IpoApplyDetail;
using module::ipo::IpoOfferViewModel;
using module::ipo::OfferType;
using module::ipo::QuantityList;
using module::ipo::QuantitySheet;
using module::ipo::ShareBoundsItem;

// A share table like the broker's: `rows` quantities of a HKD 3.50 offer,
// the cash mark a third of the way down, the margin mark two thirds.
IpoApplyDetail detailWith(int rows, double price = 3.5) {
  IpoApplyDetail d;
  d.accountNo = QStringLiteral("80000001");
  d.stockCode = QStringLiteral("02476");
  d.stockName = QStringLiteral("祥云科技");
  d.currency = QStringLiteral("HKD");
  d.availableBalance = 62'575.05;
  d.availableIpoBalance = 1'062'575.05;
  d.appFeeCash = 50.0;
  d.appFeeSF = 100.0;
  d.defaultFinPercent = 90.0;
  d.defaultInterestRate = 3.8;
  d.marginTimes = 10;
  d.singleVolume = 1000;
  std::vector<ShareBoundsItem> items;
  for (int i = 0; i < rows; ++i) {
    ShareBoundsItem r;
    r.shareHands = i + 1;
    r.shareQty = (i + 1) * 1000;
    const double value = (i + 1) * 1000 * price;
    r.priceMultiQty = value;
    r.initAmount = std::round(value * 1.010085 * 100) / 100;
    r.calFinAmount = std::round(value * 90) / 100;
    r.calCashAmount = *r.initAmount - *r.calFinAmount;
    r.isEffect = QStringLiteral("1");
    r.highmark = i == rows / 3 ? QStringLiteral("C") : i == 2 * rows / 3 ? QStringLiteral("M") : QString();
    items.push_back(r);
  }
  d.shareBounds = std::move(items);
  return d;
}

quote::ipo::AvailableItem dated() {
  quote::ipo::AvailableItem item;
  item.paymentDate = QStringLiteral("20261223");
  item.allotDate = QStringLiteral("20261230");
  return item;
}

struct Form {
  explicit Form(int rows) {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    vm.initState(QStringLiteral("02476.hk"), dated());
    vm.applyDetail(detailWith(rows), QStringLiteral("80000001"));
  }
  IpoOfferViewModel vm;
};

// A margin choice: interest and total in Decimal, the store written twice.
void BM_ChooseQuantityRecomputesTheOfferingInfo(benchmark::State& state) {
  Form form(40);
  form.vm.changeOfferingType(OfferType::SF);
  const std::vector<ShareBoundsItem> rows = *form.vm.store().applyDetail.value()->shareBounds;
  std::size_t i = 0;
  for (auto _ : state) {
    form.vm.selectShareBoundsItem(rows[i++ % rows.size()]);
    benchmark::DoNotOptimize(form.vm.store().offeringInfo.value());
  }
  state.SetLabel("target 20 us");
}
BENCHMARK(BM_ChooseQuantityRecomputesTheOfferingInfo)->Unit(benchmark::kMicrosecond);

// The computation alone, without the store: how much of the above is the
// Decimal arithmetic.
void BM_OfferingInfoComputationOnly(benchmark::State& state) {
  Form form(40);
  const std::vector<ShareBoundsItem> rows = *form.vm.store().applyDetail.value()->shareBounds;
  const std::optional<IpoApplyDetail> detail = form.vm.store().applyDetail.value();
  const std::optional<qint64> days = IpoOfferViewModel::financingDays(form.vm.availableItem());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IpoOfferViewModel::computeOfferingInfo(detail, rows[i++ % rows.size()], OfferType::SF,
                                                                    days, QString()));
  }
}
BENCHMARK(BM_OfferingInfoComputationOnly)->Unit(benchmark::kMicrosecond);

// A choice, then the cost bar's repaint (the panel expanded: its rows too),
// over the area a choice changes.
void BM_CostBarRepaintAfterAChoice(benchmark::State& state) {
  Form form(40);
  QWidget page;
  page.resize(380, 725);
  auto* bar = new BottomNext(form.vm, {}, &page);
  bar->setGeometry(page.rect());
  page.show();
  bar->updateSize(false);
  QCoreApplication::processEvents();
  const std::vector<ShareBoundsItem> rows = *form.vm.store().applyDetail.value()->shareBounds;
  std::size_t i = 0;
  for (auto _ : state) {
    form.vm.selectShareBoundsItem(rows[i++ % rows.size()]);
    QElapsedTimer timer;
    timer.start();
    bar->repaint(bar->figuresRect());
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  state.SetLabel("target 2 ms");
}
BENCHMARK(BM_CostBarRepaintAfterAChoice)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening the sheet on 300 rows of group A: built, laid out and painted once.
void BM_QuantitySheet300RowsFirstFrame(benchmark::State& state) {
  Form form(300);
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QuantitySheet sheet(form.vm, {});
    sheet.resize(380, sheet.sizeHint().height());
    sheet.show();
    sheet.repaint();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (!sheet.list(0) || sheet.list(0)->items().size() != 300) state.SkipWithError("300 rows expected in group A");
  }
  state.SetLabel("target 16 ms");
}
BENCHMARK(BM_QuantitySheet300RowsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One scroll step of the open sheet and its frame.
void BM_QuantitySheet300RowsScrollFrame(benchmark::State& state) {
  Form form(300);
  QuantitySheet sheet(form.vm, {});
  sheet.resize(380, sheet.sizeHint().height());
  sheet.show();
  QCoreApplication::processEvents();
  QuantityList* list = sheet.list(0);
  QScrollBar* bar = list->verticalScrollBar();
  int step = bar->singleStep() * 3;
  for (auto _ : state) {
    if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
    QElapsedTimer timer;
    timer.start();
    bar->setValue(bar->value() + step);
    list->viewport()->repaint();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  state.SetLabel("target 4 ms");
}
BENCHMARK(BM_QuantitySheet300RowsScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
