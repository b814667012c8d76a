// The investor risk notice before trading a B share (a mainland share quoted
// in a foreign currency): the mainland market's rules and the links to the
// two exchanges' investor-education pages. In `confirm` mode it gates
// trading and offers not to remind again for the current trade account (kept
// in the preferences under "bStockTradeRiskRemind_" + account number); in
// `alert` mode it only informs. The opt-out is written the moment the tick
// changes, whatever button closes the dialog.
#pragma once

#include "app/module/utils/trade/dialogs/qorv_dialog_type.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::module::trade {

class BStockTradeRiskDialog final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRemindKeyPrefix = QStringLiteral("bStockTradeRiskRemind_");

  // How the exchange pages open; unset members use the system's browser.
  struct Links {
    std::function<QCoro::Task<bool>(QUrl)> canLaunch;
    std::function<QCoro::Task<bool>(QUrl)> launch;
  };

  // True to go on (Continue, Confirm, or a confirm the account opted out
  // of), false for Cancel.
  static QCoro::Task<bool> show(QWidget* context, QORVDialogType dialogType, Links links = {});
  // The stored value under the account's key is exactly "1"; a store that
  // cannot be read counts as "remind".
  [[nodiscard]] static bool isNotRemind(const QString& accountNo);
  [[nodiscard]] static QString remindKey(const QString& accountNo) { return kRemindKeyPrefix + accountNo; }
  // The exchanges' investor-education pages of the deployment.
  [[nodiscard]] static QUrl shanghaiUrl();
  [[nodiscard]] static QUrl shenzhenUrl();

  // The notice's content: title, paragraphs, links and (confirm only) the tick.
  BStockTradeRiskDialog(QORVDialogType dialogType, QString accountNo, Links links = {}, QWidget* parent = nullptr);

  [[nodiscard]] QORVDialogType dialogType() const { return _dialogType; }
  [[nodiscard]] const QString& accountNo() const { return _accountNo; }
  [[nodiscard]] bool notRemind() const { return _notRemind; }
  // Null in alert mode.
  [[nodiscard]] QWidget* notRemindTick() const { return _tick; }
  [[nodiscard]] QLabel* linksLabel() const { return _links; }

  // Flips the tick and writes (or removes) the opt-out at once.
  void onNotRemindRadioSelect();
  // Opens the page of a link ("sh" or "sz") when the system can.
  void openLink(const QString& which);

private:

  QORVDialogType _dialogType;
  QString _accountNo;
  Links _linkOpeners;
  bool _notRemind = false;
  QWidget* _tick = nullptr;
  QLabel* _links = nullptr;
};

}  // namespace qorvi::module::trade
