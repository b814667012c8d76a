// Mobile numbers split, joined, masked and grouped as the account pages use them.
#include "app/module/utils/base/phone_string.h"

#include <gtest/gtest.h>

using namespace qorvi::module;
using qorvi::providers::NationCodeListElement;

namespace {

TEST(PhoneStringTest, MaskKeepsThreeInFrontAndStarsUpToTheSeventh) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"13", "13"},
      {"138", "138"},
      {"13800", "138**"},
      {"138001", "138***"},
      {"61234567", "612****7"},
      {"13800138000", "138****8000"},
      {"12345678901234567890", "123****8901234567890"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(maskPhoneNo(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(PhoneStringTest, StoredNumbersSplitIntoRegionAndPhone) {
  struct Case {
    std::optional<QString> in;
    PhoneEntries entries;
    const char* regionCode;
  };
  const Case cases[] = {
      {std::nullopt, {}, "+86"},
      {QStringLiteral("852-61234567"), {QStringLiteral("+852"), QStringLiteral("61234567")}, "+852"},
      {QStringLiteral("+852 61234567"), {QStringLiteral("+852"), QStringLiteral("61234567")}, "+852"},
      {QStringLiteral("13800138000"), {std::nullopt, QStringLiteral("13800138000")}, "+86"},
      {QStringLiteral("852-6123-4567"), {std::nullopt, QStringLiteral("852-6123-4567")}, "+86"},
      {QStringLiteral("+852 6123 4567"), {std::nullopt, QStringLiteral("+852 6123 4567")}, "+86"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.value_or(QStringLiteral("<none>")).toStdString());
    EXPECT_EQ(entriesFromPhoneNo(c.in), c.entries);
    EXPECT_EQ(simplePhoneNo(c.in), c.entries.phone.value_or(QString()));
    const NationCodeListElement region = regionFromPhone(c.in);
    EXPECT_EQ(region.code, QString::fromLatin1(c.regionCode));
    EXPECT_EQ(region.nation, "<unknow>");
  }
}

TEST(PhoneStringTest, PrettyAndCombinedNumbers) {
  EXPECT_EQ(prettyPhoneNo(std::nullopt), "");
  EXPECT_EQ(prettyPhoneNo(QStringLiteral("13800138000")), "138****8000");
  EXPECT_EQ(prettyPhoneNo(QStringLiteral("852-61234567")), "+852 612****7");
  EXPECT_EQ(prettyPhoneNo(QStringLiteral("86-13800138000")), "+86 138****8000");

  NationCodeListElement hk;
  hk.code = QStringLiteral("+852");
  EXPECT_EQ(combineRegionAndPhone(hk, QStringLiteral("61234567")), "852-61234567");
  EXPECT_EQ(combineRegionAndPhone(std::nullopt, QStringLiteral("61234567")), "61234567");
  // A region without a code is no region: no bare "-" in front.
  EXPECT_EQ(combineRegionAndPhone(NationCodeListElement{}, QStringLiteral("61234567")), "61234567");
  EXPECT_EQ(combineRegionAndPhone(NationCodeListElement::defaultRegion(), QStringLiteral("13800138000")),
            "86-13800138000");
}

TEST(PhoneStringTest, PureAndBlockSplits) {
  EXPECT_EQ(PhoneSplit::pure(QStringLiteral(" 138 0013\t8000\n")), "13800138000");
  EXPECT_EQ(PhoneSplit::pure(QStringLiteral("1\u30002")), "12") << "an ideographic blank";
  EXPECT_EQ(PhoneSplit::split34(QStringLiteral("13800138000")), "138 0013 8000");
  EXPECT_EQ(PhoneSplit::split34(QStringLiteral("1380")), "138 0");
  EXPECT_EQ(PhoneSplit::split34(QStringLiteral("138")), "138");
  EXPECT_EQ(PhoneSplit::split34(QString()), "");
  EXPECT_EQ(PhoneSplit::split4(QStringLiteral("123456789")), "1234 5678 9");
  EXPECT_EQ(PhoneSplit::split4(QStringLiteral("1234")), "1234");
  EXPECT_EQ(PhoneSplit::split4(QString()), "");
  // A character made of several code units stays whole in its block.
  EXPECT_EQ(PhoneSplit::split4(QStringLiteral("😀😀😀😀😀")), "😀😀😀😀 😀");
  EXPECT_EQ(PhoneSplit::split34(QStringLiteral("e\u0301e\u0301e\u0301e\u0301")), "e\u0301e\u0301e\u0301 e\u0301");
}

}  // namespace
