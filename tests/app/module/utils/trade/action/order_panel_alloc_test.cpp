// What one keystroke in the order panel costs in memory does not grow with
// the trading state: the panel's rebuild and its quick-quantity figures read
// the account's positions and orders where the trading state keeps them,
// never a copy of every record per keystroke. The window thread's
// allocations are counted around one quantity edit, over a small and a
// large state of the same account.
#include "order_panel_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> countedBytes{0};
std::thread::id countedThread;

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed) && std::this_thread::get_id() == countedThread) {
    countedBytes.fetch_add(size, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace qorvi::module::trade {
namespace {

using providers::TradeInfo;

// The account's state with `n` positions and `n` orders of other securities.
TradeInfo stateOf(int n) {
  TradeInfo info = TradeManager::shared().getCurrentAccountTradeInfo(core::CurrencyType::HKD);
  info.positionList.resize(std::size_t(n));
  info.orderList.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const QString code = QStringLiteral("%1.HK").arg(10000 + i, 5, 10, QLatin1Char('0'));
    providers::TradePosition& p = info.positionList[std::size_t(i)];
    p.stockCode = code;
    p.stockName = QStringLiteral("name-") + code;
    p.assetCode = code;
    p.tradeQty = 1000;
    providers::TradeOrder& o = info.orderList[std::size_t(i)];
    o.stockCode = code;
    o.assetCode = code;
    o.orderId = QString::number(i);
    o.orderQty = 100;
  }
  return info;
}

class OrderPanelAllocation : public OrderPanelSim {
protected:
  // Bytes the window thread allocates for one quantity edit over `n` records.
  std::size_t keystrokeBytes(TradeAction* panel, int n, const QString& quantity) {
    TradeManager::shared()._setTradeInfoByAccountNo(QStringLiteral("A1"), core::CurrencyType::HKD, stateOf(n));
    settle(50);
    countedThread = std::this_thread::get_id();
    countedBytes = 0;
    counting = true;
    container->viewModel()->amountController.setText(quantity);
    counting = false;
    EXPECT_EQ(panel->quantity, quantity.toLongLong());
    return countedBytes.load();
  }
};

TEST_F(OrderPanelAllocation, AKeystrokeCostsTheSameOverAFewRecordsAndOverThousands) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  ASSERT_GT(panel->quantity, 0);
  const std::size_t few = keystrokeBytes(panel, 5, QStringLiteral("200"));
  const std::size_t many = keystrokeBytes(panel, 5000, QStringLiteral("300"));
  // A copy of 5,000 positions and orders alone is megabytes.
  EXPECT_LT(many, few + 64 * 1024) << "few: " << few << " bytes, many: " << many << " bytes";
}

}  // namespace
}  // namespace qorvi::module::trade
