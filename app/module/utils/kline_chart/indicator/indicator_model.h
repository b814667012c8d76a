// One node per bar of an indicator computation: the bar's input, the node of
// the bar before it, and the values computed for it, one slot per worker of
// the catalogue. The nodes of one computation live in one block; a block is
// kept alive by counted references (the result cache, a newer block whose
// first node continues its chain) and only ever touched on the worker thread.
// A long history is a node per bar, so a node is kept small: presence and
// freshness are one bit per slot, and the values carry no flags of their own.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_values.h"
#include "app/module/utils/kline_chart/indicator/raw_model.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace qorvi::kline::indicator {

// Value slots, one per worker of the catalogue. The n-variants take six slots
// each, by position of the period in kPeriods.
namespace slot {
inline constexpr std::array<int, 6> kPeriods{5, 10, 20, 30, 60, 120};
inline constexpr int kPriceMa = 0;
inline constexpr int kPriceEma = 6;
inline constexpr int kVolumeMa = 12;
inline constexpr int kBoll = 18;
inline constexpr int kSar = 19;
inline constexpr int kMacd = 20;
inline constexpr int kKdj = 21;
inline constexpr int kRsi = 22;
inline constexpr int kDmi = 23;
inline constexpr int kWr = 24;
inline constexpr int kObv = 25;
inline constexpr int kCount = 26;

// Position of a period in kPeriods, or -1.
[[nodiscard]] constexpr int periodIndex(int period) {
  for (std::size_t i = 0; i < kPeriods.size(); ++i) {
    if (kPeriods[i] == period) return static_cast<int>(i);
  }
  return -1;
}
// The worker tag a slot's value is stored under: "priceMa5", "boll", …
[[nodiscard]] QString tagOf(int slot);
// The slot of a worker tag, or -1.
[[nodiscard]] int ofTag(QStringView tag);
}  // namespace slot

class NodeBlock;

// The values of one bar, without its input or its links: what the answer of a
// computation carries back to the chart's thread.
class IndicatorValues {
public:
  // The value of kind T in `slotIndex`; none when the slot is empty, holds a
  // value of another kind, or does not exist. Never fails.
  template <class T>
  [[nodiscard]] const T* getIndicator(int slotIndex) const;
  template <class T>
  [[nodiscard]] const T* getIndicator(QStringView tag) const {
    return getIndicator<T>(slot::ofTag(tag));
  }
  // Stores (or overwrites) a value, marked as made by the computation under
  // way; false, and nothing stored, when the slot does not take values of
  // kind T.
  template <class T>
  bool setIndicator(int slotIndex, const T& value);
  // "No value" in the slot.
  void removeIndicator(int slotIndex) {
    const std::uint32_t bit = ~(std::uint32_t{1} << slotIndex);
    _present &= bit;
    _fresh &= bit;
  }
  [[nodiscard]] bool hasIndicator(int slotIndex) const { return (_present >> slotIndex) & 1U; }

  // Whatever its kind: whether the slot holds a usable value, and whether that
  // value was made by the computation under way.
  [[nodiscard]] bool isValidAt(int slotIndex) const;
  [[nodiscard]] bool isFreshAt(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < slot::kCount && ((_fresh >> slotIndex) & 1U);
  }
  // Copies the value of one slot, and its freshness, from another node (of
  // the same bar time).
  void copyIndicator(int slotIndex, const IndicatorValues& from);
  // Every value marked settled.
  void coldAll() { _fresh = 0; }

  [[nodiscard]] const PriceMA* getPriceMaN(int n) const { return getIndicator<PriceMA>(periodSlot(slot::kPriceMa, n)); }
  bool setPriceMaN(int n, const PriceMA& v) { return setIndicator(periodSlot(slot::kPriceMa, n), v); }
  [[nodiscard]] const PriceEMA* getPriceEmaN(int n) const {
    return getIndicator<PriceEMA>(periodSlot(slot::kPriceEma, n));
  }
  bool setPriceEmaN(int n, const PriceEMA& v) { return setIndicator(periodSlot(slot::kPriceEma, n), v); }
  [[nodiscard]] const VolumeMA* getVolumeMaN(int n) const {
    return getIndicator<VolumeMA>(periodSlot(slot::kVolumeMa, n));
  }
  bool setVolumeMaN(int n, const VolumeMA& v) { return setIndicator(periodSlot(slot::kVolumeMa, n), v); }
  [[nodiscard]] const BOLL* boll() const { return getIndicator<BOLL>(slot::kBoll); }
  void setBoll(const BOLL& v) { setIndicator(slot::kBoll, v); }
  [[nodiscard]] const SAR* sar() const { return getIndicator<SAR>(slot::kSar); }
  void setSar(const SAR& v) { setIndicator(slot::kSar, v); }
  [[nodiscard]] const MACD* macd() const { return getIndicator<MACD>(slot::kMacd); }
  void setMacd(const MACD& v) { setIndicator(slot::kMacd, v); }
  [[nodiscard]] const KDJ* kdj() const { return getIndicator<KDJ>(slot::kKdj); }
  void setKdj(const KDJ& v) { setIndicator(slot::kKdj, v); }
  [[nodiscard]] const RSI* rsi() const { return getIndicator<RSI>(slot::kRsi); }
  void setRsi(const RSI& v) { setIndicator(slot::kRsi, v); }
  [[nodiscard]] const DMI* dmi() const { return getIndicator<DMI>(slot::kDmi); }
  void setDmi(const DMI& v) { setIndicator(slot::kDmi, v); }
  [[nodiscard]] const WR* wr() const { return getIndicator<WR>(slot::kWr); }
  void setWr(const WR& v) { setIndicator(slot::kWr, v); }
  [[nodiscard]] const OBV* obv() const { return getIndicator<OBV>(slot::kObv); }
  void setObv(const OBV& v) { setIndicator(slot::kObv, v); }

private:
  [[nodiscard]] static int periodSlot(int base, int n) {
    const int i = slot::periodIndex(n);
    return i < 0 ? -1 : base + i;
  }
  template <class T>
  [[nodiscard]] const T* slotValue(int slotIndex) const;
  template <class T>
  [[nodiscard]] T* slotValue(int slotIndex);
  // Calls `f` with the slot's value as its own kind; the slot must exist.
  template <class M, class F>
  static decltype(auto) visitSlot(M& model, int slotIndex, F&& f);

  // Room for one value, written only when the value is stored: a node is
  // made for every bar of a long history, and most of its slots are read
  // only behind the presence mask.
  template <class T>
  struct Slot {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    alignas(T) unsigned char bytes[sizeof(T)];
    [[nodiscard]] T* get() { return std::launder(reinterpret_cast<T*>(bytes)); }
  };

  std::uint32_t _present = 0;
  std::uint32_t _fresh = 0;
  std::array<Slot<PriceMA>, 6> _priceMa;
  std::array<Slot<PriceEMA>, 6> _priceEma;
  std::array<Slot<VolumeMA>, 6> _volumeMa;
  Slot<BOLL> _boll;
  Slot<SAR> _sar;
  Slot<MACD> _macd;
  Slot<KDJ> _kdj;
  Slot<RSI> _rsi;
  Slot<DMI> _dmi;
  Slot<WR> _wr;
  Slot<OBV> _obv;
};

class IndicatorModel : public IndicatorValues {
public:
  IndicatorModel() = default;
  explicit IndicatorModel(RawModel raw) : raw(std::move(raw)) { time = this->raw.time; }

  // The node of the bar before, or none at the start of the chain. Not owned:
  // the block that holds this node keeps the older block alive.
  IndicatorModel* previous = nullptr;
  RawModel raw;
  QDateTime time;

  // The block holding this node; none for a node outside any block.
  [[nodiscard]] NodeBlock* block() const { return _block; }
  // The values alone, which stand apart from the chain and the block: what
  // crosses back to the UI thread.
  [[nodiscard]] const IndicatorValues& values() const { return *this; }

private:
  friend class NodeBlock;

  NodeBlock* _block = nullptr;
};

// Where a value of kind T may be stored, or nothing.
template <class T>
[[nodiscard]] const T* IndicatorValues::slotValue(int s) const {
  return const_cast<IndicatorValues*>(this)->slotValue<T>(s);
}

template <class T>
[[nodiscard]] T* IndicatorValues::slotValue(int s) {
  if constexpr (std::is_same_v<T, PriceMA>) {
    return s >= slot::kPriceMa && s < slot::kPriceMa + 6 ? _priceMa[static_cast<std::size_t>(s - slot::kPriceMa)].get()
                                                         : nullptr;
  } else if constexpr (std::is_same_v<T, PriceEMA>) {
    return s >= slot::kPriceEma && s < slot::kPriceEma + 6
               ? _priceEma[static_cast<std::size_t>(s - slot::kPriceEma)].get()
               : nullptr;
  } else if constexpr (std::is_same_v<T, VolumeMA>) {
    return s >= slot::kVolumeMa && s < slot::kVolumeMa + 6
               ? _volumeMa[static_cast<std::size_t>(s - slot::kVolumeMa)].get()
               : nullptr;
  } else if constexpr (std::is_same_v<T, BOLL>) {
    return s == slot::kBoll ? _boll.get() : nullptr;
  } else if constexpr (std::is_same_v<T, SAR>) {
    return s == slot::kSar ? _sar.get() : nullptr;
  } else if constexpr (std::is_same_v<T, MACD>) {
    return s == slot::kMacd ? _macd.get() : nullptr;
  } else if constexpr (std::is_same_v<T, KDJ>) {
    return s == slot::kKdj ? _kdj.get() : nullptr;
  } else if constexpr (std::is_same_v<T, RSI>) {
    return s == slot::kRsi ? _rsi.get() : nullptr;
  } else if constexpr (std::is_same_v<T, DMI>) {
    return s == slot::kDmi ? _dmi.get() : nullptr;
  } else if constexpr (std::is_same_v<T, WR>) {
    return s == slot::kWr ? _wr.get() : nullptr;
  } else if constexpr (std::is_same_v<T, OBV>) {
    return s == slot::kObv ? _obv.get() : nullptr;
  } else {
    return nullptr;
  }
}

template <class T>
const T* IndicatorValues::getIndicator(int s) const {
  if (s < 0 || s >= slot::kCount || !hasIndicator(s)) return nullptr;
  return slotValue<T>(s);
}

template <class T>
bool IndicatorValues::setIndicator(int s, const T& value) {
  T* target = s < 0 || s >= slot::kCount ? nullptr : slotValue<T>(s);
  if (target == nullptr) return false;
  ::new (static_cast<void*>(target)) T(value);
  _present |= std::uint32_t{1} << s;
  _fresh |= std::uint32_t{1} << s;
  return true;
}

class BlockRef;

// The nodes of one computation, in one allocation. Counted by hand: blocks
// are confined to the worker thread, and a long history is a long line of
// blocks, released one after another rather than by nested destructors.
class NodeBlock final {
public:
  NodeBlock(const NodeBlock&) = delete;
  NodeBlock& operator=(const NodeBlock&) = delete;

  // A block of `count` empty nodes, each linked to the one before it (the
  // first to none).
  [[nodiscard]] static BlockRef make(std::size_t count);

  [[nodiscard]] std::span<IndicatorModel> nodes() { return {_nodes, _count}; }
  [[nodiscard]] std::size_t size() const { return _count; }
  // Links the first node to a node of an older block and keeps that block.
  void linkFirstTo(IndicatorModel* previous);

  void addRef() { ++_refs; }
  // Frees this block when the count ends, then any older block it was the
  // last holder of, in a loop.
  static void release(NodeBlock* block);

  // Blocks alive on this thread (tests watch it for leaks).
  [[nodiscard]] static std::size_t liveCount();

private:
  explicit NodeBlock(std::size_t count);
  ~NodeBlock();

  IndicatorModel* _nodes = nullptr;
  std::size_t _count = 0;
  std::size_t _capacity = 0;
  NodeBlock* _older = nullptr;  // counted
  long _refs = 0;
};

// A counted reference to a block.
class BlockRef final {
public:
  BlockRef() = default;
  explicit BlockRef(NodeBlock* block) : _block(block) {
    if (_block != nullptr) _block->addRef();
  }
  BlockRef(const BlockRef& other) : BlockRef(other._block) {}
  BlockRef(BlockRef&& other) noexcept : _block(other._block) { other._block = nullptr; }
  BlockRef& operator=(BlockRef other) noexcept {
    std::swap(_block, other._block);
    return *this;
  }
  ~BlockRef() { NodeBlock::release(_block); }

  [[nodiscard]] NodeBlock* get() const { return _block; }
  NodeBlock* operator->() const { return _block; }
  explicit operator bool() const { return _block != nullptr; }

private:
  NodeBlock* _block = nullptr;
};

}  // namespace qorvi::kline::indicator
