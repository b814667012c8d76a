// The assets page's centre for a user with trading accounts: the asset
// details card. A horizontally scrolling strip (composition chart, account
// profile card, function grid) over the positions and orders of the current
// account, all masked by this card's eye. The area below is built once and
// kept: a change of the trading state repaints the strip's figures only.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module {
class CommonCardContainer;
class CommonCardViewModel;
}  // namespace qorvi::module

namespace qorvi::module::tables {
class TradeOrderPosition;
}

namespace qorvi::module::main {

class AccountProfileCard;
class AssertOverView;
class AssetCardActions;
class AssetFunctionContainer;
class MineProfileViewModel;

class AccountProfile final : public QWidget {
  Q_OBJECT

public:
  explicit AccountProfile(MineProfileViewModel& model, QWidget* parent = nullptr);

  void setFigures(const AssetFigures& figures);

  [[nodiscard]] CommonCardViewModel& cardModel() const;
  [[nodiscard]] AssetCardActions* actions() const { return _actions; }
  [[nodiscard]] AccountProfileCard* profileCard() const { return _profile; }
  [[nodiscard]] AssertOverView* overView() const { return _overView; }
  [[nodiscard]] AssetFunctionContainer* functions() const { return _functions; }
  [[nodiscard]] tables::TradeOrderPosition* orderPosition() const;
  [[nodiscard]] QWidget* strip() const { return _strip; }

private:
  void applyMask();

  MineProfileViewModel& _model;
  CommonCardContainer* _card = nullptr;
  AssetCardActions* _actions = nullptr;
  AccountProfileCard* _profile = nullptr;
  AssertOverView* _overView = nullptr;
  AssetFunctionContainer* _functions = nullptr;
  QWidget* _strip = nullptr;
  QPointer<tables::TradeOrderPosition> _area;
  AssetFigures _figures;
};

}  // namespace qorvi::module::main
