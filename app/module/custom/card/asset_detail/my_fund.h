// The asset summary card's money block: "我的资金" with the "货币兑换" link,
// then one section per currency holding money (its picture and title over a
// four-row table), or the empty picture while signed out or holding none.
#pragma once

#include "app/core/utils/throttle.h"
#include "app/module/custom/card/asset_detail/asset_card_figures.h"

#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvi::module::custom {

class AssetCardTable;

class MyFund final : public QWidget {
  Q_OBJECT

public:
  explicit MyFund(QWidget* parent = nullptr);

  // Rebuilds the sections only when the currencies shown change.
  void setFunds(bool loggedIn, bool privateMode, const std::vector<providers::SubAssets>& subAssets);

  [[nodiscard]] const std::vector<trade::CurrencyBlock>& blocks() const { return _blocks; }
  [[nodiscard]] bool showsEmptyView() const { return _tables.empty(); }
  [[nodiscard]] const std::vector<AssetCardTable*>& tables() const { return _tables; }
  [[nodiscard]] QRectF currencyExchangeRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void relayout();

  AssetMask _mask = AssetMask::loggedOut;
  std::vector<trade::CurrencyBlock> _blocks;
  std::vector<AssetCardTable*> _tables;
  core::Throttle _clicks;
};

}  // namespace qorvi::module::custom
