// The detail of one IPO application of the current trade account
// ("/ipo/ipo_record_detail", and the IPO window's entry on one record): the
// security, way, order number, status, quantities, amounts with the principal
// worked out exactly, the financing terms of a financed application and the
// fee, with the red "取消认购" while the broker still takes a cancellation.
// Reloads on every account change; only the newest load for the account
// still current applies.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/ipo/models/ipo_record_detail_bean.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::ipo {

class IpoRecordDetail final : public QWidget {
  Q_OBJECT

public:
  using Fetch = std::function<QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>>(
      QString accountNo, QString orderNumber, QString stockCode, std::optional<QString> session)>;

  IpoRecordDetail(QString orderNumber, QString stockCode, QString stockName, bool showAppBar,
                  QWidget* parent = nullptr);
  // Over another fetch (tests).
  IpoRecordDetail(QString orderNumber, QString stockCode, QString stockName, bool showAppBar, Fetch fetch,
                  QWidget* parent);
  ~IpoRecordDetail() override;

  [[nodiscard]] const std::optional<IpoRecordDetailBean>& bean() const { return _bean; }
  [[nodiscard]] const std::optional<IpoRecordItem>& item() const { return _item; }
  [[nodiscard]] bool showAppBar() const { return _showAppBar; }
  [[nodiscard]] ui::QORVButton* cancelButton() const { return _cancelButton; }
  // The rows now shown: label and value ("" for the hint row's label).
  [[nodiscard]] QList<QPair<QString, QString>> rows() const;

  // Sends the fetch when the current account has a number and a session.
  void load();

Q_SIGNALS:
  // After an accepted cancellation, as the page pops itself.
  void closed();

private:
  QCoro::Task<void> fetch(async::Generation::Ticket ticket);
  void rebuild();
  void cancel();
  // Drops a record loaded for an account other than `accountNo`.
  void forgetOtherAccount(const QString& accountNo);

  QString _orderNumber;
  QString _stockCode;
  QString _stockName;
  bool _showAppBar;
  Fetch _fetch;
  async::Generation _generation;
  std::optional<IpoRecordDetailBean> _bean;
  std::optional<IpoRecordItem> _item;
  QString _accountNo;
  QMetaObject::Connection _accountListener;
  QWidget* _body = nullptr;
  QVBoxLayout* _rows = nullptr;
  QWidget* _bottom = nullptr;
  ui::QORVButton* _cancelButton = nullptr;
  QList<QPair<QString, QString>> _shown;
};

}  // namespace qorvi::module::ipo
