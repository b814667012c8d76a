#include "app/quote/models/model_record.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/snapshot_model_adapter.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

// A snapshot with every field present, each value distinct.
SnapshotModel fullSnapshot() {
  SnapshotModel m(QStringLiteral("00700.HK"));
  for (const SnapshotField& f : SnapshotFields::all()) {
    const int i = f.storeIndex;
    switch (f.kind) {
      case SnapshotFieldKind::text: m.*f.text = QStringLiteral("t%1 腾讯").arg(i); break;
      case SnapshotFieldKind::real: m.*f.real = i + 0.25; break;
      case SnapshotFieldKind::integer: m.*f.integer = (qint64(1) << 40) + i; break;
    }
  }
  return m;
}

TEST(SnapshotModel, SetConvertsToTheFieldKind) {
  struct Case {
    const char* key;
    Json value;
    bool override;
    Json expected;  // the field's JSON form afterwards
    const char* field;
  };
  const Case cases[] = {
      {"price", 12.5, false, 12.5, "last"},
      {"volume", 2.7, false, 2, "volume"},
      {"volume", "1.9e3", false, 1900, "volume"},
      {"volume", "abc", false, nullptr, "volume"},
      {"volume", Json::array({1}), false, nullptr, "volume"},
      {"changeRate", "0.35", false, 0.35, "changeRate"},
      {"changeRate", 3, false, 3.0, "changeRate"},
      {"isInline", true, false, 1, "isInline"},
      {"status", 3, false, "3", "status"},
      {"name", nullptr, false, "old", "name"},
      {"name", nullptr, true, nullptr, "name"},
      {"Name", "x", false, "old", "name"},
  };
  for (const Case& c : cases) {
    SnapshotModel m(QStringLiteral("A.US"));
    m.name = QStringLiteral("old");
    m.volume = 5;
    m.set(c.key, c.value, c.override);
    const Json out = m.toJson();
    EXPECT_EQ(out[c.field], c.expected) << c.key << " <- " << c.value.dump();
    if (c.expected.is_number_float()) {
      EXPECT_TRUE(out[c.field].is_number_float()) << c.key;
    }
  }
  SnapshotModel m(QStringLiteral("A.US"));
  m.set("symbol", "B.US", true);
  EXPECT_EQ(m.symbol, QStringLiteral("A.US"));
}

TEST(SnapshotModel, FromJsonIsLenient) {
  const Json in = {{"volume", "12.5"}, {"last", "7"}, {"name", 42}, {"high", Json::object()},
                   {"isInline", true}, {"unknownKey", 1}, {"time", nullptr}};
  const SnapshotModel m = SnapshotModel::fromJson(in);
  EXPECT_EQ(m.symbol, QString());
  EXPECT_EQ(m.volume, 12);
  EXPECT_EQ(m.last, 7.0);
  EXPECT_EQ(m.name, QStringLiteral("42"));
  EXPECT_EQ(m.high, std::nullopt);
  EXPECT_EQ(m.isInline, 1);
  EXPECT_EQ(m.time, std::nullopt);
  EXPECT_EQ(SnapshotModel::fromJson(Json("not a map")), SnapshotModel());
}

TEST(SnapshotModel, ToJsonHasEveryKeyAndReadsBack) {
  const Json bare = SnapshotModel(QStringLiteral("HSI.HK")).toJson();
  ASSERT_EQ(bare.size(), 92u);
  EXPECT_EQ(bare.begin().key(), "symbol");
  for (const auto& [key, value] : bare.items()) {
    if (key == "symbol") {
      EXPECT_EQ(value, "HSI.HK");
    } else {
      EXPECT_TRUE(value.is_null()) << key;
    }
  }

  const SnapshotModel full = fullSnapshot();
  const Json json = full.toJson();
  EXPECT_TRUE(json["volume"].is_number_integer());
  EXPECT_TRUE(json["last"].is_number_float());
  EXPECT_EQ(SnapshotModel::fromJson(json), full);
  EXPECT_EQ(SnapshotModel::fromJson(json::parse(json::toBytes(json)).value()), full);
}

TEST(SnapshotModel, CloneIsIndependent) {
  SnapshotModel source = fullSnapshot();
  const SnapshotModel copy = source.clone();
  EXPECT_EQ(copy, source);
  source.set("last", 1.0);
  source.set("name", "changed");
  EXPECT_EQ(copy.last, 8.25);
  EXPECT_EQ(copy.name, QStringLiteral("t1 腾讯"));
}

TEST(SnapshotModel, TradePhaseFromSessionId) {
  SnapshotModel m(QStringLiteral("AAPL.US"));
  EXPECT_EQ(m.tradePhase(), USTradePhaseType::none);
  m.set("sessionId", -1);
  EXPECT_EQ(m.tradePhase(), USTradePhaseType::preMarket);
  m.set("sessionId", 2);
  EXPECT_EQ(m.tradePhase(), USTradePhaseType::all);
}

TEST(SnapshotModel, FieldTableLookups) {
  EXPECT_EQ(SnapshotFields::all().size(), 91u);
  EXPECT_EQ(SnapshotFields::byName("price"), nullptr);
  EXPECT_EQ(SnapshotFields::byName("symbol"), nullptr);
  EXPECT_EQ(SnapshotFields::byName("min5Volume")->storeIndex, 96);
  EXPECT_EQ(SnapshotFields::byStoreIndex(17), nullptr);
  EXPECT_EQ(SnapshotFields::byStoreIndex(27)->name, "totalShares");
}

// --- Disk record ---

QByteArray recordOf(int count, const std::function<void(record::Writer&)>& pairs) {
  record::Writer w;
  w.count(count);
  pairs(w);
  return w.take();
}

TEST(SnapshotModelAdapter, RoundTrip) {
  const SnapshotModel full = fullSnapshot();
  const QByteArray bytes = SnapshotModelAdapter::write(full);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 92);
  EXPECT_EQ(SnapshotModelAdapter::read(bytes), full);

  const SnapshotModel bare(QStringLiteral("X.SH"));
  EXPECT_EQ(SnapshotModelAdapter::read(SnapshotModelAdapter::write(bare)), bare);
}

TEST(SnapshotModelAdapter, ReadsAnyCountAndIgnoresUnusedIndexes) {
  const QByteArray small = recordOf(3, [](record::Writer& w) {
    w.index(0); w.text(QStringLiteral("HSI.HK"));
    w.index(8); w.real(101.5);
    w.index(17); w.text(QStringLiteral("dropped"));
  });
  const auto m = SnapshotModelAdapter::read(small);
  ASSERT_TRUE(m);
  SnapshotModel expected(QStringLiteral("HSI.HK"));
  expected.last = 101.5;
  EXPECT_EQ(*m, expected);

  // Integers in float fields and reals in integer fields keep the field's kind;
  // a later pair with the same index wins.
  const auto kinds = SnapshotModelAdapter::read(recordOf(5, [](record::Writer& w) {
    w.index(0); w.integer(7);
    w.index(0); w.text(QStringLiteral("A.US"));
    w.index(8); w.integer(3);
    w.index(9); w.real(12.9);
    w.index(9); w.real(-12.9);
  }));
  ASSERT_TRUE(kinds);
  EXPECT_EQ(kinds->symbol, QStringLiteral("A.US"));
  EXPECT_EQ(kinds->last, 3.0);
  EXPECT_EQ(kinds->volume, -12);
}

TEST(SnapshotModelAdapter, RefusesUnsoundRecordsWhole) {
  const std::pair<const char*, QByteArray> bad[] = {
      {"empty", QByteArray()},
      {"symbol not text", recordOf(1, [](record::Writer& w) { w.index(0); w.integer(1); })},
      {"no symbol", recordOf(1, [](record::Writer& w) { w.index(8); w.real(1); })},
      {"isInline real", recordOf(2, [](record::Writer& w) {
         w.index(0); w.text(QStringLiteral("A"));
         w.index(100); w.real(1.0);
       })},
      {"count beyond pairs", recordOf(3, [](record::Writer& w) {
         w.index(0); w.text(QStringLiteral("A"));
         w.index(8); w.real(1.0);
       })},
      {"trailing bytes", recordOf(1, [](record::Writer& w) { w.index(0); w.text(QStringLiteral("A")); }) + 'x'},
      {"unknown tag", QByteArray::fromHex("0100") + QByteArray::fromHex("09")},
      {"text longer than record", QByteArray::fromHex("010001ffffffff41")},
  };
  for (const auto& [what, bytes] : bad) EXPECT_FALSE(SnapshotModelAdapter::read(bytes)) << what;

  // No proper prefix of a sound record reads, and none reads past its end (the
  // copy has exactly the prefix's size, so a sanitizer catches an overrun).
  const QByteArray whole = SnapshotModelAdapter::write(fullSnapshot());
  for (qsizetype n = 0; n < whole.size(); ++n) {
    const QByteArray prefix(whole.constData(), n);
    EXPECT_FALSE(SnapshotModelAdapter::read(prefix)) << n;
  }
}

}  // namespace
}  // namespace qorvi::quote
