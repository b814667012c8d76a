#include "app/module/utils/kline_chart/indicator/indicator_model.h"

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
decltype(auto) IndicatorModel::visitSlot(M& model, int s, F&& f) {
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

bool IndicatorModel::isValidAt(int s) const {
  if (s < 0 || s >= slot::kCount || !hasIndicator(s)) return false;
  return visitSlot(*this, s, [](const auto& v) { return v.valid(); });
}

bool IndicatorModel::isFreshAt(int s) const {
  if (s < 0 || s >= slot::kCount || !hasIndicator(s)) return false;
  return visitSlot(*this, s, [](const auto& v) { return v.fresh; });
}

void IndicatorModel::copyIndicator(int s, const IndicatorModel& from) {
  if (s < 0 || s >= slot::kCount) return;
  if (!from.hasIndicator(s)) {
    removeIndicator(s);
    return;
  }
  visitSlot(*this, s, [&](auto& target) {
    using T = std::decay_t<decltype(target)>;
    target = *from.slotValue<T>(s);
  });
  _present |= std::uint32_t{1} << s;
}

void IndicatorModel::coldAll() {
  if (_present == 0) return;
  for (auto& v : _priceMa) v.cold();
  for (auto& v : _priceEma) v.cold();
  for (auto& v : _volumeMa) v.cold();
  _boll.cold();
  _sar.cold();
  _macd.cold();
  _kdj.cold();
  _rsi.cold();
  _dmi.cold();
  _wr.cold();
  _obv.cold();
}

IndicatorModel IndicatorModel::detached() const {
  IndicatorModel copy(*this);
  copy.previous = nullptr;
  copy._block = nullptr;
  return copy;
}

NodeBlock::NodeBlock(std::size_t count) : _nodes(std::make_unique<IndicatorModel[]>(count)), _count(count) {
  ++tLiveBlocks;
  for (std::size_t i = 0; i < count; ++i) {
    _nodes[i]._block = this;
    if (i > 0) _nodes[i].previous = &_nodes[i - 1];
  }
}

NodeBlock::~NodeBlock() { --tLiveBlocks; }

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
