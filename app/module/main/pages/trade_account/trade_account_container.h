// The trade-account bar in one of its two places: it owns the bar's view
// model for as long as it is shown and holds the form of its place.
#pragma once

#include "app/module/main/pages/trade_account/trade_account_view_model.h"

#include <QWidget>
#include <memory>

namespace qorvi::module::main {

class TradeAccountContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TradeAccountContainer(TradeAccountPositionType type, QWidget* parent = nullptr);
  ~TradeAccountContainer() override;

  // Fills the title bar's slot with the title-bar form; the slot then takes
  // clicks and the width the form needs.
  static TradeAccountContainer* install(QWidget* slot);

  [[nodiscard]] TradeAccountPositionType positionType() const { return _type; }
  [[nodiscard]] TradeAccountViewModel& viewModel() const { return *_viewModel; }
  // The form: a TopBarAccountPage or an AssetAccountPage.
  [[nodiscard]] QWidget* page() const { return _page; }

private:
  TradeAccountPositionType _type;
  std::unique_ptr<TradeAccountViewModel> _viewModel;
  QWidget* _page;
};

}  // namespace qorvi::module::main
