// The finance card: the finance tab of one security in a scrolling body of
// its own. It follows the security of its link group and publishes the
// security picked in its title's search field; every change of security and
// every refresh brings the body back to the top (200 ms, linear).
#pragma once

#include "app/module/custom/base/security_card.h"
#include "app/module/custom/card/finance/finance_data_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>

class QPropertyAnimation;
class QScrollArea;

namespace qorvi::module::finance {
class Finance;
}

namespace qorvi::module::custom {

// The scrolling view over the finance tab keyed "cc_finance_" and the
// symbol; for another security the tab is re-targeted in place (a fresh
// state and load, the old security's answers dropped).
class FinanceDataBody final : public QWidget {
  Q_OBJECT

public:
  explicit FinanceDataBody(FinanceDataCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] finance::Finance* financeView() const;
  [[nodiscard]] static QString keyOf(const QString& symbol) { return QStringLiteral("cc_finance_") + symbol; }

  // Animates the body to offset 0; completes when it is there.
  QCoro::Task<void> scrollToTop();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void build();
  // The tab as wide as the view and as high as its content asks.
  void fitContent();

  QPointer<FinanceDataCardViewModel> _viewModel;
  QScrollArea* _scroll = nullptr;
  QPointer<finance::Finance> _finance;
  QPointer<QPropertyAnimation> _animation;
};

class FinanceDataCard final : public SecurityCard<FinanceDataCardViewModel> {
public:
  FinanceDataCard(const ccview::CCCardConfig& config, std::shared_ptr<FinanceDataCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  // Another security; the search field shows the event's symbol and the body
  // goes back to the top even when the security stays.
  void onEvent(const ccview::CCLinkEvent& event) override;
  // The title's pick: back to the top, the security shown and published
  // (also when it is the one shown).
  void onChoose(const QString& assetId);
  // The refresh button: back to the top first, then the card's views.
  QCoro::Task<void> refresh();

  [[nodiscard]] FinanceDataBody* body() const;

private:
  void scrollToTop();

  QPointer<FinanceDataBody> _body;
};

[[nodiscard]] ccview::CCCardInfo::CardBuilder financeDataCardBuilder();

}  // namespace qorvi::module::custom
