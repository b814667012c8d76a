// The my-account card's money blocks ("My Money"): one block per currency
// that holds money, the home currencies first, each with its cash, frozen
// cash and accrued interest. Interest spins until the interest list has
// arrived; a debit in a home currency offers "Repay Now". Painted rows; the
// two links are hit-tested here.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/trade/assets/currency_block.h"

#include "app/core/utils/throttle.h"

#include <QWidget>
#include <vector>

class QVariantAnimation;

namespace qorvi::module::main {

class AssertFund final : public QWidget {
  Q_OBJECT

public:
  // The two links' actions; tests replace them.
  struct Actions {
    std::function<void(QWidget* context)> repay;
    std::function<void(QWidget* context)> currencyExchange;
  };

  explicit AssertFund(QWidget* parent = nullptr);
  ~AssertFund() override;

  static void setActionsForTesting(std::optional<Actions> actions);

  void setFigures(const AssetFigures& figures, bool hidden);

  [[nodiscard]] const std::vector<trade::CurrencyBlock>& blocks() const { return _blocks; }
  // The value a row paints ("* * * *" while masked; empty while it spins).
  [[nodiscard]] QString shownValue(int block, int row) const;
  [[nodiscard]] bool showsEmptyState() const { return _blocks.empty(); }
  [[nodiscard]] bool isSpinning() const;
  // True while the spinner's animation runs (only while shown and spinning).
  [[nodiscard]] bool isAnimating() const;
  [[nodiscard]] const std::vector<QRectF>& repayLinks() const { return _repayRects; }
  [[nodiscard]] QRectF currencyExchangeLink() const { return _exchangeRect; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void relayout();
  void followSpinner();
  [[nodiscard]] qreal blockTitleHeight() const;

  std::vector<trade::CurrencyBlock> _blocks;
  FigureMask _mask = FigureMask::noAccount;
  std::vector<QRectF> _repayRects;
  QRectF _exchangeRect;
  QVariantAnimation* _spinner;
  FigureTextCache _texts;
  // One accepted click per link within the tap interval.
  core::Throttle _repayClicks;
  core::Throttle _exchangeClicks;
};

}  // namespace qorvi::module::main
