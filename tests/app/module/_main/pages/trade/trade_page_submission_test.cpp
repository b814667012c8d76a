#include "app/module/_main/pages/trade/trade_page_rules.h"
#include "app/module/_main/pages/trade/trade_page_submission.h"

#include "async/completer.h"
#include "async/spawn.h"

#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using core::MarketType;
using core::OrderResultInfo;
using core::TradePageMode;

Decimal dec(const char* text) { return *Decimal::parse(std::string_view(text)); }

TEST(TradePageRules, FieldsReadAsTheUserTyped) {
  const struct {
    const char* text;
    qint64 quantity;
    bool rewritten;
  } quantities[] = {
      {"", 0, false},     {"  ", 0, false},      {"abc", 0, false},         {"-5", 0, false},
      {"750", 750, false}, {" 12.9 ", 12, false}, {"9999999999", 9999999999, false},
      {"20000000000", 9999999999, true}, {"1,100", 1100, false}, {"20,000,000,000", 9999999999, true},
  };
  for (const auto& c : quantities) {
    const QuantityField field = readQuantityField(QString::fromLatin1(c.text));
    EXPECT_EQ(field.quantity, c.quantity) << c.text;
    EXPECT_EQ(field.rewrite.has_value(), c.rewritten) << c.text;
    if (c.rewritten) EXPECT_EQ(*field.rewrite, QStringLiteral("9999999999"));
  }
  EXPECT_EQ(readPriceField(QStringLiteral(" 12.36 ")), dec("12.36"));
  EXPECT_TRUE(readPriceField(QStringLiteral("-1")).isZero());
  EXPECT_TRUE(readPriceField(QStringLiteral("1e")).isZero());
  EXPECT_EQ(priceFieldText(dec("12.3"), 3), QStringLiteral("12.300"));
  EXPECT_EQ(priceFieldText(Decimal(), 3), QString());
  EXPECT_EQ(quantityFieldText(0), QString());
  EXPECT_EQ(priceDecimals(MarketType::sh, false), 2);
  EXPECT_EQ(priceDecimals(MarketType::sh, true), 3);
  EXPECT_EQ(priceDecimals(MarketType::hk, false), 3);
  EXPECT_EQ(priceDecimals(MarketType::us, false), 3);
}

TEST(TradePageRules, ValidityOfTheOrderButtons) {
  const struct {
    const char* name;
    OrderValidityInput input;
    bool disabled, wholeLots;
  } cases[] = {
      {"no symbol", {QString(), MarketType::hk, dec("1"), 100, 100, false}, true, true},
      {"valid HK", {"00700.HK", MarketType::hk, dec("1"), 1000, 500, false}, false, true},
      {"odd lot HK", {"00700.HK", MarketType::hk, dec("1"), 750, 500, false}, true, false},
      {"3001 lots", {"00700.HK", MarketType::hk, dec("1"), 1500500, 500, false}, true, true},
      {"3000 lots", {"00700.HK", MarketType::hk, dec("1"), 1500000, 500, false}, false, true},
      {"US seven", {"AAPL.US", MarketType::us, dec("1"), 7, 1, false}, false, true},
      {"US odd", {"AAPL.US", MarketType::us, dec("1"), 7, 100, false}, false, true},
      {"search focused", {"00700.HK", MarketType::hk, dec("1"), 500, 500, true}, true, true},
      {"price zero", {"00700.HK", MarketType::hk, Decimal(), 500, 500, false}, true, true},
      {"over max", {"AAPL.US", MarketType::us, dec("1"), 10000000000, 1, false}, true, true},
  };
  for (const auto& c : cases) {
    const OrderValidity v = orderValidity(c.input);
    EXPECT_EQ(v.disabled, c.disabled) << c.name;
    EXPECT_EQ(v.wholeLots, c.wholeLots) << c.name;
  }
}

TEST(TradePageRules, OfferedOrderTypesFollowTheFlags) {
  const struct {
    std::optional<QString> flags;
    std::optional<QString> defaultType;
    std::vector<OrderType> offered;
    OrderType current;
  } cases[] = {
      {"YYYYYN", "E", {OrderType::ELO, OrderType::LO, OrderType::SLO, OrderType::AL, OrderType::AO}, OrderType::ELO},
      {"YNNNNNYY", "L", {OrderType::LO}, OrderType::LO},
      {"NNNNNY", std::nullopt, {OrderType::G}, OrderType::ELO},
      {"YY", "", {OrderType::ELO, OrderType::LO}, OrderType::ELO},
      {std::nullopt, "A", {}, OrderType::AL},
  };
  for (const auto& c : cases) {
    const OfferedOrderTypes types = offeredOrderTypes(c.flags, c.defaultType);
    EXPECT_EQ(types.offered, c.offered) << c.flags.value_or("none").toStdString();
    EXPECT_EQ(types.current, c.current) << c.flags.value_or("none").toStdString();
  }
}

TEST(TradePageRules, SpreadBandBoundsAndSteps) {
  std::vector<quote::StockSpread> bands(3);
  bands[0].low = 0.01, bands[0].high = 0.25, bands[0].spread = 0.001;
  bands[1].low = 0.25, bands[1].high = 0.5, bands[1].spread = 0.005;
  bands[2].low = 0.5, bands[2].high = 10;  // no spread: the default step
  const Decimal fallback = dec("0.01");
  EXPECT_EQ(spreadStepFor(bands, dec("0.25"), fallback), dec("0.001"));  // equal to high matches
  EXPECT_EQ(spreadStepFor(bands, dec("0.26"), fallback), dec("0.005"));
  EXPECT_EQ(spreadStepFor(bands, dec("0.5"), fallback), dec("0.005"));   // equal to low does not
  EXPECT_EQ(spreadStepFor(bands, dec("3"), fallback), fallback);
  EXPECT_EQ(spreadStepFor(bands, dec("11"), fallback), std::nullopt);
  EXPECT_EQ(spreadStepFor({}, dec("1"), fallback), std::nullopt);
}

TEST(TradePageRules, ExactDecimalFigures) {
  EXPECT_TRUE(isOffPriceStep(dec("1.23"), dec("0.05")));
  // 1.15 / 0.05 leaves a remainder in doubles; not in decimals.
  EXPECT_FALSE(isOffPriceStep(dec("1.15"), dec("0.05")));
  EXPECT_FALSE(isOffPriceStep(dec("0.3"), dec("0.1")));
  EXPECT_FALSE(isOffPriceStep(dec("1.23"), Decimal()));
  EXPECT_EQ(stepNoticeNumber(dec("5")), QStringLiteral("5.0"));
  EXPECT_EQ(stepNoticeNumber(dec("0.050")), QStringLiteral("0.05"));
  EXPECT_EQ(orderAmountText(core::CurrencyType::USD, dec("1234.5"), 1), QStringLiteral("USD 1,234.50"));
  EXPECT_EQ(orderAmountText(core::CurrencyType::HKD, dec("12.3456"), 1000), QStringLiteral("HKD 12,345.60"));
  EXPECT_EQ(orderAmountText(core::CurrencyType::HKD, dec("0.005"), 1), QStringLiteral("HKD 0.01"));
  EXPECT_EQ(QString::fromStdString(shortestRealText(wirePrice(dec("12.36")))), QStringLiteral("12.36"));
  EXPECT_EQ(sellableQuantity(dec("300"), true, dec("1000"), dec("200")), dec("1100"));
  EXPECT_EQ(sellableQuantity(dec("300"), false, dec("1000"), dec("200")), dec("300"));
  EXPECT_EQ(buyNoticeFor(dec("101"), dec("100"), dec("50")), BuyNotice::purchasingPowerLow);
  EXPECT_EQ(buyNoticeFor(dec("60"), dec("100"), dec("50")), BuyNotice::unifiedPurchasingPower);
  EXPECT_EQ(buyNoticeFor(dec("50"), dec("100"), dec("50")), BuyNotice::none);
}

// Records what the submission asks; dialogs answer from the scripted replies,
// or wait on `gate` when it is set.
class FakeHost final : public TradePageSubmissionHost {
public:
  std::vector<SubmissionNotice> notices;
  std::vector<QString> noticeTexts;
  std::vector<OrderConfirmation> confirmations;
  std::vector<providers::NewOrderRequest> newOrders;
  std::vector<providers::ModifyOrderRequest> modifyOrders;
  std::vector<SubmissionFollowUp> followUps;
  int accountChecks = 0, factorsAsked = 0, loadingShown = 0, loadingHidden = 0;
  bool noticeReply = true, confirmReply = true, factorReply = true;
  std::optional<async::Completer<bool>> gate;
  OrderResultInfo answer{OrderResultInfo::kSuccessCode, std::nullopt};

  QCoro::Task<void> checkAccountStatus() override {
    ++accountChecks;
    co_return;
  }
  QCoro::Task<bool> confirmNotice(SubmissionNotice notice, QString text) override {
    notices.push_back(notice);
    noticeTexts.push_back(std::move(text));
    co_return noticeReply;
  }
  QCoro::Task<bool> confirmOrder(OrderConfirmation confirmation) override {
    confirmations.push_back(std::move(confirmation));
    if (gate) co_return co_await gate->future().task();
    co_return confirmReply;
  }
  QCoro::Task<bool> secondFactor() override {
    ++factorsAsked;
    co_return factorReply;
  }
  void setLoading(bool shown, bool) override { ++(shown ? loadingShown : loadingHidden); }
  QCoro::Task<OrderResultInfo> sendNewOrder(providers::NewOrderRequest request) override {
    newOrders.push_back(std::move(request));
    co_return answer;
  }
  QCoro::Task<OrderResultInfo> sendModifyOrder(providers::ModifyOrderRequest request) override {
    modifyOrders.push_back(std::move(request));
    co_return answer;
  }
  void finish(const SubmissionFollowUp& followUp) override { followUps.push_back(followUp); }
};

OrderDraft hkBuy() {
  OrderDraft d;
  d.accountLoggedIn = true;
  d.disabled = false;
  d.symbol = QStringLiteral("00700.HK");
  d.displayName = QStringLiteral("腾讯控股");
  d.accountText = QStringLiteral("Demo 80000001");
  d.price = dec("12.36");
  d.quantity = 1000;
  d.lotSize = 500;
  d.priceStep = dec("0.02");
  d.sellablePosition = dec("500");
  d.purchasingPower = dec("1000000");
  d.availableCash = dec("1000000");
  return d;
}

void run(TradePageSubmission& submission, OrderDraft draft) { async::spawn(submission.submit(std::move(draft))); }

TEST(TradePageSubmission, OnePressSendsOneOrderExactlyAsConfirmed) {
  FakeHost host;
  TradePageSubmission submission(host);
  host.gate.emplace();
  run(submission, hkBuy());
  ASSERT_TRUE(submission.isRunning());
  // A double click, a held Enter, the other button: nothing while it runs.
  for (int i = 0; i < 5; ++i) run(submission, hkBuy());
  OrderDraft sell = hkBuy();
  sell.sell = true;
  run(submission, sell);
  EXPECT_EQ(host.confirmations.size(), 1u);
  EXPECT_TRUE(host.newOrders.empty());
  host.gate->complete(true);
  ASSERT_EQ(host.newOrders.size(), 1u);
  const auto& sent = host.newOrders.front();
  EXPECT_EQ(sent.hKEXOrderType, QStringLiteral("E"));
  EXPECT_EQ(sent.orderSide, QStringLiteral("Buy"));
  EXPECT_EQ(sent.orderQty, 1000);
  EXPECT_EQ(sent.amountPerHand, 500.0);
  EXPECT_EQ(QString::fromStdString(shortestRealText(sent.orderPrice)), QStringLiteral("12.36"));
  EXPECT_EQ(host.loadingShown, 1);
  EXPECT_EQ(host.loadingHidden, 1);
  ASSERT_EQ(host.followUps.size(), 1u);
  EXPECT_FALSE(submission.isRunning());
  // The next press after the result is a new submission.
  host.gate.reset();
  run(submission, hkBuy());
  EXPECT_EQ(host.newOrders.size(), 2u);
}

TEST(TradePageSubmission, OutcomeOfTheAnswer) {
  const struct {
    const char* name;
    TradePageMode mode;
    QString code;
    SubmissionResult result;
    bool resetQuantity, eloAgain, reloadPage, ordersTab, reloadLater;
  } cases[] = {
      {"success", TradePageMode::normal, "0", SubmissionResult::success, true, true, true, true, true},
      {"grey success", TradePageMode::greyMarket, "0", SubmissionResult::success, true, false, true, true, true},
      {"modify success", TradePageMode::modify, "0", SubmissionResult::success, true, true, true, false, false},
      {"refusal", TradePageMode::normal, "-1", SubmissionResult::failure, false, false, false, true, true},
      {"modify refusal", TradePageMode::modify, "-1", SubmissionResult::failure, false, false, false, false, false},
      {"unknown", TradePageMode::normal, "-3", SubmissionResult::unknown, false, false, false, true, true},
      {"modify unknown", TradePageMode::modify, "-3", SubmissionResult::unknown, false, false, false, true, false},
      {"grey modify unknown", TradePageMode::greyMarketModify, "-3", SubmissionResult::unknown, false, false, false,
       true, false},
  };
  for (const auto& c : cases) {
    FakeHost host;
    host.answer = OrderResultInfo{c.code, QStringLiteral("下单失败，资金不足")};
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.mode = c.mode;
    d.orderId = QStringLiteral("A1");
    run(submission, d);
    ASSERT_EQ(host.followUps.size(), 1u) << c.name;
    const SubmissionFollowUp& f = host.followUps.front();
    EXPECT_EQ(f.result, c.result) << c.name;
    EXPECT_EQ(f.resetQuantityToLot, c.resetQuantity) << c.name;
    EXPECT_EQ(f.resetOrderTypeToElo, c.eloAgain) << c.name;
    EXPECT_EQ(f.reloadPage, c.reloadPage) << c.name;
    EXPECT_EQ(f.selectOrdersTab, c.ordersTab) << c.name;
    EXPECT_EQ(f.reloadTradeLater, c.reloadLater) << c.name;
    // Never sent twice, whatever came back.
    EXPECT_EQ(host.newOrders.size() + host.modifyOrders.size(), 1u) << c.name;
  }
}

TEST(TradePageSubmission, ChecksBeforeTheConfirmation) {
  {  // Trade login expired: the login is offered, nothing else.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.accountLoggedIn = false;
    run(submission, d);
    EXPECT_EQ(host.accountChecks, 1);
    EXPECT_TRUE(host.confirmations.empty());
  }
  {  // Off the price step: the notice, and a cancel sends nothing.
    FakeHost host;
    host.noticeReply = false;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.price = dec("1.23");
    d.priceStep = dec("0.05");
    run(submission, d);
    EXPECT_EQ(host.notices, std::vector<SubmissionNotice>{SubmissionNotice::minPriceUnit});
    EXPECT_TRUE(host.noticeTexts.front().startsWith(QStringLiteral("腾讯控股(00700.HK)当前的委托价格最小单位为0.05，您的报价1.23可能")))
        << host.noticeTexts.front().toStdString();
    EXPECT_TRUE(host.confirmations.empty());
    EXPECT_TRUE(host.newOrders.empty());
    EXPECT_FALSE(submission.isRunning());
  }
  {  // A whole step or price is written with ".0".
    FakeHost host;
    host.noticeReply = false;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.price = dec("5");
    d.priceStep = dec("2");
    run(submission, d);
    ASSERT_EQ(host.noticeTexts.size(), 1u);
    EXPECT_TRUE(host.noticeTexts.front().contains(QStringLiteral("最小单位为2.0，您的报价5.0可能")))
        << host.noticeTexts.front().toStdString();
  }
  {  // A US price is not checked against the HK step.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.symbol = QStringLiteral("AAPL.US");
    d.market = MarketType::us;
    d.currency = core::CurrencyType::USD;
    d.orderType = OrderType::LO;
    d.price = dec("1234.5");
    d.quantity = 1;
    d.priceStep = dec("1");
    run(submission, d);
    EXPECT_TRUE(host.notices.empty());
    ASSERT_EQ(host.confirmations.size(), 1u);
    const auto& rows = host.confirmations.front().rows;
    EXPECT_EQ(rows.at(7).value, QStringLiteral("USD 1,234.50"));
    EXPECT_EQ(host.newOrders.at(0).hKEXOrderType, QStringLiteral("L"));
  }
  {  // Sell over the position: the notice, then the mark under the quantity.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.sell = true;
    run(submission, d);
    EXPECT_EQ(host.notices, std::vector<SubmissionNotice>{SubmissionNotice::insufficientPosition});
    ASSERT_EQ(host.confirmations.size(), 1u);
    const ConfirmationRow& quantity = host.confirmations.front().rows.at(6);
    EXPECT_EQ(quantity.note, QStringLiteral("超出持仓数量"));
    EXPECT_TRUE(quantity.accentNote);
    EXPECT_EQ(host.confirmations.front().rows.at(2).tone, ConfirmationTone::fall);
  }
  {  // Modify: 300 held + 1,000 ordered − 200 filled covers 1,100.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.mode = TradePageMode::modify;
    d.sell = true;
    d.quantity = 1100;
    d.lotSize = 100;
    d.sellablePosition = dec("300");
    d.orderId = QStringLiteral("A1");
    d.orderQty = dec("1000");
    d.filledQty = dec("200");
    run(submission, d);
    EXPECT_TRUE(host.notices.empty());
    ASSERT_EQ(host.modifyOrders.size(), 1u);
    EXPECT_EQ(host.modifyOrders.front().orderQty, 1100);
    const auto& rows = host.confirmations.front().rows;
    EXPECT_EQ(rows.at(7).value, QStringLiteral("200"));
    EXPECT_EQ(rows.at(9).note, QStringLiteral("*由于该订单已部分成交，改单可能被拒绝"));
  }
  {  // Buy notices: above buying power only the low one, between only the unified one.
    for (const auto& [cash, power, expected] :
         std::vector<std::tuple<const char*, const char*, SubmissionNotice>>{
             {"10", "100", SubmissionNotice::purchasingPowerLow},
             {"10", "20000", SubmissionNotice::unifiedPurchasingPower}}) {
      FakeHost host;
      TradePageSubmission submission(host);
      OrderDraft d = hkBuy();
      d.availableCash = dec(cash);
      d.purchasingPower = dec(power);
      run(submission, d);
      EXPECT_EQ(host.notices, std::vector<SubmissionNotice>{expected});
    }
  }
}

TEST(TradePageSubmission, SecondFactorAndGreyOrders) {
  {  // A declined factor sends nothing.
    FakeHost host;
    host.factorReply = false;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.secondFactor = true;
    run(submission, d);
    EXPECT_EQ(host.factorsAsked, 1);
    EXPECT_TRUE(host.newOrders.empty());
    EXPECT_TRUE(host.followUps.empty());
  }
  {  // Sells go on without it.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.secondFactor = true;
    d.sell = true;
    d.sellablePosition = dec("1000");
    run(submission, d);
    EXPECT_EQ(host.factorsAsked, 0);
    EXPECT_EQ(host.newOrders.size(), 1u);
  }
  {  // Grey: the confirmation says so, the code is "G".
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.mode = TradePageMode::greyMarket;
    d.orderType = OrderType::G;
    run(submission, d);
    ASSERT_EQ(host.confirmations.size(), 1u);
    EXPECT_EQ(host.confirmations.front().rows.at(2).value, QStringLiteral("暗盘买入"));
    EXPECT_EQ(host.confirmations.front().rows.at(2).tone, ConfirmationTone::rise);
    EXPECT_EQ(host.newOrders.at(0).hKEXOrderType, QStringLiteral("G"));
  }
  {  // A modification without an order id sends nothing.
    FakeHost host;
    TradePageSubmission submission(host);
    OrderDraft d = hkBuy();
    d.mode = TradePageMode::modify;
    run(submission, d);
    EXPECT_TRUE(host.modifyOrders.empty());
    EXPECT_FALSE(submission.isRunning());
  }
}

TEST(TradePageSubmission, ClosingThePageMidDialogSendsNothing) {
  FakeHost host;
  auto submission = std::make_unique<TradePageSubmission>(host);
  host.gate.emplace();
  run(*submission, hkBuy());
  submission.reset();
  host.gate->complete(true);
  EXPECT_TRUE(host.newOrders.empty());
}

}  // namespace
}  // namespace qorvi::module::main2::trade
