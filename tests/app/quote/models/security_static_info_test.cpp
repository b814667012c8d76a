#include "app/quote/models/model_record.h"
#include "app/quote/models/security_static_info.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

SecurityStaticInfo fullInfo() {
  SecurityStaticInfo info = SecurityStaticInfo::fromJson(Json::parse(R"({
    "symbol": "00700.HK", "name": "腾讯控股", "shortName": "腾讯", "currency": "HKD", "lotSize": 100,
    "market": "MAIN", "stockType": 1, "warrantType": "DC", "stockOwner": "HSI.HK", "stockOwnerName": "恒指",
    "marketStatus": 3, "securityStatus": 0, "listingDate": "2004-06-16", "delistingDate": "",
    "preClose": 380.2, "hsSymbol": "a", "usSymbol": "b", "hkSymbol": "c", "hkConnectSh": "Y",
    "hkConnectSz": "N", "shConnectHk": "d", "szConnectHk": "e", "spread": "0.2", "ipoStatus": 4,
    "companyType": "f", "exchangeRate": 0.92, "industryCode": "g", "industryName": "h", "nameCn": "腾讯控股",
    "nameEn": "TENCENT", "stockSubType": "101", "type": 8, "typeName": "i", "exchange": "Q", "board": "1",
    "hkdSymbol": "j", "rmbSymbol": "k", "hkdConnectRmb": "y"})"));
  info.setPlateCodes({QStringLiteral("BK1"), QStringLiteral("BK2")});
  return info;
}

TEST(SecurityStaticInfo, SetRules) {
  SecurityStaticInfo info(QStringLiteral("A.HK"));
  info.set("nameCn", "中文");
  EXPECT_EQ(info.nameCn, QStringLiteral("中文"));
  EXPECT_EQ(info.name, QStringLiteral("中文"));
  info.set("nameCn", nullptr, true);
  EXPECT_EQ(info.nameCn, std::nullopt);
  EXPECT_EQ(info.name, QStringLiteral("中文"));
  info.set("nameCn", "");
  EXPECT_EQ(info.name, QString(""));

  info.set("lotSize", "100");
  EXPECT_EQ(info.lotSize, 100);
  info.set("lotSize", 100.7);
  EXPECT_EQ(info.lotSize, 100);
  info.set("lotSize", "abc");
  EXPECT_EQ(info.lotSize, std::nullopt);
  info.set("preClose", "1.5");
  EXPECT_EQ(info.preClose, 1.5);
  info.set("market", 12);
  EXPECT_EQ(info.market, QStringLiteral("12"));
  info.set("market", nullptr);
  EXPECT_EQ(info.market, QStringLiteral("12"));

  info.setPlateCodes({QStringLiteral("BK1")});
  info.set("plateCodes", nullptr, true);
  EXPECT_TRUE(info.plateCodes.isEmpty());
  info.set("symbol", "B.HK", true);
  info.set("unknown", "x", true);
  EXPECT_EQ(info.symbol, QStringLiteral("A.HK"));
}

TEST(SecurityStaticInfo, JsonForms) {
  const Json in = {{"symbol", "X.US"}, {"lotSize", "3.9"}, {"stockType", true}, {"name", 5},
                   {"plateCodes", Json::array({"BK1"})}, {"preClose", "2"}};
  const SecurityStaticInfo info = SecurityStaticInfo::fromJson(in);
  EXPECT_EQ(info.lotSize, 3);
  EXPECT_EQ(info.stockType, 1);
  EXPECT_EQ(info.name, QStringLiteral("5"));
  EXPECT_EQ(info.preClose, 2.0);
  EXPECT_TRUE(info.plateCodes.isEmpty());  // a list from JSON is never taken
  EXPECT_EQ(SecurityStaticInfo::fromJson(Json::object()).symbol, QString());

  const Json out = fullInfo().toJson();
  ASSERT_EQ(out.size(), 39u);
  const char* const order[] = {"symbol", "name", "shortName", "currency", "lotSize", "market", "stockType",
                               "warrantType", "stockOwner", "stockOwnerName", "marketStatus", "securityStatus",
                               "listingDate", "delistingDate", "preClose", "hsSymbol", "usSymbol", "hkSymbol",
                               "hkConnectSh", "hkConnectSz", "shConnectHk", "szConnectHk", "spread", "ipoStatus",
                               "plateCodes", "companyType", "exchangeRate", "industryCode", "industryName",
                               "nameCn", "nameEn", "stockSubType", "type", "typeName", "exchange", "board",
                               "hkdSymbol", "rmbSymbol", "hkdConnectRmb"};
  std::size_t i = 0;
  for (const auto& [key, value] : out.items()) EXPECT_EQ(key, order[i++]);
  EXPECT_EQ(out["plateCodes"], Json::array({"BK1", "BK2"}));
  EXPECT_EQ(SecurityStaticInfo(QStringLiteral("Z")).toJson()["plateCodes"], Json::array());
}

TEST(SecurityStaticInfoAdapter, RoundTripAndOlderRecords) {
  const SecurityStaticInfo full = fullInfo();
  const QByteArray bytes = SecurityStaticInfoAdapter::write(full);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 39);
  EXPECT_EQ(SecurityStaticInfoAdapter::read(bytes), full);

  // A record written before fields 26-39 existed, with a pair at 25.
  record::Writer w;
  w.count(4);
  w.index(0);
  w.text(QStringLiteral("A.HK"));
  w.index(4);
  w.real(200.0);
  w.index(18);
  w.textList({QStringLiteral("BK9")});
  w.index(25);
  w.text(QStringLiteral("ignored"));
  const auto old = SecurityStaticInfoAdapter::read(w.take());
  ASSERT_TRUE(old);
  SecurityStaticInfo expected(QStringLiteral("A.HK"));
  expected.lotSize = 200;
  expected.plateCodes = {QStringLiteral("BK9")};
  EXPECT_EQ(*old, expected);
}

TEST(SecurityStaticInfoAdapter, RefusesUnsoundRecords) {
  auto recordWith = [](auto pairs) {
    record::Writer w;
    pairs(w);
    return w.take();
  };
  const QByteArray noPlateCodes = recordWith([](record::Writer& w) {
    w.count(1);
    w.index(0);
    w.text(QStringLiteral("A"));
  });
  const QByteArray plateCodesNull = recordWith([](record::Writer& w) {
    w.count(2);
    w.index(0);
    w.text(QStringLiteral("A"));
    w.index(18);
    w.null();
  });
  const QByteArray symbolNotText = recordWith([](record::Writer& w) {
    w.count(2);
    w.index(0);
    w.null();
    w.index(18);
    w.textList({});
  });
  EXPECT_FALSE(SecurityStaticInfoAdapter::read(noPlateCodes));
  EXPECT_FALSE(SecurityStaticInfoAdapter::read(plateCodesNull));
  EXPECT_FALSE(SecurityStaticInfoAdapter::read(symbolNotText));

  const QByteArray whole = SecurityStaticInfoAdapter::write(fullInfo());
  for (qsizetype n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(SecurityStaticInfoAdapter::read(QByteArray(whole.constData(), n))) << n;
  }
}

}  // namespace
}  // namespace qorvi::quote
