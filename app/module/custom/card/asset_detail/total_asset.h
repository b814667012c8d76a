// The asset summary card's upper block: "等值总资产" with the currency chooser
// and, signed in, the eye; the total assets (or the unlock button) and
// today's profit; then "资产明细" with the "账户设置" link over the detail
// table. Texts, the eye, the button and the link are painted and hit-tested
// here; the chooser and the table are children.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/utils/throttle.h"
#include "app/module/custom/card/asset_detail/asset_card_figures.h"

#include <QRectF>
#include <QWidget>
#include <functional>

namespace qorvi::module {
class SwitchCurrencyContainer;
}

namespace qorvi::module::custom {

class AssetCardTable;

class TotalAsset final : public QWidget {
  Q_OBJECT

public:
  struct State {
    bool loggedIn = false;
    bool margin = false;
    bool privateMode = false;
    core::CurrencyType currency = core::CurrencyType::HKD;
    providers::TradeMainAssets mainAssets;
    std::optional<double> liveSecMktValue;

    bool operator==(const State&) const = default;
  };
  struct Callbacks {
    std::function<void(bool privateMode)> onPrivateMode;
    std::function<void(core::CurrencyType currency)> onCurrency;
  };

  explicit TotalAsset(Callbacks callbacks, QWidget* parent = nullptr);

  // Repaints only what changed.
  void setState(const State& state);
  [[nodiscard]] const State& state() const { return _state; }
  [[nodiscard]] AssetMask mask() const { return assetMask(_state.loggedIn, _state.privateMode); }

  // What the block shows now, as the user reads it.
  [[nodiscard]] QString chooserText() const;
  [[nodiscard]] QString totalText() const;
  [[nodiscard]] QString profitText() const;
  [[nodiscard]] QColor profitColor() const;
  [[nodiscard]] bool showsUnlock() const { return !_state.loggedIn; }
  [[nodiscard]] bool showsEye() const { return _state.loggedIn; }
  [[nodiscard]] QRectF eyeRect() const;
  [[nodiscard]] QRectF unlockRect() const;
  [[nodiscard]] QRectF accountSettingRect() const;
  [[nodiscard]] SwitchCurrencyContainer* chooser() const { return _chooser; }
  [[nodiscard]] AssetCardTable* detailTable() const { return _table; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void relayout();
  [[nodiscard]] qreal valueRowTop() const;
  [[nodiscard]] qreal detailHeadTop() const;

  Callbacks _callbacks;
  State _state;
  SwitchCurrencyContainer* _chooser = nullptr;
  QWidget* _chooserFace = nullptr;
  AssetCardTable* _table = nullptr;
  core::Throttle _clicks;
};

}  // namespace qorvi::module::custom
