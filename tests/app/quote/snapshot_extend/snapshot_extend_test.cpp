#include "app/quote/models/snapshot_extend.h"

#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/models/push_field_readers.h"
#include "app/quote/models/snapshot_before.h"
#include "app/quote/models/snapshot_model.h"
#include "simulator/quote_frames.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;
namespace gpb = google::protobuf;
namespace hk = qorvi::quote::pb::hk;
namespace hs = qorvi::quote::pb::hs;
namespace us = qorvi::quote::pb::us;

using Changes = std::map<std::string, Json>;

template <typename Message>
std::shared_ptr<const Message> decode(const QByteArray& frame) {
  auto m = std::make_shared<Message>();
  EXPECT_TRUE(m->ParseFromArray(frame.data(), static_cast<int>(frame.size())));
  return m;
}

// The first row of a decoded ranking frame.
template <typename List>
std::shared_ptr<const gpb::Message> firstRow(const QByteArray& frame) {
  const auto list = decode<List>(frame);
  EXPECT_EQ(list->list_size(), 1);
  return std::make_shared<std::decay_t<decltype(list->list(0))>>(list->list(0));
}

// Every field holds a value no frame below carries, so any write shows.
SnapshotModel filled() {
  SnapshotModel s(QStringLiteral("00700.HK"));
  for (const SnapshotField& f : SnapshotFields::all()) {
    switch (f.kind) {
      case SnapshotFieldKind::text: s.*f.text = QStringLiteral("old"); break;
      case SnapshotFieldKind::real: s.*f.real = -1.5; break;
      case SnapshotFieldKind::integer: s.*f.integer = -7; break;
    }
  }
  return s;
}

Changes changesBetween(const SnapshotModel& before, const SnapshotModel& after) {
  Changes out;
  if (before.symbol != after.symbol) out["symbol"] = after.symbol.toStdString();
  for (const SnapshotField& f : SnapshotFields::all()) {
    const Json now = f.toJson(after);
    if (f.toJson(before) != now) out[std::string(f.name)] = now;
  }
  return out;
}

std::string show(const Changes& c) {
  std::string out;
  for (const auto& [name, value] : c) out += name + '=' + value.dump() + ' ';
  return out;
}

struct PushCase {
  const char* what;
  SnapshotUpdateType type;
  std::shared_ptr<const gpb::Message> message;  // decoded from a built frame
  Changes expected;
};

TEST(SnapshotExtendTest, PushWritesOnlyThePresentFieldsOfItsKind) {
  using T = SnapshotUpdateType;
  using frames::Value;
  const std::vector<PushCase> cases = {
      {"hk snapshot with symbol, time and last", T::hkBase,
       decode<hk::Snap>(frames::hk::snap({{"symbol", "00001.HK"}, {"time", "2024-03-11T09:30:00"}, {"last", 320.4}})),
       {{"time", "2024-03-11T09:30:00"}, {"last", 320.4}}},
      {"hk snapshot: zero is a value, 64-bit volume kept", T::hkBase,
       decode<hk::Snap>(frames::hk::snap({{"change", 0.0}, {"volume", 4294967301ULL}, {"shortShares", 2.0}})),
       {{"change", 0.0}, {"volume", 4294967301LL}, {"shortShares", 2.0}}},
      {"hk index: close without last moves last", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"close", 100.0}})), {{"close", 100.0}, {"last", 100.0}}},
      {"hk index: its own last wins", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"close", 100.0}, {"last", 101.0}})),
       {{"close", 100.0}, {"last", 101.0}}},
      {"hk index breadth and turnover", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"rise", 12}, {"flat", 0}, {"turnoverRate", 0.5}})),
       {{"rise", 12}, {"flat", 0}, {"turnoverRate", 0.5}}},
      {"mainland index stops at avgPrice", T::hsIndex,
       decode<hs::IndexQuote>(frames::hs::indexQuote({{"close", 9.0}, {"avgPrice", 8.5}, {"turnoverRate", 0.5},
                                                        {"perLyr", 3.0}})),
       {{"close", 9.0}, {"last", 9.0}, {"avgPrice", 8.5}}},
      {"US index is the mainland list", T::usIndex,
       decode<us::IndexQuote>(frames::us::indexQuote({{"close", 9.0}, {"last", 9.5}, {"circulationMarketValue", 1.0}})),
       {{"close", 9.0}, {"last", 9.5}}},
      {"hk extended snapshot", T::hkExtend,
       decode<hk::ExtendSnap>(frames::hk::extendSnap({{"name", "TENCENT"}, {"totalShares", 9000000000ULL},
                                                        {"totalAsset", 5.0}, {"bidAskDiff", -3.0},
                                                        {"tradingCurrency", "HKD"}})),
       {{"totalShares", 9000000000LL}, {"totalAsset", 5.0}, {"bidAskDiff", -3.0}, {"tradingCurrency", "HKD"}}},
      {"US extended snapshot never has totalAsset or bidAskDiff", T::usExtend,
       decode<us::ExtendSnap>(frames::us::extendSnap({{"name", "APPLE"}, {"totalLiabilities", 8.0},
                                                        {"premium", 5}, {"sessionId", -1}, {"underlying", "AAPL"}})),
       {{"totalLiabilities", 8.0}, {"premium", 5.0}, {"underlying", "AAPL"}}},
      {"mainland extended snapshot adds name and limits", T::hsExtend,
       decode<hs::ExtendSnap>(frames::hs::extendSnap({{"name", "PAB"}, {"limitUp", 11.0}, {"bid", 10.0}})),
       {{"name", "PAB"}, {"limitUp", 11.0}, {"bid", 10.0}}},
      {"warrant push never writes callLevel, effectiveGearing or status", T::warrant,
       decode<hk::WarrantQuote>(frames::hk::warrantQuote({{"name", "W1"}, {"delta", 0.4}, {"isInline", 1},
                                                            {"effectiveGearing", 6.0}, {"lotSize", 1000.0},
                                                            {"maturityDate", "2025-01-02"}})),
       {{"name", "W1"}, {"delta", 0.4}, {"isInline", 1}, {"maturityDate", "2025-01-02"}}},
      {"mainland snapshot field 12 is change", T::hsBase,
       decode<hs::Snap>(frames::hs::snap({{"change", 0.25}, {"avgPrice", 3.0}})),
       {{"change", 0.25}, {"avgPrice", 3.0}}},
      {"US snapshot with its session", T::usBase,
       decode<us::Snap>(frames::us::snap({{"sessionId", -1}, {"last", 190.5}})),
       {{"sessionId", -1}, {"last", 190.5}}},
      {"US stock-ranking row", T::usStockRank,
       firstRow<us::RankingList>(frames::us::rankingList(
           {{"list", Value::list({{{"symbol", "AAPL.US"}, {"nameCn", "苹果"}, {"last", 190.5}, {"changeRate", 0.01}}})}})),
       {{"last", 190.5}, {"changeRate", 0.01}}},
      {"US sector-ranking row", T::usPlateRank,
       firstRow<us::IndustryRankList>(frames::us::industryRankList(
           {{"list", Value::list({{{"symbol", "BK1"}, {"name", "Chips"}, {"changeRate", 0.02}, {"topStockName", "NV"},
                                   {"topStockChangeRate", 0.05}, {"topStockChange", 4.0},
                                   {"topStockSymbol", "NVDA.US"}, {"type", "x"}, {"numericType", 1},
                                   {"last", 12.0}}})}})),
       {{"name", "Chips"}, {"changeRate", 0.02}, {"topStockName", "NV"}, {"topStockChangeRate", 0.05},
        {"topStockChange", 4.0}, {"topStockSymbol", "NVDA.US"}, {"last", 12.0}}},
      {"a frame of nothing but its code changes nothing", T::hkBase, decode<hk::Snap>(frames::hk::snap({})), {}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SnapshotModel before = filled();
    SnapshotModel after = before.clone();
    SnapshotExtend::updateFieldsWith(after, c.type, *c.message);
    const Changes got = changesBetween(before, after);
    EXPECT_EQ(got, c.expected) << show(got);
  }
}

// A last outside the day's range held (a push whose range lags, a ranking
// row without one) widens the range to it; a known range is never narrowed
// and an unknown one is left unknown.
TEST(SnapshotExtendTest, TheDaysRangeAlwaysHoldsTheLast) {
  struct Case {
    const char* what;
    std::optional<double> high, low;  // held before the push
    frames::Fields push;
    std::optional<double> expectedHigh, expectedLow;
  };
  const std::vector<Case> cases = {
      {"a new last above the high", 310.2, 310.2, {{"last", 310.8}}, 310.8, 310.2},
      {"a new last below the low", 310.2, 310.2, {{"last", 309.4}}, 310.2, 309.4},
      {"a last inside the range", 312.0, 309.0, {{"last", 310.8}}, 312.0, 309.0},
      {"a push with its own range", 310.2, 310.2, {{"last", 310.8}, {"high", 311.0}, {"low", 310.0}}, 311.0, 310.0},
      {"a push whose range excludes its last", 310.2, 310.2, {{"last", 310.8}, {"high", 310.6}}, 310.8, 310.2},
      {"no range yet (before the open)", std::nullopt, 0.0, {{"last", 310.8}}, std::nullopt, 0.0},
      {"a last of 0 (no trade)", 310.2, 310.2, {{"last", 0.0}}, 310.2, 310.2},
      {"no last in the push", 310.2, 310.2, {{"volume", 100ULL}}, 310.2, 310.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SnapshotModel snapshot(QStringLiteral("00700.HK"));
    snapshot.last = 310.2;
    snapshot.high = c.high;
    snapshot.low = c.low;
    SnapshotExtend::updateFieldsWith(snapshot, SnapshotUpdateType::hkBase, *decode<hk::Snap>(frames::hk::snap(c.push)));
    EXPECT_EQ(snapshot.high, c.expectedHigh);
    EXPECT_EQ(snapshot.low, c.expectedLow);
  }
  // The snapshot from before a push keeps the range it had.
  auto target = std::make_shared<SnapshotModel>(QStringLiteral("00700.HK"));
  target->last = target->high = target->low = 310.2;
  const std::shared_ptr<SnapshotUndo> undo = SnapshotUndo::begin(target);
  SnapshotExtend::updateFieldsWith(*target, SnapshotUpdateType::hkBase, *decode<hk::Snap>(frames::hk::snap({{"last", 311.0}})),
                                   undo.get());
  EXPECT_EQ(target->high, 311.0);
  EXPECT_EQ(undo->make()->high, 310.2);
  EXPECT_EQ(undo->make()->last, 310.2);
  // A ranking row's last, merged without a range, widens it too.
  SnapshotModel row(QStringLiteral("00700.HK"));
  row.last = 313.2;
  row.high = 312.848;
  row.low = 309.652;
  SnapshotExtend::keepLastInRange(row);
  EXPECT_EQ(row.high, 313.2);
  EXPECT_EQ(row.low, 309.652);
}

struct HttpCase {
  const char* what;
  SnapshotHttpUpdateType type;
  Json source;  // the HTTP result the source snapshot is read from
  Changes expected;
};

TEST(SnapshotExtendTest, HttpWritesEveryFieldOfItsKindAndClearsTheMissing) {
  using T = SnapshotHttpUpdateType;
  const std::vector<HttpCase> cases = {
      {"base without short-selling figures clears them", T::base,
       {{"symbol", "00001.HK"}, {"last", 10.0}, {"volume", 5}, {"name", "CKH"}, {"sessionId", 1}, {"amount", 1.0},
        {"amplitude", 1.0}, {"avgPrice", 1.0}, {"change", 1.0}, {"changeRate", 1.0}, {"close", 1.0}, {"high", 1.0},
        {"low", 1.0}, {"open", 1.0}, {"preClose", 1.0}, {"time", "t"}},
       {{"last", 10.0}, {"volume", 5}, {"sessionId", 1}, {"amount", 1.0}, {"amplitude", 1.0}, {"avgPrice", 1.0},
        {"change", 1.0}, {"changeRate", 1.0}, {"close", 1.0}, {"high", 1.0}, {"low", 1.0}, {"open", 1.0},
        {"preClose", 1.0}, {"time", "t"}, {"shortShares", nullptr}, {"shortTurnover", nullptr}}},
      {"Index sets last from close", T::Index, {{"close", 100.0}, {"last", 101.0}},
       {{"close", 100.0}, {"last", 100.0}}},
      {"Index without close clears last", T::Index, {{"last", 101.0}}, {{"close", nullptr}, {"last", nullptr}}},
      {"warrant writes callLevel and effectiveGearing, never status", T::warrant,
       {{"callLevel", 3.0}, {"effectiveGearing", 6.0}, {"status", "S"}},
       {{"callLevel", 3.0}, {"effectiveGearing", 6.0}}},
      {"constituent", T::constituent, {{"last", 2.0}, {"volumeRate", 0.5}, {"close", 9.0}},
       {{"last", 2.0}, {"volumeRate", 0.5}}},
      {"extend", T::extend, {{"exchangeRate", 7.8}, {"limitDown", 9.0}, {"name", "X"}},
       {{"exchangeRate", 7.8}, {"limitDown", 9.0}}},
  };
  for (const HttpCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SnapshotModel source = SnapshotModel::fromJson(c.source);
    const SnapshotModel sourceBefore = source.clone();
    const SnapshotModel before = filled();
    SnapshotModel after = before.clone();
    SnapshotExtend::updateHttpFieldsWith(after, c.type, source);
    Changes got = changesBetween(before, after);
    // Every listed field the result lacks is cleared; name the cases above only
    // where they say so, and check the rest are cleared here.
    for (std::string_view name : SnapshotExtend::fieldNames(c.type)) {
      const std::string key(name);
      if (c.expected.contains(key)) continue;
      EXPECT_TRUE(got.contains(key) && got.at(key).is_null()) << key << " should be cleared";
      got.erase(key);
    }
    EXPECT_EQ(got, c.expected) << show(got);
    EXPECT_TRUE(source == sourceBefore);
  }
}

TEST(SnapshotExtendTest, EveryListedNameIsASnapshotField) {
  const std::pair<SnapshotUpdateType, std::size_t> push[] = {
      {SnapshotUpdateType::hkBase, 15}, {SnapshotUpdateType::hkExtend, 34}, {SnapshotUpdateType::hkIndex, 24},
      {SnapshotUpdateType::warrant, 18}, {SnapshotUpdateType::hsBase, 13}, {SnapshotUpdateType::hsExtend, 39},
      {SnapshotUpdateType::hsIndex, 21}, {SnapshotUpdateType::usBase, 14}, {SnapshotUpdateType::usExtend, 32},
      {SnapshotUpdateType::usIndex, 21}, {SnapshotUpdateType::usStockRank, 2}, {SnapshotUpdateType::usPlateRank, 7}};
  for (const auto& [type, size] : push) {
    EXPECT_EQ(SnapshotExtend::fieldNames(type).size(), size) << type;
    for (std::string_view name : SnapshotExtend::fieldNames(type)) {
      EXPECT_NE(SnapshotFields::byName(name), nullptr) << type << ' ' << name;
    }
  }
  const std::pair<SnapshotHttpUpdateType, std::size_t> http[] = {
      {SnapshotHttpUpdateType::base, 16}, {SnapshotHttpUpdateType::extend, 40}, {SnapshotHttpUpdateType::Index, 23},
      {SnapshotHttpUpdateType::warrant, 20}, {SnapshotHttpUpdateType::constituent, 13}};
  for (const auto& [type, size] : http) {
    EXPECT_EQ(SnapshotExtend::fieldNames(type).size(), size) << type;
    for (std::string_view name : SnapshotExtend::fieldNames(type)) {
      EXPECT_NE(SnapshotFields::byName(name), nullptr) << type << ' ' << name;
    }
  }
}

// Names are resolved once per kind and message type, not per push.
TEST(SnapshotExtendTest, ResolvesEachMessageTypeOnce) {
  const auto snap = decode<hk::Snap>(frames::hk::snap({{"last", 1.0}}));
  const auto other = decode<hs::Snap>(frames::hs::snap({{"last", 2.0}}));
  SnapshotModel s(QStringLiteral("00700.HK"));
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *snap);
  const std::size_t afterFirst = SnapshotExtend::resolvedListCount();
  for (int i = 0; i < 3; ++i) SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *snap);
  EXPECT_EQ(SnapshotExtend::resolvedListCount(), afterFirst);
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *other);
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *other);
  EXPECT_EQ(SnapshotExtend::resolvedListCount(), afterFirst + 1);
  EXPECT_EQ(s.last, 2.0);
}

// A message type from a pool that may go away is never cached by address: a
// later type could reuse the address and get the wrong fields.
TEST(SnapshotExtendTest, MessagesOfOtherPoolsAreResolvedEachTime) {
  gpb::FileDescriptorProto file;
  hk::Snap::descriptor()->file()->CopyTo(&file);
  gpb::DescriptorPool pool;
  const gpb::FileDescriptor* copy = pool.BuildFile(file);
  ASSERT_NE(copy, nullptr);
  gpb::DynamicMessageFactory factory(&pool);
  std::unique_ptr<gpb::Message> m(factory.GetPrototype(copy->FindMessageTypeByName("Snap"))->New());
  const QByteArray frame = frames::hk::snap({{"close", 9.5}, {"volume", 12}});
  ASSERT_TRUE(m->ParseFromArray(frame.data(), static_cast<int>(frame.size())));

  SnapshotModel s(QStringLiteral("00700.HK"));
  const std::size_t before = SnapshotExtend::resolvedListCount();
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *m);
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *m);
  EXPECT_EQ(SnapshotExtend::resolvedListCount(), before + 2);
  EXPECT_EQ(s.close, 9.5);
  EXPECT_EQ(s.volume, 12);
  EXPECT_FALSE(s.last.has_value());
}

namespace readers = quote::PushFieldReaders;

// The compiled message types that feed snapshots.
const std::vector<const gpb::Descriptor*>& pushTypes() {
  static const std::vector<const gpb::Descriptor*> types = {
      hk::Snap::descriptor(),       hk::ExtendSnap::descriptor(), hk::IndexQuote::descriptor(),
      hk::WarrantQuote::descriptor(), hs::Snap::descriptor(),     hs::ExtendSnap::descriptor(),
      hs::IndexQuote::descriptor(), us::Snap::descriptor(),       us::ExtendSnap::descriptor(),
      us::IndexQuote::descriptor(), us::Ranking::descriptor(),    us::IndustryRank::descriptor()};
  return types;
}

bool isScalar(const gpb::FieldDescriptor* f) {
  return !f->is_repeated() && f->cpp_type() != gpb::FieldDescriptor::CPPTYPE_MESSAGE;
}

readers::ValueType valueTypeOf(const gpb::FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case gpb::FieldDescriptor::CPPTYPE_STRING: return readers::ValueType::text;
    case gpb::FieldDescriptor::CPPTYPE_DOUBLE: return readers::ValueType::real;
    default: return readers::ValueType::integer;
  }
}

// A forgotten or misspelt row would send that field down the slow path or
// drop it, so every field of every compiled push type has its row, of its type.
TEST(SnapshotExtendTest, EveryCompiledPushTypeHasAReaderForEachField) {
  for (const gpb::Descriptor* d : pushTypes()) {
    SCOPED_TRACE(d->full_name());
    const readers::Table* table = readers::tableFor(d);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(*table->type == typeid(*gpb::MessageFactory::generated_factory()->GetPrototype(d)));
    int scalars = 0;
    for (int i = 0; i < d->field_count(); ++i) {
      const gpb::FieldDescriptor* f = d->field(i);
      if (!isScalar(f)) continue;
      ++scalars;
      const readers::Reader* reader = table->find(f->name());
      ASSERT_NE(reader, nullptr) << f->name();
      EXPECT_EQ(reader->type, valueTypeOf(f)) << f->name();
    }
    EXPECT_EQ(static_cast<int>(table->rows.size()), scalars);
    for (const readers::Row& row : table->rows) {
      EXPECT_NE(d->FindFieldByName(std::string(row.name)), nullptr) << row.name;
    }
  }
  for (const SnapshotUpdateType type : utils::enumValues<SnapshotUpdateType>()) {
    for (const readers::Table& table : readers::all()) {
      for (std::string_view name : SnapshotExtend::fieldNames(type)) {
        const gpb::FieldDescriptor* f = table.descriptor->FindFieldByName(std::string(name));
        if (f && isScalar(f)) EXPECT_NE(table.find(name), nullptr) << table.descriptor->full_name() << ' ' << name;
      }
    }
  }
}

// Every scalar field set to a value of its own, at the extremes of its type;
// `stride` leaves the others absent.
std::string everyField(const gpb::Descriptor* d, int stride) {
  std::unique_ptr<gpb::Message> m(gpb::MessageFactory::generated_factory()->GetPrototype(d)->New());
  const gpb::Reflection* r = m->GetReflection();
  for (int i = 0; i < d->field_count(); i += stride) {
    const gpb::FieldDescriptor* f = d->field(i);
    if (!isScalar(f)) continue;
    const int n = f->number() + stride;
    switch (f->cpp_type()) {
      case gpb::FieldDescriptor::CPPTYPE_STRING:
        r->SetString(m.get(), f, (n % 2 ? "騰訊" : "2024-03-11T09:30:") + std::to_string(n));
        break;
      case gpb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(m.get(), f, n + 0.25); break;
      case gpb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(m.get(), f, -n); break;
      case gpb::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(m.get(), f, 4000000000U + n); break;
      case gpb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(m.get(), f, -(std::int64_t{1} << 40) - n); break;
      case gpb::FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(m.get(), f, (std::uint64_t{1} << 63) + n); break;
      default: ADD_FAILURE() << "no value for " << f->name(); break;
    }
  }
  return m->SerializeAsString();
}

// The compiled readers and reflection must write the same snapshot for every
// kind and type: a dynamic message of a compiled type is read by reflection.
TEST(SnapshotExtendTest, CompiledReadersAndReflectionWriteTheSameSnapshot) {
  gpb::DynamicMessageFactory dynamicFactory;
  for (const gpb::Descriptor* d : pushTypes()) {
    const std::string full = everyField(d, 1);
    const std::string sparse = everyField(d, 3);
    std::unique_ptr<gpb::Message> compiled(gpb::MessageFactory::generated_factory()->GetPrototype(d)->New());
    std::unique_ptr<gpb::Message> dynamic(dynamicFactory.GetPrototype(d)->New());
    ASSERT_FALSE(typeid(*dynamic) == typeid(*compiled));
    for (const SnapshotUpdateType type : utils::enumValues<SnapshotUpdateType>()) {
      SCOPED_TRACE(d->full_name() + " as " + std::string(utils::enumName(type)));
      SnapshotModel viaCompiled = filled();
      SnapshotModel viaReflection = filled();
      for (const std::string* frame : {&full, &sparse, &full}) {
        ASSERT_TRUE(compiled->ParseFromString(*frame));
        ASSERT_TRUE(dynamic->ParseFromString(*frame));
        SnapshotExtend::updateFieldsWith(viaCompiled, type, *compiled);
        SnapshotExtend::updateFieldsWith(viaReflection, type, *dynamic);
        EXPECT_TRUE(viaCompiled == viaReflection) << show(changesBetween(viaReflection, viaCompiled));
      }
      SnapshotModel fresh(QStringLiteral("00700.HK"));
      SnapshotModel freshReflected(QStringLiteral("00700.HK"));
      SnapshotExtend::updateFieldsWith(fresh, type, *compiled);
      SnapshotExtend::updateFieldsWith(freshReflected, type, *dynamic);
      EXPECT_TRUE(fresh == freshReflected) << show(changesBetween(freshReflected, fresh));
    }
  }
}

// Text pushes reuse the snapshot's own string where they can; a copy taken
// before must keep its value.
TEST(SnapshotExtendTest, TextPushesReplaceTheValueAndLeaveCopiesAlone) {
  struct Case {
    std::optional<QString> before;
    const char* pushed;
  };
  const Case cases[] = {
      {std::nullopt, "2024-03-11T09:30:00"},
      {QStringLiteral("2024-03-11T09:30:00"), "2024-03-11T09:30:05"},
      {QStringLiteral("2024-03-11T09:30:00"), "2024-03-11T09:30:00"},
      {QStringLiteral("TENCENT"), "TENC"},
      {QStringLiteral("TENC"), "TENCENT"},
      {QStringLiteral("騰訊"), "TENCENT"},
      {QStringLiteral("TENCENT"), "騰訊控股"},
      {QStringLiteral("TENCENT"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushed);
    SnapshotModel s(QStringLiteral("00700.HK"));
    s.time = c.before;
    if (s.time) s.time->detach();
    const SnapshotModel copy = s.clone();
    const auto frame = decode<hk::Snap>(frames::hk::snap({{"time", c.pushed}}));
    SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *frame);
    EXPECT_EQ(s.time, QString::fromUtf8(c.pushed));
    EXPECT_EQ(copy.time, c.before);
  }
}

}  // namespace
