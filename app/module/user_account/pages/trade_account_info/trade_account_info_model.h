// The client data the broker holds for the current trading account, and the
// view model of the page that shows it: fetched once when the page opens,
// every value "--" until then, the bank account masked but its last four.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::user_account {

struct TradeAccountInfoModel {
  QString clientNameChn;
  QString clientNameEng;
  QString bankName;
  QString bankAcctNo;
  QString ccy;
  QString address;
  QString homeTel;
  QString officeTel;
  QString mobile;
  QString fax;
  QString email;

  // A missing or null key is the empty text; a number or flag its text.
  [[nodiscard]] static TradeAccountInfoModel fromJson(const Json& json);
  // All eleven keys, in the broker's order (address … officeTel).
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeAccountInfoModel&, const TradeAccountInfoModel&) = default;
};

class TradeAccountInfoStore final : public view_model::Store {
public:
  view_model::ValueState<TradeAccountInfoModel> info = state<TradeAccountInfoModel>();
};

class TradeAccountInfoViewModel final : public view_model::ViewModel<TradeAccountInfoStore> {
public:
  inline static const QString kPath = QStringLiteral("/account/custDetail/v1");

  // The current account's record, signed with that account's session (an
  // empty session header and a null number without one); a failure keeps
  // what is shown, the request layer says why.
  QCoro::Task<void> fetchData();

  // "--" for nothing; with `plainTextLength` above 0 every character but the
  // last that many reads "*" (counted in UTF-16 units, so the result is as
  // long as the text); a text no longer than that stays.
  [[nodiscard]] static QString formatValue(const QString& text, std::optional<int> plainTextLength = std::nullopt);

  [[nodiscard]] QString clientNameChn() const { return formatValue(info().clientNameChn); }
  [[nodiscard]] QString clientNameEng() const { return formatValue(info().clientNameEng); }
  [[nodiscard]] QString bankName() const { return formatValue(info().bankName); }
  [[nodiscard]] QString bankAcctNo() const { return formatValue(info().bankAcctNo, 4); }
  [[nodiscard]] QString ccy() const { return formatValue(info().ccy); }
  [[nodiscard]] QString address() const { return formatValue(info().address); }
  [[nodiscard]] QString homeTel() const { return formatValue(info().homeTel); }
  [[nodiscard]] QString officeTel() const { return formatValue(info().officeTel); }
  [[nodiscard]] QString mobile() const { return formatValue(info().mobile); }
  [[nodiscard]] QString fax() const { return formatValue(info().fax); }
  [[nodiscard]] QString email() const { return formatValue(info().email); }

private:
  [[nodiscard]] const TradeAccountInfoModel& info() const { return store().info.value(); }
};

}  // namespace qorvi::module::user_account
