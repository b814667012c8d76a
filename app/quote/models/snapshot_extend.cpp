#include "app/quote/models/snapshot_extend.h"

#include "app/quote/models/snapshot_model.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <array>
#include <memory>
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

const SnapshotField& fieldNamed(std::string_view name) {
  const SnapshotField* f = SnapshotFields::byName(name);
  Q_ASSERT(f);  // every list names snapshot fields only
  return *f;
}

// How a message field's value reaches its snapshot field. The common pairs
// are written straight into the field; any other goes through the lenient
// converter of `set`.
enum class Route { textFromString, realFromDouble, integerFromInt, realFromInt, converted };

struct Binding {
  const pb::FieldDescriptor* field;
  const SnapshotField* target;
  Route route;
  bool closeIntoLast;
};

Route routeOf(const pb::FieldDescriptor* f, const SnapshotField& target) {
  const bool integral = f->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32 ||
                        f->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT32 ||
                        f->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT64 ||
                        f->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT64;
  switch (target.kind) {
    case SnapshotFieldKind::text:
      if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING) return Route::textFromString;
      break;
    case SnapshotFieldKind::real:
      if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_DOUBLE) return Route::realFromDouble;
      if (integral) return Route::realFromInt;
      break;
    case SnapshotFieldKind::integer:
      if (integral) return Route::integerFromInt;
      break;
  }
  return Route::converted;
}

std::vector<Binding> resolve(SnapshotUpdateType type, const pb::Descriptor* d) {
  std::vector<Binding> out;
  for (std::string_view name : kPushLists[static_cast<std::size_t>(type)]) {
    const pb::FieldDescriptor* f = d->FindFieldByName(std::string(name));
    // A name the message lacks, or a list or nested message, is no snapshot value.
    if (!f || f->is_repeated() || f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    const SnapshotField& target = fieldNamed(name);
    out.push_back({f, &target, routeOf(f, target), isIndexKind(type) && name == "close"});
  }
  return out;
}

// 64-bit values become plain signed integers before they are stored.
qint64 integerOf(const pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(m, f);
    case pb::FieldDescriptor::CPPTYPE_UINT64: return static_cast<qint64>(r->GetUInt64(m, f));
    default: return 0;
  }
}

Json jsonOf(const pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING: return r->GetString(m, f);
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: return r->GetDouble(m, f);
    case pb::FieldDescriptor::CPPTYPE_FLOAT: return static_cast<double>(r->GetFloat(m, f));
    case pb::FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(m, f);
    case pb::FieldDescriptor::CPPTYPE_ENUM: return static_cast<std::int64_t>(r->GetEnumValue(m, f));
    default: return static_cast<std::int64_t>(integerOf(m, r, f));
  }
}

void write(SnapshotModel& s, const SnapshotField& target, Route route, const pb::Message& m,
           const pb::Reflection* r, const pb::FieldDescriptor* f) {
  switch (route) {
    case Route::textFromString: {
      std::string scratch;
      const std::string& text = r->GetStringReference(m, f, &scratch);
      s.*target.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      return;
    }
    case Route::realFromDouble: s.*target.real = r->GetDouble(m, f); return;
    case Route::integerFromInt: s.*target.integer = integerOf(m, r, f); return;
    case Route::realFromInt: s.*target.real = static_cast<double>(integerOf(m, r, f)); return;
    case Route::converted: target.assign(s, jsonOf(m, r, f)); return;
  }
}

// Resolved lists per kind, keyed by message type. Descriptors of generated
// messages live as long as the program; those of other pools may not, so they
// are resolved afresh on every call rather than cached by address.
struct Resolved {
  const pb::Descriptor* descriptor;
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

const std::vector<Binding>& bindingsFor(SnapshotUpdateType type, const pb::Descriptor* d,
                                        std::vector<Binding>& uncached) {
  Cache& c = cache();
  std::vector<Resolved>& known = c.lists[static_cast<std::size_t>(type)];
  for (const Resolved& entry : known) {
    if (entry.descriptor == d) return entry.bindings;
  }
  ++c.resolutions;
  if (d->file()->pool() != pb::DescriptorPool::generated_pool()) {
    uncached = resolve(type, d);
    return uncached;
  }
  known.push_back({d, resolve(type, d)});
  return known.back().bindings;
}

const SnapshotField& lastField() {
  static const SnapshotField& f = fieldNamed("last");
  return f;
}

// The HTTP lists as snapshot fields, resolved by name once.
const std::vector<const SnapshotField*>& httpFields(SnapshotHttpUpdateType type) {
  static const auto lists = [] {
    std::array<std::vector<const SnapshotField*>, kHttpLists.size()> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
      for (std::string_view name : kHttpLists[i]) out[i].push_back(&fieldNamed(name));
    }
    return out;
  }();
  return lists[static_cast<std::size_t>(type)];
}

}  // namespace

void updateFieldsWith(SnapshotModel& snapshot, SnapshotUpdateType type, const pb::Message& message) {
  std::vector<Binding> uncached;
  const std::vector<Binding>& bindings = bindingsFor(type, message.GetDescriptor(), uncached);
  const pb::Reflection* r = message.GetReflection();
  for (const Binding& b : bindings) {
    if (!r->HasField(message, b.field)) continue;
    if (b.closeIntoLast) write(snapshot, lastField(), b.route, message, r, b.field);
    write(snapshot, *b.target, b.route, message, r, b.field);
  }
}

void updateHttpFieldsWith(SnapshotModel& snapshot, SnapshotHttpUpdateType type, const SnapshotModel& source) {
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
  for (const SnapshotField* f : httpFields(type)) {
    if (type == SnapshotHttpUpdateType::Index && f->real == &SnapshotModel::close) snapshot.last = source.close;
    copy(*f);
  }
}

std::span<const std::string_view> fieldNames(SnapshotUpdateType type) {
  return kPushLists[static_cast<std::size_t>(type)];
}

std::span<const std::string_view> fieldNames(SnapshotHttpUpdateType type) {
  return kHttpLists[static_cast<std::size_t>(type)];
}

std::size_t resolvedListCount() { return cache().resolutions; }

}  // namespace qorvi::quote::SnapshotExtend
