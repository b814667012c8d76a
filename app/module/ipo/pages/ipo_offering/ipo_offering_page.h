// The subscription form of one Hong Kong IPO for the current trade account:
// the security, the account and its IPO purchasing power, the way and the
// quantity, the tips, and the cost bar over the bottom that leads on to the
// confirmation page. The page owns its view model.
//
// "下一步" is inert while its balance warning is up or its push is under way,
// so two quick taps never ask twice or push two confirmation pages.
#pragma once

#include "app/module/ipo/models/ipo_offering_info.h"
#include "app/quote/ipo/available_item.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QScrollArea;

namespace qorvi::module::ipo {

class AccountInfoSection;
class BottomNext;
class IntentSelectorSection;
class IpoOfferViewModel;
class OfferInfoSection;
class TipsSection;

inline const QString kIpoApplyConfirmPath = QStringLiteral("/ipo/ipo_apply_confirm");
inline const QString kDepositActionPath = QStringLiteral("/function/tck");

class IpoOfferingPage final : public QWidget {
  Q_OBJECT

public:
  // What the next step calls out to: the balance warning and the push of the
  // confirmation page (the application's own unless replaced).
  struct Steps {
    std::function<QCoro::Task<bool>(QWidget* context)> askBalance;
    std::function<QCoro::Task<QVariant>(IpoOfferingInfo info)> pushConfirm;
  };

  IpoOfferingPage(QString stockCode, quote::ipo::AvailableItem item, QWidget* parent = nullptr);
  ~IpoOfferingPage() override;

  [[nodiscard]] IpoOfferViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] AccountInfoSection* accountSection() const { return _account; }
  [[nodiscard]] OfferInfoSection* offerInfo() const { return _offerInfo; }
  [[nodiscard]] IntentSelectorSection* intentSelector() const { return _intent; }
  [[nodiscard]] TipsSection* tips() const { return _tips; }
  [[nodiscard]] BottomNext* bottomNext() const { return _bottom; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] bool nextInProgress() const { return _nextRunning; }

  void setSteps(Steps steps);
  // A tap on the enabled "下一步": the balance check, then the confirmation.
  QCoro::Task<void> onNext();
  void openQuantitySheet();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  std::unique_ptr<IpoOfferViewModel> _vm;
  Steps _steps;
  bool _nextRunning = false;
  QWidget* _appBar = nullptr;
  QScrollArea* _scroll = nullptr;
  AccountInfoSection* _account = nullptr;
  OfferInfoSection* _offerInfo = nullptr;
  IntentSelectorSection* _intent = nullptr;
  TipsSection* _tips = nullptr;
  BottomNext* _bottom = nullptr;
};

}  // namespace qorvi::module::ipo
