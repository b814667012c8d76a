// The cancellation of one IPO application: the question dialog, the account
// checks, the second factor when the account asks for it, then one request.
// One cancellation per application at a time: while it runs (from the tap
// to the answer) the record's pill and the detail's button are inert, and
// a further tap does nothing. An answer that may have been lost shows that
// the outcome is unknown and reloads every IPO list; it is never sent again.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/ipo/models/ipo_apply_result.h"
#include "app/module/ipo/models/ipo_record_item.h"
#include "app/providers/models/account.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::ipo {

class IpoOrderCancelRegistry final : public QObject {
  Q_OBJECT

public:
  [[nodiscard]] bool isRunning(const QString& orderNumber) const { return _running.contains(orderNumber); }
  // False when that application's cancellation already runs.
  bool begin(const QString& orderNumber);
  void end(const QString& orderNumber);

Q_SIGNALS:
  void changed();

private:
  QSet<QString> _running;
};

class IpoOrderCancel final {
public:
  IpoOrderCancel() = delete;

  // The steps a test replaces; unset members are the real ones.
  struct Steps {
    // The question dialog; true for "取消认购".
    std::function<QCoro::Task<bool>(QWidget* context)> confirm;
    std::function<QCoro::Task<bool>(providers::AccountPtr account)> secondFactor;
    std::function<QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>>(
        QString accountNo, IpoRecordItem item, std::optional<QString> session)>
        send;
  };
  static void setStepsForTesting(Steps steps);

  [[nodiscard]] static IpoOrderCancelRegistry& running();
  [[nodiscard]] static bool isRunning(const QString& orderNumber) { return running().isRunning(orderNumber); }
  // The dialog "确认取消认购？" with "取消" and the primary "取消认购".
  [[nodiscard]] static QCoro::Task<bool> confirm(QWidget* context);
};

// `accountNo`: the account the record was loaded for; when another account
// has become current meanwhile, nothing is sent.
QCoro::Task<void> onOrderCancel(QWidget* context, IpoRecordItem item, std::function<void()> onSuccess = {},
                                std::optional<QString> accountNo = std::nullopt);

}  // namespace qorvi::module::ipo
