#include "app/module/utils/kline_chart/indicator/indicator_model.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qorvi::kline::indicator {

namespace {

thread_local std::size_t tLiveBlocks = 0;

const QString& periodPrefix(int base) {
  static const QString priceMa = QStringLiteral("priceMa");
  static const QString priceEma = QStringLiteral("priceEma");
  static const QString volumeMa = QStringLiteral("volumeMa");
  return base == slot::kPriceMa ? priceMa : base == slot::kPriceEma ? priceEma : volumeMa;
}

constexpr std::array<const char*, 8> kSingleTags{"boll", "sar", "macd", "kdj", "rsi", "dmi", "wr", "obv"};

}  // namespace

namespace slot {

QString tagOf(int s) {
  if (s < 0 || s >= kCount) return {};
  if (s < kBoll) {
    const int base = s - s % 6;
    return periodPrefix(base) + QString::number(kPeriods[static_cast<std::size_t>(s % 6)]);
  }
  return QString::fromLatin1(kSingleTags[static_cast<std::size_t>(s - kBoll)]);
}

int ofTag(QStringView tag) {
  for (int base : {kPriceMa, kPriceEma, kVolumeMa}) {
    const QString& prefix = periodPrefix(base);
    if (!tag.startsWith(prefix)) continue;
    const QStringView digits = tag.mid(prefix.size());
    // Periods are written without leading zeros or signs.
    if (digits.isEmpty() || digits.front() == u'0') return -1;
    bool ok = false;
    const int n = digits.toInt(&ok);
    for (QChar c : digits) {
      if (!c.isDigit()) return -1;
    }
    const int i = ok ? periodIndex(n) : -1;
    return i < 0 ? -1 : base + i;
  }
  for (std::size_t i = 0; i < kSingleTags.size(); ++i) {
    if (tag == QLatin1String(kSingleTags[i])) return kBoll + static_cast<int>(i);
  }
  return -1;
}

}  // namespace slot

template <class M, class F>
decltype(auto) IndicatorValues::visitSlot(M& model, int s, F&& f) {
  if (s < slot::kPriceEma) return f(*model.template slotValue<PriceMA>(s));
  if (s < slot::kVolumeMa) return f(*model.template slotValue<PriceEMA>(s));
  if (s < slot::kBoll) return f(*model.template slotValue<VolumeMA>(s));
  switch (s) {
    case slot::kBoll: return f(*model.template slotValue<BOLL>(s));
    case slot::kSar: return f(*model.template slotValue<SAR>(s));
    case slot::kMacd: return f(*model.template slotValue<MACD>(s));
    case slot::kKdj: return f(*model.template slotValue<KDJ>(s));
    case slot::kRsi: return f(*model.template slotValue<RSI>(s));
    case slot::kDmi: return f(*model.template slotValue<DMI>(s));
    case slot::kWr: return f(*model.template slotValue<WR>(s));
    default: return f(*model.template slotValue<OBV>(s));
  }
}

bool IndicatorValues::isValidAt(int s) const {
  if (s < 0 || s >= slot::kCount || !hasIndicator(s)) return false;
  return visitSlot(*this, s, [](const auto& v) { return v.valid(); });
}

void IndicatorValues::copyIndicator(int s, const IndicatorValues& from) {
  if (s < 0 || s >= slot::kCount) return;
  if (!from.hasIndicator(s)) {
    removeIndicator(s);
    return;
  }
  visitSlot(*this, s, [&](auto& target) {
    using T = std::decay_t<decltype(target)>;
    ::new (static_cast<void*>(&target)) T(*from.slotValue<T>(s));
  });
  const std::uint32_t bit = std::uint32_t{1} << s;
  _present |= bit;
  _fresh = (_fresh & ~bit) | (from._fresh & bit);
}

namespace {

// The memory of recently freed large blocks, kept for the next computation of
// a long history: a reload replaces one block of that size with another, and
// fresh memory costs more to touch than the computation itself.
class BlockMemory final {
public:
  ~BlockMemory() {
    for (auto& b : _free) ::operator delete(b.memory);
  }
  // Memory for at least `count` nodes, and how many it holds.
  std::pair<void*, std::size_t> take(std::size_t count) {
    for (std::size_t i = 0; i < _free.size(); ++i) {
      if (_free[i].capacity >= count && _free[i].capacity <= count * 2) {
        auto b = _free[i];
        _free.erase(_free.begin() + static_cast<long>(i));
        return {b.memory, b.capacity};
      }
    }
    return {::operator new(std::max<std::size_t>(count, 1) * sizeof(IndicatorModel)), count};
  }
  void give(void* memory, std::size_t capacity) {
    if (capacity >= kKeepFrom && _free.size() < kKept) {
      _free.push_back({memory, capacity});
    } else {
      ::operator delete(memory);
    }
  }

private:
  static constexpr std::size_t kKeepFrom = 1024;
  static constexpr std::size_t kKept = 2;
  struct Buffer {
    void* memory;
    std::size_t capacity;
  };
  std::vector<Buffer> _free;
};

// Never destroyed: a block released while its thread ends (a queued answer
// dropped with the thread's events) still finds it.
thread_local BlockMemory& tBlockMemory = *new BlockMemory();

}  // namespace

// Nodes are default-initialised: value slots stay unwritten until a value is
// stored.
NodeBlock::NodeBlock(std::size_t count) : _count(count) {
  auto [memory, capacity] = tBlockMemory.take(count);
  _capacity = capacity;
  _nodes = static_cast<IndicatorModel*>(memory);
  ++tLiveBlocks;
  for (std::size_t i = 0; i < count; ++i) {
    ::new (static_cast<void*>(_nodes + i)) IndicatorModel;
    _nodes[i]._block = this;
    if (i > 0) _nodes[i].previous = &_nodes[i - 1];
  }
}

NodeBlock::~NodeBlock() {
  for (std::size_t i = 0; i < _count; ++i) _nodes[i].~IndicatorModel();
  tBlockMemory.give(_nodes, _capacity);
  --tLiveBlocks;
}

BlockRef NodeBlock::make(std::size_t count) { return BlockRef(new NodeBlock(count)); }

void NodeBlock::linkFirstTo(IndicatorModel* previous) {
  if (_count == 0) return;
  NodeBlock* older = previous != nullptr ? previous->block() : nullptr;
  if (older != nullptr) older->addRef();
  release(_older);
  _older = older;
  _nodes[0].previous = previous;
}

void NodeBlock::release(NodeBlock* block) {
  while (block != nullptr && --block->_refs == 0) {
    NodeBlock* older = block->_older;
    block->_older = nullptr;
    delete block;
    block = older;
  }
}

std::size_t NodeBlock::liveCount() { return tLiveBlocks; }

}  // namespace qorvi::kline::indicator
