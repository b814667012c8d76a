// The trading asset detail page of the current account: the asset ring with
// its section title, a divider, the total-asset card (the equivalent total's
// currency pop-up, buying power, cash, frozen cash, the market value and, for
// a margin account, its four margin figures) and the money card with one
// block per currency held. It keeps no data: every notification of the
// trading or account state rebuilds it from there. Without a current
// account it is empty; while that account is not signed in every figure
// reads "--".
#pragma once

#include "app/module/utils/trade/assets/currency_block.h"
#include "app/providers/trade_models/trade_assets.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::overlay {
class OverlayPopup;
}

namespace qorvi::module::trade {
class ArrowTitle;
class FanShapeDetailWidget;
}

namespace qorvi::module::main2 {

// A section: the title (16, medium) above the child, which it takes.
[[nodiscard]] QWidget* buildContentBox(QWidget* child, QWidget* context, const QString& title);

// An amount as the page shows it: two decimals, grouped; "--" for none.
[[nodiscard]] QString assetDetailAmount(std::optional<double> value);

struct TotalAssetItem {
  QString caption;
  QString value;
  bool operator==(const TotalAssetItem&) const = default;
};

// The card's two rows: three items, then the market value (the live one
// when there is one) and, for a margin account, its four margin figures.
// Every value is "--" while the account is not signed in.
[[nodiscard]] std::vector<std::vector<TotalAssetItem>> totalAssetRows(const providers::TradeMainAssets& main,
                                                                      std::optional<double> liveMarketValue,
                                                                      bool margin, bool loggedIn,
                                                                      const l10n::L10n& texts);

// The money card's blocks: one per sub-asset holding a ledger balance, in
// the home currencies' preferred order.
[[nodiscard]] std::vector<module::trade::CurrencyBlock> assetDetailBlocks(const std::vector<providers::SubAssets>& subAssets,
                                                                   const QWidget* context = nullptr);

class TradeAssetDetailPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeAssetDetailPage(QWidget* parent = nullptr);

  // Reads the shared state again (what every notification does).
  void rebuild();

  // Nothing is shown: there is no current account.
  [[nodiscard]] bool isEmpty() const { return _empty; }
  [[nodiscard]] module::trade::FanShapeDetailWidget* fanShape() const { return _fan; }
  [[nodiscard]] const QString& totalTitle() const { return _totalTitle; }
  [[nodiscard]] const std::vector<std::vector<TotalAssetItem>>& totalRows() const { return _rows; }
  // Empty while the money card shows "--".
  [[nodiscard]] const std::vector<module::trade::CurrencyBlock>& blocks() const { return _blocks; }
  [[nodiscard]] bool moneyBodyMissing() const { return !_loggedIn; }
  [[nodiscard]] overlay::OverlayPopup* currencyPopup() const { return _popup; }
  [[nodiscard]] QWidget* totalCard() const;
  [[nodiscard]] QWidget* moneyCard() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  class TotalCard;
  class MoneyBody;

  QWidget* _content = nullptr;
  module::trade::FanShapeDetailWidget* _fan = nullptr;
  QWidget* _divider = nullptr;
  TotalCard* _totalCard = nullptr;
  QWidget* _moneyBox = nullptr;
  MoneyBody* _moneyBody = nullptr;
  overlay::OverlayPopup* _popup = nullptr;
  module::trade::ArrowTitle* _cardTitle = nullptr;
  bool _empty = true;
  bool _loggedIn = false;
  QString _totalTitle;
  std::vector<std::vector<TotalAssetItem>> _rows;
  std::vector<module::trade::CurrencyBlock> _blocks;
};

}  // namespace qorvi::module::main2
