// The subscription form's records as the broker sends them: every key
// optional and read tolerantly, written back in the broker's order with
// nulls, the selectable flags outside the JSON, and the way codes.
#include "app/module/ipo/models/ipo_apply_detail.h"
#include "app/module/ipo/models/offer_type.h"
#include "app/module/ipo/models/share_bounds_item.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> out;
  for (const auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

TEST(IpoFormModels, ApplyDetailReadsTolerantlyAndWritesTwentyKeysInOrder) {
  const Json answer = Json::parse(R"({
    "stockName": "祥云科技", "stockCode": "02476", "availableBalance": "10000.5", "cashMaxVolume": "30",
    "defaultFinPercent": 90, "appFeeSF": 100, "singleVolume": 1000.0, "marginTimes": "10",
    "shareBounds": [{"shareHands": 1, "isEffect": 1, "initAmount": "3535.30", "shareQty": 1000,
                     "highmark": "C", "priceMultiQty": 3500, "calFinAmount": 3150.0, "calCashAmount": 350}]
  })");
  const IpoApplyDetail d = IpoApplyDetail::fromJson(answer);
  EXPECT_EQ(d.stockName, QStringLiteral("祥云科技"));
  EXPECT_EQ(d.availableBalance, 10000.5);
  EXPECT_EQ(d.cashMaxVolume, 30);
  EXPECT_EQ(d.singleVolume, 1000);
  EXPECT_EQ(d.marginTimes, 10);
  EXPECT_FALSE(d.appFeeCash.has_value());
  EXPECT_FALSE(d.accountNo.has_value());
  EXPECT_TRUE(d.offersMargin());
  ASSERT_TRUE(d.shareBounds.has_value());
  ASSERT_EQ(d.shareBounds->size(), 1u);
  const ShareBoundsItem& i = d.shareBounds->front();
  EXPECT_EQ(i.isEffect, QStringLiteral("1"));  // a number read as text
  EXPECT_TRUE(i.isEffective());
  EXPECT_EQ(i.initAmount, 3535.30);
  EXPECT_FALSE(i.desc.has_value());
  EXPECT_FALSE(i.cashSelectable);
  EXPECT_FALSE(i.finSelectable);

  const Json written = d.toJson();
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"accountNo", "appFeeCash", "appFeeSF", "availableBalance", "availableIpoBalance",
                                      "cashMaxVolume", "currency", "defaultFinPercent", "defaultInterestRate",
                                      "finMaxVolume", "ledgerBalance", "marginTimes", "purchasingPower", "shareBounds",
                                      "singleAmount", "singleVolume", "stockCode", "stockHandBook", "stockName",
                                      "typeIndicator"}));
  EXPECT_TRUE(written["accountNo"].is_null());
  EXPECT_EQ(keysOf(written["shareBounds"][0]),
            (std::vector<std::string>{"shareHands", "isEffect", "initAmount", "shareQty", "desc", "highmark",
                                      "calCashAmount", "calFinAmount", "priceMultiQty"}));
  EXPECT_FALSE(written["shareBounds"][0].contains("cashSelectable"));
  EXPECT_EQ(IpoApplyDetail::fromJson(written), d);
}

TEST(IpoFormModels, MissingOrMalformedValuesReadAsAbsent) {
  const IpoApplyDetail empty = IpoApplyDetail::fromJson(Json::object());
  EXPECT_EQ(empty, IpoApplyDetail{});
  EXPECT_FALSE(empty.offersMargin());
  EXPECT_TRUE(empty.toJson()["shareBounds"].is_null());
  // Not a map at all, null values, a list that is not one.
  EXPECT_EQ(IpoApplyDetail::fromJson(Json::array()), IpoApplyDetail{});
  const IpoApplyDetail odd = IpoApplyDetail::fromJson(
      Json::parse(R"({"defaultFinPercent": null, "shareBounds": "none", "cashMaxVolume": "lots"})"));
  EXPECT_FALSE(odd.offersMargin());
  ASSERT_TRUE(odd.shareBounds.has_value());
  EXPECT_TRUE(odd.shareBounds->empty());
  EXPECT_EQ(odd.cashMaxVolume, 0);  // present but unreadable: the kind's zero
  EXPECT_EQ(ShareBoundsItem::fromJson(Json("x")), ShareBoundsItem{});
}

TEST(IpoFormModels, WayCodes) {
  struct Case {
    std::optional<QString> code;
    std::optional<OfferType> way;
  };
  for (const Case& c : {Case{QStringLiteral("2"), OfferType::CASH}, Case{QStringLiteral("1"), OfferType::SF},
                        Case{QStringLiteral("3"), std::nullopt}, Case{QString(), std::nullopt},
                        Case{QStringLiteral(" 1"), std::nullopt}, Case{std::nullopt, std::nullopt}}) {
    EXPECT_EQ(OfferTypeValue::parse(c.code), c.way) << c.code.value_or(QStringLiteral("<none>")).toStdString();
  }
  EXPECT_EQ(OfferTypeValue::code(OfferType::CASH), QStringLiteral("2"));
  EXPECT_EQ(OfferTypeValue::code(OfferType::SF), QStringLiteral("1"));
  EXPECT_EQ(OfferTypeValue::toString(OfferType::SF), QStringLiteral("OfferType.SF"));
}

}  // namespace
}  // namespace qorvi::module::ipo
