#include "app/quote/models/snapshot_extend.h"

#include "app/quote/models/push_field_readers.h"
#include "app/quote/models/push_text.h"
#include "app/quote/models/snapshot_before.h"
#include "app/quote/models/snapshot_model.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <array>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

namespace qorvi::quote::SnapshotExtend {

namespace pb = google::protobuf;

namespace {

using Names = std::span<const std::string_view>;

constexpr std::string_view kHkBase[] = {"time", "preClose", "open", "high", "low", "close", "last", "volume", "amount",
                                        "shortShares", "shortTurnover", "change", "changeRate", "amplitude",
                                        "avgPrice"};
constexpr std::string_view kHkExtend[] = {
    "totalShares", "totalMarketValue", "circulationShares", "circulationMarketValue", "epsLyr", "epsTtm", "nav",
    "totalAsset", "totalLiabilities", "dpsLyr", "dpsTtm", "dividendRateLyr", "dividendRateTtm", "perLyr", "perTtm",
    "perForecast", "turnoverRate", "bidAskRate", "bidAskDiff", "volumeRate", "week52High", "week52Low",
    "historyHigh", "historyLow", "netProfit", "pbr", "peg", "roe", "grossProfitRate", "profitMargin", "premium",
    "ffEpsReported", "underlying", "tradingCurrency"};
constexpr std::string_view kHkIndex[] = {
    "name", "time", "open", "high", "low", "close", "last", "preClose", "volume", "amount", "change", "changeRate",
    "amplitude", "week52High", "week52Low", "rise", "flat", "fall", "totalMarketValue", "perTtm", "avgPrice",
    "turnoverRate", "circulationMarketValue", "perLyr"};
constexpr std::string_view kWarrant[] = {
    "name", "outstanding", "outstandingRate", "upperStrikes", "lowerStrikes", "entPrice", "entRate", "delta",
    "maturityDate", "strike", "gearingRate", "lastTradingDate", "breakeven", "spotCallLevel", "moneyness", "premium",
    "iv", "isInline"};
constexpr std::string_view kHsBase[] = {"time", "preClose", "open", "high", "low", "close", "last", "volume", "amount",
                                        "change", "changeRate", "amplitude", "avgPrice"};
constexpr std::string_view kHsExtend[] = {
    "name", "totalShares", "totalMarketValue", "circulationShares", "circulationMarketValue", "epsLyr", "epsTtm",
    "nav", "totalAsset", "totalLiabilities", "dpsLyr", "dpsTtm", "dividendRateLyr", "dividendRateTtm", "perLyr",
    "perTtm", "perForecast", "turnoverRate", "bidAskRate", "bidAskDiff", "volumeRate", "week52High", "week52Low",
    "historyHigh", "historyLow", "netProfit", "pbr", "peg", "roe", "grossProfitRate", "profitMargin", "premium",
    "ffEpsReported", "underlying", "tradingCurrency", "limitUp", "limitDown", "ask", "bid"};
// The first 21 of the Hong Kong index list: `name` through `avgPrice`.
constexpr Names kHsIndex = Names(kHkIndex).first(21);
constexpr std::string_view kUsBase[] = {"time", "preClose", "open", "high", "low", "close", "last", "volume",
                                        "amount", "change", "changeRate", "amplitude", "avgPrice", "sessionId"};
// `totalAsset` and `bidAskDiff` are listed though the US frame has neither.
constexpr std::string_view kUsExtend[] = {
    "totalShares", "totalMarketValue", "circulationShares", "circulationMarketValue", "epsLyr", "epsTtm", "nav",
    "totalAsset", "totalLiabilities", "dpsLyr", "dpsTtm", "dividendRateLyr", "dividendRateTtm", "perLyr", "perTtm",
    "turnoverRate", "bidAskRate", "bidAskDiff", "volumeRate", "week52High", "week52Low", "historyHigh", "historyLow",
    "netProfit", "pbr", "peg", "roe", "grossProfitRate", "profitMargin", "premium", "tradingCurrency", "underlying"};
constexpr std::string_view kUsStockRank[] = {"last", "changeRate"};
constexpr std::string_view kUsPlateRank[] = {"name", "topStockName", "topStockSymbol", "topStockChange",
                                             "topStockChangeRate", "changeRate", "last"};

constexpr std::string_view kHttpBase[] = {"amount", "amplitude", "avgPrice", "change", "changeRate", "close",
                                          "high", "last", "low", "open", "preClose", "sessionId", "time", "volume",
                                          "shortShares", "shortTurnover"};
constexpr std::string_view kHttpExtend[] = {
    "bidAskDiff", "bidAskRate", "circulationMarketValue", "circulationShares", "dividendRateLyr", "dividendRateTtm",
    "dpsLyr", "dpsTtm", "epsLyr", "epsTtm", "exchangeRate", "grossProfitRate", "historyHigh", "historyLow", "nav",
    "netProfit", "pbr", "peg", "perLyr", "perTtm", "profitMargin", "roe", "totalLiabilities", "totalMarketValue",
    "totalShares", "turnoverRate", "volumeRate", "week52High", "week52Low", "entRate", "ffEpsReported",
    "perForecast", "tradingCurrency", "underlying", "totalAsset", "premium", "ask", "bid", "limitUp", "limitDown"};
constexpr std::string_view kHttpIndex[] = {
    "amount", "amplitude", "avgPrice", "change", "changeRate", "close", "fall", "flat", "high", "low", "name", "open",
    "perTtm", "preClose", "rise", "time", "totalMarketValue", "volume", "week52High", "week52Low", "turnoverRate",
    "circulationMarketValue", "perLyr"};
constexpr std::string_view kHttpWarrant[] = {
    "breakeven", "callLevel", "delta", "effectiveGearing", "entPrice", "entRate", "gearingRate", "iv",
    "lastTradingDate", "lowerStrikes", "upperStrikes", "maturityDate", "moneyness", "name", "outstanding",
    "outstandingRate", "premium", "spotCallLevel", "strike", "isInline"};
constexpr std::string_view kHttpConstituent[] = {"amount", "amplitude", "bidAskRate", "change", "changeRate", "last",
                                                 "name", "perTtm", "preClose", "totalMarketValue", "turnoverRate",
                                                 "volume", "volumeRate"};

constexpr std::array<Names, utils::enumCount<SnapshotUpdateType>()> kPushLists = {
    kHkBase, kHkExtend, kHkIndex, kWarrant, kHsBase, kHsExtend, kHsIndex, kUsBase, kUsExtend, kHsIndex,
    kUsStockRank, kUsPlateRank};
constexpr std::array<Names, utils::enumCount<SnapshotHttpUpdateType>()> kHttpLists = {
    kHttpBase, kHttpExtend, kHttpIndex, kHttpWarrant, kHttpConstituent};

constexpr bool isIndexKind(SnapshotUpdateType type) {
  return type == SnapshotUpdateType::hkIndex || type == SnapshotUpdateType::hsIndex ||
         type == SnapshotUpdateType::usIndex;
}

namespace readers = PushFieldReaders;

// How a compiled reader's value reaches its snapshot field: the common pairs
// are written straight into the field, any other through the lenient
// converter of `set`.
enum class Route : quint8 { text, real, realFromInteger, integer, converted };

// One listed field of a message type: where its value comes from (the
// compiled reader when the type has one, else the field descriptor) and the
// snapshot field it goes to.
struct Binding {
  const pb::FieldDescriptor* field;
  const SnapshotField* target;
  readers::Reader reader;
  bool compiled;
  Route route;
  bool closeIntoLast;
};

// A value read from a push, before it is converted to its field's kind.
struct PushValue {
  readers::ValueType type = readers::ValueType::integer;
  const std::string* text = nullptr;
  double real = 0;
  qint64 integer = 0;
};

Route routeOf(readers::ValueType from, const SnapshotField& to, bool closeIntoLast) {
  using VT = readers::ValueType;
  switch (to.kind) {
    case SnapshotFieldKind::text:
      if (from == VT::text && !closeIntoLast) return Route::text;
      break;
    case SnapshotFieldKind::real:
      if (from == VT::real) return Route::real;
      if (from == VT::integer) return Route::realFromInteger;
      break;
    case SnapshotFieldKind::integer:
      if (from == VT::integer && !closeIntoLast) return Route::integer;
      break;
  }
  return Route::converted;
}

std::vector<Binding> resolve(SnapshotUpdateType type, const pb::Descriptor* d, const readers::Table* table) {
  std::vector<Binding> out;
  for (std::string_view name : kPushLists[static_cast<std::size_t>(type)]) {
    const pb::FieldDescriptor* f = d->FindFieldByName(std::string(name));
    // A name the message lacks, or a list or nested message, is no snapshot value.
    if (!f || f->is_repeated() || f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    const SnapshotField* target = SnapshotFields::byName(name);
    if (!target) continue;
    Binding b{f, target, {}, false, Route::converted, isIndexKind(type) && name == "close"};
    if (const readers::Reader* reader = table ? table->find(name) : nullptr) {
      b.reader = *reader;
      b.compiled = true;
      b.route = routeOf(reader->type, *target, b.closeIntoLast);
    }
    out.push_back(b);
  }
  return out;
}

// Most text pushes repeat what the snapshot holds (names, currencies) or
// replace ASCII of the same length (times): compare in place and reuse the
// string's own buffer rather than allocate a new string per push.
void assignText(std::optional<QString>& slot, const std::string& text) {
  const auto* bytes = reinterpret_cast<const uchar*>(text.data());
  const auto n = static_cast<qsizetype>(text.size());
  uchar high = 0;
  for (qsizetype i = 0; i < n; ++i) high |= bytes[i];
  if (high >= 0x80) {
    slot = QString::fromUtf8(text.data(), n);
    return;
  }
  // ASCII reads the same as Latin-1, which Qt compares without decoding.
  if (slot && *slot == QLatin1StringView(text.data(), n)) return;
  if (n == 0) {
    slot.emplace();
    slot->resize(0);
    return;
  }
  // The string is usually shared (with the snapshot from before the push):
  // take the shared text of the table rather than detach a copy.
  slot = pushText(text);
}

Json jsonOf(const PushValue& v) {
  switch (v.type) {
    case readers::ValueType::text: return *v.text;
    case readers::ValueType::real: return v.real;
    case readers::ValueType::integer: return static_cast<std::int64_t>(v.integer);
  }
  return {};
}

// The common pairs are written straight into the field; any other goes
// through the lenient converter of `set`.
void put(SnapshotModel& s, const SnapshotField& target, const PushValue& v) {
  switch (target.kind) {
    case SnapshotFieldKind::text:
      if (v.type == readers::ValueType::text) return assignText(s.*target.text, *v.text);
      break;
    case SnapshotFieldKind::real:
      if (v.type == readers::ValueType::real) {
        s.*target.real = v.real;
        return;
      }
      if (v.type == readers::ValueType::integer) {
        s.*target.real = static_cast<double>(v.integer);
        return;
      }
      break;
    case SnapshotFieldKind::integer:
      if (v.type == readers::ValueType::integer) {
        s.*target.integer = v.integer;
        return;
      }
      break;
  }
  target.assign(s, jsonOf(v));
}

const SnapshotField& lastField() {
  static const SnapshotField& f = *SnapshotFields::byName("last");
  return f;
}

// Keeps the old values of the fields a binding writes.
void record(SnapshotUndo* undo, const Binding& b) {
  if (!undo) return;
  if (b.closeIntoLast) undo->save(lastField());
  undo->save(*b.target);
}

void putAll(SnapshotModel& s, const Binding& b, const PushValue& v, SnapshotUndo* undo) {
  record(undo, b);
  if (b.closeIntoLast) put(s, lastField(), v);
  put(s, *b.target, v);
}

// A pushed text into its field, the old value kept in `undo`. A text that
// changes from push to push (the time) is written into the buffer of an
// earlier push's kept text when nobody else holds that one, so the common
// case allocates nothing.
void putText(SnapshotModel& s, std::optional<QString> SnapshotModel::*field, const std::string& text,
             SnapshotUndo* undo) {
  if (!undo) return assignText(s.*field, text);
  const auto* bytes = reinterpret_cast<const uchar*>(text.data());
  const auto n = static_cast<qsizetype>(text.size());
  uchar high = 0;
  for (qsizetype i = 0; i < n; ++i) high |= bytes[i];
  const std::optional<QString>& current = s.*field;
  if (high < 0x80 && current && *current == QLatin1StringView(text.data(), n)) return;
  std::optional<QString>& slot = undo->swapText(field);
  if (high < 0x80 && n > 0 && slot && slot->isDetached() && slot->capacity() >= n) {
    slot->resize(n);
    char16_t* out = reinterpret_cast<char16_t*>(slot->data());
    for (qsizetype i = 0; i < n; ++i) out[i] = bytes[i];
    return;
  }
  slot.reset();
  // A text of its own rather than the shared table's: the next push's record
  // then gets it back unshared and writes the next value into it in place.
  if (high < 0x80 && n > 0) slot = QString::fromLatin1(text.data(), n);
  else assignText(slot, text);
}

PushValue valueOf(const readers::Reader& r, const readers::Slot& slot) {
  PushValue v;
  v.type = r.type;
  switch (r.type) {
    case readers::ValueType::text: v.text = slot.text; break;
    case readers::ValueType::real: v.real = slot.real; break;
    case readers::ValueType::integer: v.integer = slot.integer; break;
  }
  return v;
}

// 64-bit values become plain signed integers before they are stored. Types
// no push carries (bool, enum) keep their own JSON form for the converter.
void putReflected(SnapshotModel& s, const Binding& b, const pb::Message& m, const pb::Reflection* r,
                  SnapshotUndo* undo) {
  const pb::FieldDescriptor* f = b.field;
  if (!r->HasField(m, f)) return;
  PushValue v;
  std::string scratch;
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING:
      v.type = readers::ValueType::text;
      v.text = &r->GetStringReference(m, f, &scratch);
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      v.type = readers::ValueType::real;
      v.real = r->GetDouble(m, f);
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      v.type = readers::ValueType::real;
      v.real = static_cast<double>(r->GetFloat(m, f));
      break;
    case pb::FieldDescriptor::CPPTYPE_INT32: v.integer = r->GetInt32(m, f); break;
    case pb::FieldDescriptor::CPPTYPE_UINT32: v.integer = r->GetUInt32(m, f); break;
    case pb::FieldDescriptor::CPPTYPE_INT64: v.integer = r->GetInt64(m, f); break;
    case pb::FieldDescriptor::CPPTYPE_UINT64: v.integer = static_cast<qint64>(r->GetUInt64(m, f)); break;
    default: {
      const Json json = f->cpp_type() == pb::FieldDescriptor::CPPTYPE_BOOL
                            ? Json(r->GetBool(m, f))
                            : Json(static_cast<std::int64_t>(r->GetEnumValue(m, f)));
      record(undo, b);
      if (b.closeIntoLast) lastField().assign(s, json);
      b.target->assign(s, json);
      return;
    }
  }
  putAll(s, b, v, undo);
}

// Resolved lists per kind, keyed by message type. Descriptors of generated
// messages live as long as the program; those of other pools may not, so they
// are resolved afresh on every call rather than cached by address.
struct Resolved {
  const pb::Descriptor* descriptor = nullptr;
  const readers::Table* table = nullptr;     // null: read by reflection
  const std::type_info* type = nullptr;      // the class the table serves
  std::vector<Binding> bindings;
};

struct Cache {
  std::array<std::vector<Resolved>, utils::enumCount<SnapshotUpdateType>()> lists;
  std::size_t resolutions = 0;
};

// Updates run on the UI thread; a cache per thread keeps any other caller safe.
Cache& cache() {
  thread_local Cache c;
  return c;
}

// The resolved list for the message's type. A compiled type is found by its
// class alone, without asking the message for its descriptor. Its readers
// serve only instances of that class; a dynamic message of the same type is
// read by reflection (its entry has no table).
const Resolved& resolvedFor(SnapshotUpdateType type, const pb::Message& message, Resolved& uncached) {
  Cache& c = cache();
  std::vector<Resolved>& known = c.lists[static_cast<std::size_t>(type)];
  const std::type_info& dynamicType = typeid(message);
  for (const Resolved& entry : known) {
    if (entry.type == &dynamicType) return entry;
  }
  const pb::Descriptor* d = message.GetDescriptor();
  const readers::Table* table = readers::tableFor(d);
  if (table && *table->type != dynamicType) table = nullptr;
  for (const Resolved& entry : known) {
    if (entry.descriptor == d && entry.table == table) return entry;
  }
  ++c.resolutions;
  if (d->file()->pool() != pb::DescriptorPool::generated_pool()) {
    uncached = {d, nullptr, nullptr, resolve(type, d, nullptr)};
    return uncached;
  }
  known.push_back({d, table, table ? table->type : nullptr, resolve(type, d, table)});
  return known.back();
}

// The HTTP lists as snapshot fields, resolved by name once.
const std::vector<const SnapshotField*>& httpFields(SnapshotHttpUpdateType type) {
  static const auto lists = [] {
    std::array<std::vector<const SnapshotField*>, kHttpLists.size()> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
      for (std::string_view name : kHttpLists[i]) {
        if (const SnapshotField* f = SnapshotFields::byName(name)) out[i].push_back(f);
      }
    }
    return out;
  }();
  return lists[static_cast<std::size_t>(type)];
}

}  // namespace

void updateFieldsWith(SnapshotModel& snapshot, SnapshotUpdateType type, const pb::Message& message,
                      SnapshotUndo* undo) {
  if (undo == nullptr) SnapshotUndo::settleOutstanding();
  Resolved uncached;
  const Resolved& resolved = resolvedFor(type, message, uncached);
  if (!resolved.table) {
    const pb::Reflection* r = message.GetReflection();
    for (const Binding& b : resolved.bindings) putReflected(snapshot, b, message, r, undo);
    keepLastInRange(snapshot, undo);
    return;
  }
  std::array<readers::Slot, readers::kMaxRows> values;
  const readers::Presence present = resolved.table->extract(message, values.data());
  for (const Binding& b : resolved.bindings) {
    if (!b.compiled) {
      putReflected(snapshot, b, message, message.GetReflection(), undo);
      continue;
    }
    if (!((present >> b.reader.row) & 1U)) continue;
    const readers::Slot& v = values[static_cast<std::size_t>(b.reader.row)];
    switch (b.route) {
      case Route::real:
      case Route::realFromInteger: {
        const double real = b.route == Route::real ? v.real : static_cast<double>(v.integer);
        if (undo) {
          if (b.closeIntoLast) undo->saveReal(&SnapshotModel::last);
          undo->saveReal(b.target->real);
        }
        if (b.closeIntoLast) snapshot.last = real;
        snapshot.*b.target->real = real;
        break;
      }
      case Route::integer:
        if (undo) undo->saveInteger(b.target->integer);
        snapshot.*b.target->integer = v.integer;
        break;
      case Route::text: putText(snapshot, b.target->text, *v.text, undo); break;
      case Route::converted: putAll(snapshot, b, valueOf(b.reader, v), undo); break;
    }
  }
  keepLastInRange(snapshot, undo);
}

void keepLastInRange(SnapshotModel& snapshot, SnapshotUndo* undo) {
  const auto known = [](const std::optional<double>& v) { return v && std::isfinite(*v) && *v > 0; };
  if (!known(snapshot.last)) return;
  const double last = *snapshot.last;
  if (known(snapshot.high) && *snapshot.high < last) {
    if (undo) undo->saveReal(&SnapshotModel::high);
    snapshot.high = last;
  }
  if (known(snapshot.low) && *snapshot.low > last) {
    if (undo) undo->saveReal(&SnapshotModel::low);
    snapshot.low = last;
  }
}

void updateHttpFieldsWith(SnapshotModel& snapshot, SnapshotHttpUpdateType type, const SnapshotModel& source) {
  SnapshotUndo::settleOutstanding();
  // Source and target share the field table, so each listed field is copied
  // as it is, absent included: what `set` with `override` makes of the
  // source's own JSON value.
  const auto copy = [&](const SnapshotField& f) {
    switch (f.kind) {
      case SnapshotFieldKind::text: snapshot.*f.text = source.*f.text; break;
      case SnapshotFieldKind::real: snapshot.*f.real = source.*f.real; break;
      case SnapshotFieldKind::integer: snapshot.*f.integer = source.*f.integer; break;
    }
  };
  bool bringsRange = false;
  for (const SnapshotField* f : httpFields(type)) {
    if (type == SnapshotHttpUpdateType::Index && f->real == &SnapshotModel::close) snapshot.last = source.close;
    copy(*f);
    bringsRange = bringsRange || f->real == &SnapshotModel::high;
  }
  // A result with the day's range is taken as it is; one without widens the range held.
  if (!bringsRange) keepLastInRange(snapshot);
}

std::span<const std::string_view> fieldNames(SnapshotUpdateType type) {
  return kPushLists[static_cast<std::size_t>(type)];
}

std::span<const std::string_view> fieldNames(SnapshotHttpUpdateType type) {
  return kHttpLists[static_cast<std::size_t>(type)];
}

std::size_t resolvedListCount() { return cache().resolutions; }

}  // namespace qorvi::quote::SnapshotExtend
