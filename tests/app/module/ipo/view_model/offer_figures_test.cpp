// The form's figures without a broker: which quantities may be chosen for
// each way, the pool split, and the offering info computed exactly, with the
// missing-date case that leaves a margin cost unknown.
#include "app/module/ipo/view_model/ipo_offer_view_model.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

ShareBoundsItem row(const char* effect, const char* mark, double priceMultiQty = 1000) {
  ShareBoundsItem i;
  i.isEffect = QString::fromLatin1(effect);
  i.highmark = QString::fromLatin1(mark);
  i.priceMultiQty = priceMultiQty;
  return i;
}

quote::ipo::AvailableItem datedItem(const QString& payment = QStringLiteral("20261223"),
                                    const QString& allot = QStringLiteral("20261230")) {
  quote::ipo::AvailableItem item;
  item.paymentDate = payment;
  item.allotDate = allot;
  return item;
}

TEST(IpoOfferFigures, HighmarksEndEachWayAfterTheirOwnRowAndIneffectiveRowsNeverCount) {
  // A "", B "C", C "M", D "": cash A, B; margin A, B, C.
  std::vector<ShareBoundsItem> items{row("1", ""), row("1", "C"), row("1", "M"), row("1", "")};
  IpoOfferViewModel::markSelectable(items);
  const std::vector<std::pair<bool, bool>> expected{{true, true}, {true, true}, {false, true}, {false, false}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].cashSelectable, expected[i].first) << i;
    EXPECT_EQ(items[i].finSelectable, expected[i].second) << i;
  }
  // "0", a missing flag or a number-like text other than "1": never, marks or not.
  std::vector<ShareBoundsItem> odd{row("0", ""), row("", "C"), row("01", "")};
  odd[1].isEffect.reset();
  IpoOfferViewModel::markSelectable(odd);
  for (const ShareBoundsItem& i : odd) {
    EXPECT_FALSE(i.cashSelectable);
    EXPECT_FALSE(i.finSelectable);
  }
}

TEST(IpoOfferFigures, PoolSplitIsTheLastRowBelowFiveMillion) {
  struct Case {
    std::vector<double> values;
    int last;
  };
  for (const Case& c : {Case{{1'000'000, 4'999'999.99, 5'000'000}, 1}, Case{{5'000'000, 6'000'000}, -1},
                        Case{{100, 5'000'000, 4'000'000}, 2}, Case{{}, -1}}) {
    std::vector<ShareBoundsItem> items;
    for (double v : c.values) items.push_back(row("1", "", v));
    EXPECT_EQ(IpoOfferViewModel::lastGroupAIndex(items), c.last);
  }
  // A missing value counts as 0: group A.
  std::vector<ShareBoundsItem> missing{row("1", "")};
  missing[0].priceMultiQty.reset();
  EXPECT_EQ(IpoOfferViewModel::lastGroupAIndex(missing), 0);
}

TEST(IpoOfferFigures, CashAndMarginCostsAreExactDecimals) {
  IpoApplyDetail detail;
  detail.stockCode = QStringLiteral("02476");
  detail.appFeeCash = 100.0;
  detail.appFeeSF = 100.0;
  detail.defaultFinPercent = 90.0;
  detail.defaultInterestRate = 3.8;
  ShareBoundsItem cash = row("1", "");
  cash.initAmount = 3535.28;
  cash.shareQty = 1000;
  cash.shareHands = 1;
  const IpoOfferingInfo c =
      IpoOfferViewModel::computeOfferingInfo(detail, cash, OfferType::CASH, datedItem(), QStringLiteral("A1"));
  EXPECT_EQ(c.applicationType, QStringLiteral("2"));
  EXPECT_EQ(c.financeAmount, 0.0);
  EXPECT_EQ(c.principal, 3535.28);
  EXPECT_EQ(c.interest, Decimal());
  EXPECT_EQ(c.totalCost, Decimal::parse("3635.28"));  // not 3635.2800000000002
  EXPECT_EQ(c.accountNo, QStringLiteral("A1"));
  EXPECT_EQ(c.applyQuantity, 1000);

  ShareBoundsItem margin = row("1", "");
  margin.initAmount = 100'000.00;
  margin.calFinAmount = 90'000.00;
  margin.calCashAmount = 10'000.00;
  const IpoOfferingInfo m =
      IpoOfferViewModel::computeOfferingInfo(detail, margin, OfferType::SF, datedItem(), QStringLiteral("A1"));
  EXPECT_EQ(m.applicationType, QStringLiteral("1"));
  EXPECT_EQ(m.financeAmount, 90'000.0);
  EXPECT_EQ(m.principal, 10'000.0);
  EXPECT_EQ(m.financeRatio, 90.0);
  // 7 × 3.8 × 90,000 ÷ 36,500 = 65.589041095890410958904…
  ASSERT_TRUE(m.interest.has_value());
  EXPECT_EQ(m.interest->toStringAsFixed(2), "65.59");
  EXPECT_EQ(m.interest->truncate(20), *Decimal::parse("65.58904109589041095890"));
  EXPECT_EQ(m.totalCost->toStringAsFixed(2), "100165.59");
  EXPECT_EQ(*m.totalCost, Decimal::parse("100100").value() + *m.interest);

  // Part of a day does not count.
  const IpoOfferingInfo partial = IpoOfferViewModel::computeOfferingInfo(
      detail, margin, OfferType::SF, datedItem(QStringLiteral("20261223T120000"), QStringLiteral("20261230")),
      QStringLiteral("A1"));
  EXPECT_EQ(partial.interest->toStringAsFixed(2), Decimal(6 * 38 * 9000).divide(Decimal(36500), 2)->toString());
}

TEST(IpoOfferFigures, MissingDatesLeaveTheMarginCostUnknownButNotTheCash) {
  IpoApplyDetail detail;
  detail.appFeeCash = 50.0;
  detail.appFeeSF = 100.0;
  detail.defaultInterestRate = 3.8;
  ShareBoundsItem item = row("1", "");
  item.initAmount = 3535.30;
  item.calFinAmount = 3150.0;
  for (const auto& [payment, allot] : {std::pair{QString(), QStringLiteral("20261230")},
                                       std::pair{QStringLiteral("20261223"), QStringLiteral("soon")}}) {
    const quote::ipo::AvailableItem undated = datedItem(payment, allot);
    const IpoOfferingInfo m = IpoOfferViewModel::computeOfferingInfo(detail, item, OfferType::SF, undated, {});
    EXPECT_FALSE(m.interest.has_value());
    EXPECT_FALSE(m.totalCost.has_value());
    const IpoOfferingInfo c = IpoOfferViewModel::computeOfferingInfo(detail, item, OfferType::CASH, undated, {});
    EXPECT_EQ(c.totalCost, Decimal::parse("3585.3"));
  }
  // Without a quantity the total is the fee alone.
  const IpoOfferingInfo none =
      IpoOfferViewModel::computeOfferingInfo(detail, std::nullopt, OfferType::SF, datedItem(), {});
  EXPECT_FALSE(none.amount.has_value());
  EXPECT_EQ(none.totalCost, Decimal(100));
}

TEST(IpoOfferFigures, OnlyANonEmptyBaseInfoNameReplacesTheDetailsName) {
  IpoApplyDetail detail;
  detail.stockName = QStringLiteral("祥云科技");
  quote::ipo::IpoStockBaseInfo unnamed;
  IpoOfferViewModel::takeBaseInfoName(detail, {});
  IpoOfferViewModel::takeBaseInfoName(detail, {unnamed});
  EXPECT_EQ(detail.stockName, QStringLiteral("祥云科技"));
  quote::ipo::IpoStockBaseInfo named;
  named.name = QStringLiteral("祥雲科技");
  IpoOfferViewModel::takeBaseInfoName(detail, {named, unnamed});
  EXPECT_EQ(detail.stockName, QStringLiteral("祥雲科技"));
}

}  // namespace
}  // namespace qorvi::module::ipo
