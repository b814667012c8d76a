// The assets page's left column, the my-account card: the trading-account
// list in its assets form over a scrolling column with the equivalent
// assets and the money blocks. Its eye masks only this card; its refresh
// reloads the account list, the main assets and whether more accounts may
// be bound, all at once.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace qorvi::module {
class CommonCardContainer;
class CommonCardViewModel;
}  // namespace qorvi::module

namespace qorvi::module::main {

class AssertEquivalence;
class AssertFund;
class AssetCardActions;
class MineProfileViewModel;

class MineAccountCard final : public QWidget {
  Q_OBJECT

public:
  explicit MineAccountCard(MineProfileViewModel& model, QWidget* parent = nullptr);

  void setFigures(const AssetFigures& figures);

  [[nodiscard]] CommonCardViewModel& cardModel() const;
  [[nodiscard]] CommonCardContainer* card() const { return _card; }
  [[nodiscard]] AssetCardActions* actions() const { return _actions; }
  [[nodiscard]] AssertEquivalence* equivalence() const { return _equivalence; }
  [[nodiscard]] AssertFund* fund() const { return _fund; }

  // The refresh's three requests, awaited together.
  static QCoro::Task<void> refreshAll();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void applyMask();

  MineProfileViewModel& _model;
  CommonCardContainer* _card = nullptr;
  AssetCardActions* _actions = nullptr;
  AssertEquivalence* _equivalence = nullptr;
  AssertFund* _fund = nullptr;
  AssetFigures _figures;
};

}  // namespace qorvi::module::main
