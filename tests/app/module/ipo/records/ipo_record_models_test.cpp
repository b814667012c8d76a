// The records of an IPO application and its detail as the broker sends them:
// tolerant reading, the key orders they write back, `enableCancel` written
// only when present, and the cancellation body built from a record.
#include "app/module/ipo/fetch/ipo_record_fetch.h"
#include "app/module/ipo/models/ipo_record_detail_bean.h"
#include "app/module/ipo/models/ipo_record_item.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

std::vector<std::string> keys(const Json& j) {
  std::vector<std::string> out;
  for (const auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

TEST(IpoRecordModels, ItemReadsTolerantlyAndWritesItsKeysInOrderWithEnableCancelOnlyWhenPresent) {
  const Json raw = Json::parse(R"({"stockCode": 2476, "appliedQuantity": "1000", "payableAmount": "3535.3",
      "applicationFee": 50, "financePercent": true, "status": "Pending", "quantityAllotted": 12.9})");
  const IpoRecordItem item = IpoRecordItem::fromJson(raw);
  EXPECT_EQ(item.stockCode, QStringLiteral("2476"));
  EXPECT_EQ(item.appliedQuantity, 1000);
  EXPECT_DOUBLE_EQ(item.payableAmount, 3535.3);
  EXPECT_DOUBLE_EQ(item.applicationFee, 50.0);
  EXPECT_DOUBLE_EQ(item.financePercent, 1.0);
  EXPECT_EQ(item.quantityAllotted, 12);
  EXPECT_EQ(item.currency, QString());
  EXPECT_FALSE(item.enableCancel.has_value());
  EXPECT_EQ(item.stockName, QString());  // empty, not none, until the names arrive

  const std::vector<std::string> fourteen = {"appDateTime", "appFinancialType", "applicationFee", "applicationType",
                                             "appliedQuantity", "currency", "financeAmount", "financePercent",
                                             "orderNumber", "payableAmount", "quantityAllotted", "remark", "status",
                                             "stockCode"};
  EXPECT_EQ(keys(item.toJson()), fourteen);
  EXPECT_EQ(item.toJson().dump().find("stockName"), std::string::npos);

  IpoRecordItem cancellable = IpoRecordItem::fromJson(Json::parse(R"({"enableCancel": 1})"));
  EXPECT_EQ(cancellable.enableCancel, QStringLiteral("1"));
  EXPECT_TRUE(cancellable.cancelable());
  std::vector<std::string> fifteen = fourteen;
  fifteen.push_back("enableCancel");
  EXPECT_EQ(keys(cancellable.toJson()), fifteen);
  EXPECT_EQ(IpoRecordItem::fromJson(cancellable.toJson()), cancellable);

  for (const char* other : {R"({"enableCancel": "0"})", R"({"enableCancel": "Y"})", R"({"enableCancel": null})", "{}"}) {
    EXPECT_FALSE(IpoRecordItem::fromJson(Json::parse(other)).cancelable()) << other;
  }

  IpoRecordItem named = cancellable;
  named.stockName = QStringLiteral("祥云科技");
  EXPECT_EQ(named.copy(), named);
}

TEST(IpoRecordModels, DetailReadsTolerantlyKeepsTheKeyOrderAndBecomesTheRecordItem) {
  const Json raw = Json::parse(R"({"appliedQuantity": "100", "enableCancel": 1, "appFinancialType": "P",
      "financeAmount": 90000, "orderNumber": "IPO-7", "stockCode": "02476", "status": "Allotted",
      "quantityAllotted": "1000", "financeInterestFee": "65.59", "errorMessageEN": 5})");
  const IpoRecordDetailBean bean = IpoRecordDetailBean::fromJson(raw);
  EXPECT_EQ(bean.appliedQuantity, 100);
  EXPECT_DOUBLE_EQ(bean.payableAmount, 0.0);
  EXPECT_EQ(bean.enableCancel, QStringLiteral("1"));
  EXPECT_EQ(bean.errorMessageEN, QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(bean.financeInterestFee, 65.59);
  EXPECT_TRUE(bean.isSFOffering());
  EXPECT_FALSE(IpoRecordDetailBean::fromJson(Json::parse(R"({"appFinancialType": "C"})")).isSFOffering());

  const std::vector<std::string> order = {
      "appDateTime", "appFinancialType", "applicationFee", "applicationType", "appliedQuantity", "currency",
      "errorMessageCN", "errorMessageEN", "errorMessageTW", "financeAmount", "financeInterestFee", "financePercent",
      "financingDuration", "orderNumber", "payableAmount", "quantityAllotted", "refundAmount", "remark", "status",
      "stockCode", "enableCancel"};
  EXPECT_EQ(keys(bean.toJson()), order);
  EXPECT_TRUE(bean.toJson()["financeAmount"].is_number_float());
  EXPECT_TRUE(bean.toJson()["appliedQuantity"].is_number_integer());
  const IpoRecordDetailBean without = IpoRecordDetailBean::fromJson(Json::object());
  EXPECT_FALSE(without.toJson().contains("enableCancel"));
  EXPECT_EQ(without.toJson().size(), 20u);
  EXPECT_EQ(IpoRecordDetailBean::fromJson(bean.toJson()), bean);

  const IpoRecordItem item = bean.toRecordItem();
  EXPECT_EQ(item.orderNumber, QStringLiteral("IPO-7"));
  EXPECT_EQ(item.status, QStringLiteral("Allotted"));
  EXPECT_EQ(item.appliedQuantity, 100);
  EXPECT_EQ(item.quantityAllotted, 1000);
  EXPECT_DOUBLE_EQ(item.financeAmount, 90000.0);
  EXPECT_TRUE(item.cancelable());
  EXPECT_EQ(item.stockName, QString());
}

TEST(IpoRecordModels, TheCancellationBodyHasItsTenKeysForCashAndMarginAlike) {
  struct Case {
    const char* type;
    const char* sent;
  };
  for (const Case c : {Case{"CASH", "2"}, Case{"MARGIN", "1"}, Case{"", "1"}, Case{"cash", "1"}}) {
    IpoRecordItem item;
    item.applicationType = QString::fromLatin1(c.type);
    item.applicationFee = 100;
    item.appliedQuantity = 2000;
    item.financeAmount = 90000;
    item.financePercent = 90;
    item.orderNumber = QStringLiteral("IPO-9");
    item.stockCode = QStringLiteral("02476.hk");
    const Json body = cancelIpoOrderBody(QStringLiteral("8800123"), item);
    EXPECT_EQ(body.dump(),
              std::string(R"({"accountNo":"8800123","actionFlag":"D","applicationFee":100.0,"applicationType":")") +
                  c.sent +
                  R"(","applyQuantity":2000,"finType":"C","financeAmount":90000.0,"financeRatio":90.0,)"
                  R"("orderNumber":"IPO-9","stockCode":"02476"})")
        << c.type;
  }
}

}  // namespace
}  // namespace qorvi::module::ipo
