// The push layouts pinned byte for byte: every frame below is assembled by
// hand, so a wrong number or type in the message definitions cannot pass
// because encoder and decoder share it.
#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace pb = google::protobuf;
namespace common = qorvi::quote::pb::common;
namespace hk = qorvi::quote::pb::hk;
namespace hs = qorvi::quote::pb::hs;
namespace us = qorvi::quote::pb::us;

// "0a 04 31" -> bytes.
std::string hex(const char* text) {
  std::string out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<char>(std::stoi(byte, nullptr, 16)));
  return out;
}

// A double's eight little-endian bytes, as the fixed 64-bit wire type carries it.
std::string le64(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
  return out;
}

using Value = std::variant<std::string, double, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t>;

// Reads a field through the runtime and checks its declared C++ type on the
// way, so a uint32 where a uint64 belongs fails even when the value fits.
Value readField(const pb::Message& m, const pb::FieldDescriptor* f) {
  const pb::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING: return r->GetString(m, f);
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: return r->GetDouble(m, f);
    case pb::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case pb::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(m, f);
    case pb::FieldDescriptor::CPPTYPE_UINT64: return r->GetUInt64(m, f);
    default: ADD_FAILURE() << f->full_name() << " is not a scalar"; return std::string();
  }
}

struct Expect {
  const char* field;
  Value value;  // what the field reads; present
};

struct Golden {
  const char* what;
  const pb::Message* type;
  std::string frame;
  std::vector<Expect> present;
  std::vector<const char*> absent;
};

std::vector<Golden> goldenFrames() {
  const std::string code1001 = hex("0a 04 31 30 30 31");
  return {
      {"envelope reads the code", &common::BaseMsg::default_instance(), code1001, {{"protocol", std::string("1001")}}, {}},
      {"envelope skips the rest of a snapshot", &common::BaseMsg::default_instance(),
       code1001 + hex("12 08 30 30 37 30 30 2e 48 4b 50 85 80 80 80 10"), {{"protocol", std::string("1001")}}, {}},
      {"hk Snap volume beyond 32 bits", &hk::Snap::default_instance(), code1001 + hex("50 85 80 80 80 10"),
       {{"protocol", std::string("1001")}, {"volume", std::uint64_t{4294967301ULL}}}, {"last", "shortShares"}},
      {"hk Snap field 12 is shortShares", &hk::Snap::default_instance(), hex("61") + le64(3.5),
       {{"shortShares", 3.5}}, {"change"}},
      {"hk IndexQuote volume beyond 32 bits", &hk::IndexQuote::default_instance(), hex("50 85 80 80 80 10"),
       {{"volume", std::uint64_t{4294967301ULL}}}, {}},
      {"hk IndexQuote last is field 26", &hk::IndexQuote::default_instance(), hex("d1 01") + le64(101.0),
       {{"last", 101.0}}, {"close"}},
      {"hk ExtendSnap share counts beyond 32 bits", &hk::ExtendSnap::default_instance(),
       hex("28 85 80 80 80 10 38 86 80 80 80 10"),
       {{"totalShares", std::uint64_t{4294967301ULL}}, {"circulationShares", std::uint64_t{4294967302ULL}}}, {}},
      {"hk ExtendSnap field 12 is totalAsset", &hk::ExtendSnap::default_instance(), hex("61") + le64(7.0),
       {{"totalAsset", 7.0}}, {"totalLiabilities"}},
      {"hk ExtendSnap skips the mainland fields 39 to 42", &hk::ExtendSnap::default_instance(),
       hex("b9 02") + le64(11.0) + hex("c1 02") + le64(9.0) + hex("c9 02") + le64(10.1) + hex("d1 02") + le64(10.0) +
           hex("b2 02 03 48 4b 44"),
       {{"tradingCurrency", std::string("HKD")}}, {}},
      {"hk Trade tickerId is unsigned", &hk::Trade::default_instance(), hex("28 ff ff ff ff 0f"),
       {{"tickerId", std::uint32_t{4294967295U}}}, {"volume"}},
      {"hk Trade volume is 32 bits", &hk::Trade::default_instance(), hex("38 85 80 80 80 10"),
       {{"volume", std::uint32_t{5}}}, {}},
      {"hk OrderItem volume beyond 32 bits", &hk::OrderItem::default_instance(), hex("10 85 80 80 80 10 18 03"),
       {{"volume", std::uint64_t{4294967301ULL}}, {"number", std::uint32_t{3}}}, {"price"}},
      {"hk Trend volume is 32 bits", &hk::Trend::default_instance(), hex("40 85 80 80 80 10"),
       {{"volume", std::uint32_t{5}}}, {}},
      {"hk Kline reads field 100", &hk::Kline::default_instance(), hex("68 07 a0 06 01"),
       {{"volume", std::uint32_t{7}}, {"timeMode", std::int32_t{1}}}, {}},
      {"hk WarrantQuote reads field 100", &hk::WarrantQuote::default_instance(), hex("c0 01 01 a0 06 01"),
       {{"isInline", std::int32_t{1}}, {"timeMode", std::int32_t{1}}}, {}},
      {"hk MarketPremium reads field 100 after the symbol", &hk::MarketPremium::default_instance(),
       hex("c2 01 02 41 42 a0 06 00"), {{"symbol", std::string("AB")}, {"timeMode", std::int32_t{0}}}, {}},
      {"an unknown field 50 is skipped", &hk::Snap::default_instance(), hex("90 03 2a"), {}, {"last", "volume"}},
      {"unknown fields 50 between known fields", &hk::Snap::default_instance(),
       hex("49") + le64(12.5) + hex("90 03 96 01 92 03 02 41 42") + hex("50 02"),
       {{"last", 12.5}, {"volume", std::uint64_t{2}}}, {"symbol"}},
      {"CapitalFlow totalFunds 0.0 is present", &common::CapitalFlow::default_instance(), hex("21") + le64(0.0),
       {{"totalFunds", 0.0}}, {"capitalLargeFunds"}},
      {"CapitalFlow without totalFunds", &common::CapitalFlow::default_instance(), hex("12 02 41 42"),
       {{"symbol", std::string("AB")}}, {"totalFunds"}},
      {"TradeStatistics volumes are doubles", &common::TradeStatistics::default_instance(),
       hex("11") + le64(1.5) + hex("29") + le64(4294967301.0), {{"buyVolume", 1.5}, {"volume", 4294967301.0}}, {}},
      {"hs Snap field 12 is change", &hs::Snap::default_instance(), hex("61") + le64(-0.25) + hex("79") + le64(2.5),
       {{"change", -0.25}, {"avgPrice", 2.5}}, {}},
      {"hs ExtendSnap reads fields 39 to 42", &hs::ExtendSnap::default_instance(),
       hex("b9 02") + le64(11.0) + hex("c1 02") + le64(9.0) + hex("c9 02") + le64(10.1) + hex("d1 02") + le64(10.0),
       {{"limitUp", 11.0}, {"limitDown", 9.0}, {"ask", 10.1}, {"bid", 10.0}}, {}},
      {"hs OrderItem has no order count", &hs::OrderItem::default_instance(), hex("10 85 80 80 80 10 18 03"),
       {{"volume", std::uint64_t{4294967301ULL}}}, {}},
      {"hs Trade field 5 is the price", &hs::Trade::default_instance(), hex("29") + le64(3.25) + hex("30 09"),
       {{"price", 3.25}, {"volume", std::uint32_t{9}}}, {}},
      {"hs Kline reads field 100", &hs::Kline::default_instance(), hex("a0 06 01"), {{"timeMode", std::int32_t{1}}}, {}},
      {"us Trend sessionId is zig-zag", &us::Trend::default_instance(), hex("10 01"),
       {{"sessionId", std::int32_t{-1}}}, {"trendType"}},
      {"us Trend sessionId -2", &us::Trend::default_instance(), hex("10 03 18 01"),
       {{"sessionId", std::int32_t{-2}}, {"trendType", std::uint32_t{1}}}, {}},
      {"us Snap sessionId -1 takes ten bytes", &us::Snap::default_instance(),
       hex("80 01 ff ff ff ff ff ff ff ff ff 01"), {{"sessionId", std::int32_t{-1}}}, {}},
      {"us Snap volume beyond 32 bits", &us::Snap::default_instance(), hex("50 85 80 80 80 10"),
       {{"volume", std::uint64_t{4294967301ULL}}}, {}},
      {"us ExtendSnap field 12 is totalLiabilities", &us::ExtendSnap::default_instance(),
       hex("61") + le64(8.0) + hex("80 02 fe ff ff ff ff ff ff ff ff 01 88 02 05 a0 06 01"),
       {{"totalLiabilities", 8.0}, {"sessionId", std::int32_t{-2}}, {"premium", std::int32_t{5}},
        {"timeMode", std::int32_t{1}}},
       {}},
      {"us Trade tickerId is signed, timeMode read", &us::Trade::default_instance(),
       hex("40 ff ff ff ff ff ff ff ff ff 01 50 ff ff ff ff ff ff ff ff ff 01 a0 06 01"),
       {{"sessionId", std::int32_t{-1}}, {"tickerId", std::int32_t{-1}}, {"timeMode", std::int32_t{1}}}, {}},
      {"us OrderStr without bidPrice", &us::OrderStr::default_instance(), hex("21") + le64(10.5) + hex("28 64 38 32"),
       {{"askPrice", 10.5}, {"askVolume", std::uint32_t{100}}, {"bidVolume", std::uint32_t{50}}}, {"bidPrice"}},
      {"us Kline reads field 100", &us::Kline::default_instance(), hex("a0 06 01"), {{"timeMode", std::int32_t{1}}}, {}},
      {"us IndustryRank carries the plate fields", &us::IndustryRank::default_instance(),
       hex("42 01 41 48 02") + hex("51") + le64(3.0), {{"type", std::string("A")}, {"numericType", std::uint32_t{2}},
       {"last", 3.0}}, {}},
      {"us RankingList sessionId is a plain varint", &us::RankingList::default_instance(),
       hex("10 03 18 fe ff ff ff ff ff ff ff ff 01 28 01"),
       {{"type", std::uint32_t{3}}, {"sessionId", std::int32_t{-2}}, {"sortType", std::uint32_t{1}}}, {"sum"}},
  };
}

TEST(PushMessages, GoldenFramesDecodeToTheirFieldsAndPresence) {
  for (const Golden& g : goldenFrames()) {
    SCOPED_TRACE(g.what);
    std::unique_ptr<pb::Message> m(g.type->New());
    ASSERT_TRUE(m->ParseFromArray(g.frame.data(), static_cast<int>(g.frame.size())));
    const pb::Descriptor* d = m->GetDescriptor();
    for (const Expect& e : g.present) {
      const pb::FieldDescriptor* f = d->FindFieldByName(e.field);
      ASSERT_NE(f, nullptr) << e.field;
      EXPECT_TRUE(m->GetReflection()->HasField(*m, f)) << e.field;
      const Value got = readField(*m, f);
      EXPECT_EQ(got.index(), e.value.index()) << e.field << ": declared type differs";
      EXPECT_TRUE(got == e.value) << e.field;
    }
    for (const char* name : g.absent) {
      const pb::FieldDescriptor* f = d->FindFieldByName(name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_FALSE(m->GetReflection()->HasField(*m, f)) << name;
    }
  }
}

TEST(PushMessages, AFrameCutShortFailsToDecode) {
  struct Cut {
    const char* what;
    const pb::Message* type;
    std::string frame;
  };
  const std::vector<Cut> cuts = {
      {"string longer than the frame", &hk::Snap::default_instance(), hex("0a 04 31 30 30 31 12 08 30 30 37")},
      {"nested list entry cut", &hk::OrderStr::default_instance(), hex("2a 0b 09") + le64(1.0)},
      {"double cut", &common::CapitalFlow::default_instance(), hex("21 00 00 00")},
      {"varint cut", &us::Snap::default_instance(), hex("80 01 ff ff")},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<pb::Message> m(c.type->New());
    EXPECT_FALSE(m->ParseFromArray(c.frame.data(), static_cast<int>(c.frame.size())));
  }
}

TEST(PushMessages, RepeatedFieldsKeepTheirEntriesInOrder) {
  // Three bid levels, no ask level.
  std::string levels;
  for (double price : {10.0, 9.9, 9.8}) {
    const std::string level = hex("09") + le64(price) + hex("10 64 18 02");
    levels += hex("2a") + std::string(1, static_cast<char>(level.size())) + level;
  }
  hk::OrderStr book;
  ASSERT_TRUE(book.ParseFromString(levels));
  EXPECT_EQ(book.asklist_size(), 0);
  ASSERT_EQ(book.bidlist_size(), 3);
  EXPECT_EQ(book.bidlist(1).price(), 9.9);
  EXPECT_EQ(book.bidlist(2).volume(), 100u);
  EXPECT_EQ(book.bidlist(0).number(), 2u);

  common::TradeStatisticsList stats;
  ASSERT_TRUE(stats.ParseFromString(hex("0a 04 31 30 31 35 12 02 41 42")));
  EXPECT_EQ(stats.list_size(), 0);

  hk::OrderBrokerStr brokers;
  ASSERT_TRUE(brokers.ParseFromString(hex("22 0d 0a 02 31 30 12 07 0a 01 31 12 02 41 42")));
  EXPECT_FALSE(brokers.has_sell());
  ASSERT_TRUE(brokers.has_buy());
  EXPECT_EQ(brokers.buy().time(), "10");
  ASSERT_EQ(brokers.buy().detail_size(), 1);
  EXPECT_EQ(brokers.buy().detail(0).name(), "AB");
}

TEST(PushMessages, TextFormShowsPresentFieldsByName) {
  common::CapitalFlow flow;
  const std::string frame = hex("0a 04 31 30 30 39") + hex("21") + le64(0.0);
  ASSERT_TRUE(flow.ParseFromString(frame));
  std::string text;
  ASSERT_TRUE(pb::TextFormat::PrintToString(flow, &text));
  EXPECT_NE(text.find("protocol: \"1009\""), std::string::npos) << text;
  EXPECT_NE(text.find("totalFunds: 0"), std::string::npos) << text;
  EXPECT_EQ(text.find("symbol"), std::string::npos) << text;
}

// The definitions stay plain: every field optional or repeated, no defaults,
// no enums, and each market's types of its own.
TEST(PushMessages, DefinitionsAreOptionalFieldsWithoutDefaultsOrEnums) {
  const std::vector<const pb::FileDescriptor*> files = {
      common::BaseMsg::descriptor()->file(), hk::Snap::descriptor()->file(), hs::Snap::descriptor()->file(),
      us::Snap::descriptor()->file()};
  std::vector<std::string> packages;
  for (const pb::FileDescriptor* file : files) {
    SCOPED_TRACE(file->name());
    EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO2);
    EXPECT_EQ(file->enum_type_count(), 0);
    packages.push_back(file->package());
    for (int i = 0; i < file->message_type_count(); ++i) {
      const pb::Descriptor* d = file->message_type(i);
      EXPECT_EQ(d->enum_type_count(), 0) << d->name();
      EXPECT_EQ(d->nested_type_count(), 0) << d->name();
      for (int j = 0; j < d->field_count(); ++j) {
        const pb::FieldDescriptor* f = d->field(j);
        EXPECT_FALSE(f->is_required()) << f->full_name();
        EXPECT_FALSE(f->has_default_value()) << f->full_name();
        EXPECT_NE(f->type(), pb::FieldDescriptor::TYPE_ENUM) << f->full_name();
        EXPECT_EQ(f->json_name(), f->name()) << f->full_name() << " is not lower camel case";
      }
    }
  }
  std::sort(packages.begin(), packages.end());
  EXPECT_EQ(std::unique(packages.begin(), packages.end()), packages.end());
}

// Every frame a socket pushes opens with its code in field 1.
TEST(PushMessages, TopLevelMessagesCarryTheirCodeInFieldOne) {
  const std::vector<const pb::Descriptor*> frames = {
      common::BaseMsg::descriptor(), common::Response::descriptor(), common::CapitalFlow::descriptor(),
      common::TradeStatisticsList::descriptor(), hk::Snap::descriptor(), hk::ExtendSnap::descriptor(),
      hk::IndexQuote::descriptor(), hk::WarrantQuote::descriptor(), hk::Trade::descriptor(),
      hk::OrderStr::descriptor(), hk::Trend::descriptor(), hk::Kline::descriptor(), hk::StockStatus::descriptor(),
      hk::OrderBrokerStr::descriptor(), hk::BrokerRankingList::descriptor(),
      hk::TradingSessionStatusList::descriptor(), hk::MarketPremium::descriptor(), hk::RankingList::descriptor(),
      hk::IndustryRankList::descriptor(), hs::Snap::descriptor(), hs::ExtendSnap::descriptor(),
      hs::IndexQuote::descriptor(), hs::Kline::descriptor(), hs::Trend::descriptor(), hs::OrderStr::descriptor(),
      hs::StockStatus::descriptor(), hs::Trade::descriptor(), us::Snap::descriptor(), us::ExtendSnap::descriptor(),
      us::IndexQuote::descriptor(), us::Kline::descriptor(), us::StockStatus::descriptor(), us::Trend::descriptor(),
      us::Trade::descriptor(), us::OrderStr::descriptor(), us::RankingList::descriptor(),
      us::IndustryRankList::descriptor()};
  for (const pb::Descriptor* d : frames) {
    const pb::FieldDescriptor* f = d->FindFieldByNumber(1);
    ASSERT_NE(f, nullptr) << d->full_name();
    EXPECT_EQ(f->name(), "protocol") << d->full_name();
    EXPECT_EQ(f->type(), pb::FieldDescriptor::TYPE_STRING) << d->full_name();
  }
  // The mainland book holds mainland levels, not the Hong Kong ones.
  EXPECT_EQ(hs::OrderStr::descriptor()->FindFieldByName("bidList")->message_type(), hs::OrderItem::descriptor());
  EXPECT_EQ(hk::OrderStr::descriptor()->FindFieldByName("askList")->message_type(), hk::OrderItem::descriptor());
}

}  // namespace
