// The quick quantities of one security: what the account's cash, purchasing
// power or position allows in whole lots, and the quick amount chosen last.
// Lots are counted in exact decimals, so 1000.2 of cash at 3.334 is 300 lots
// of one share, not the 299 a binary division gives.
#pragma once

#include "app/module/utils/trade/action/quick_amount.h"
#include "streams/replay_latest_subject.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace qorvi::module::trade {

class QuickAmountViewModel final {
public:
  // The current account's figures in the security's trade currency; all
  // zero without a signed-in trading account.
  struct AccountFigures {
    double availCashBalance = 0;
    double purchasingPower = 0;
    double assetQuantity = 0;
  };
  using FiguresSource = std::function<AccountFigures(const QString& symbol)>;

  // Reads the figures of the current trading account (TradeManager).
  [[nodiscard]] static AccountFigures currentAccountFigures(const QString& symbol);
  // Hot-key id to quick amount: the twelve fill keys.
  [[nodiscard]] static const std::map<QString, QuickAmount>& hotKeyTable();
  [[nodiscard]] static QStringList hotKeyIds(QuickAmountType type);

  explicit QuickAmountViewModel(QString symbol, FiguresSource figures = currentAccountFigures);

  [[nodiscard]] const QString& symbol() const { return _symbol; }

  // Display texts: "--" while the lot is unknown (NaN), "0" when nothing can
  // be bought, else the quantity grouped with up to two decimals.
  [[nodiscard]] QString calcCashToBuy(const QuickAmount& amount, double lotSize, double price) const;
  [[nodiscard]] QString calcMaxToBuy(const QuickAmount& amount, double lotSize, double price) const;
  // The same as numbers ("--" is 0).
  [[nodiscard]] double calcCashToBuyAmount(const QuickAmount& amount, double lotSize, double price) const;
  [[nodiscard]] double calcMaxToBuyAmount(const QuickAmount& amount, double lotSize, double price) const;
  // Whole lots of the position; the whole position, unrounded, for n 1 with
  // an unknown lot.
  [[nodiscard]] double calcPositionToSell(const QuickAmount& amount, double lotSize) const;
  // A quick amount may be used when its line's quantity is positive; the
  // position's fractions also need a known lot.
  [[nodiscard]] static bool enable(int n, const QString& quantityText, QuickAmountType type, double lotSize);

  [[nodiscard]] QString formatAssetQuantity() const;
  [[nodiscard]] double purchasingPower() const { return _figures(_symbol).purchasingPower; }
  [[nodiscard]] double availCashBalance() const { return _figures(_symbol).availCashBalance; }
  [[nodiscard]] double assetQuantity() const { return _figures(_symbol).assetQuantity; }

  [[nodiscard]] streams::ReplayLatestSubject<std::optional<QuickAmount>>& highlighted() { return _highlighted; }
  [[nodiscard]] std::optional<QuickAmount> highlight() const { return _highlighted.value(); }
  void setHighlight(const QuickAmount& amount) { _highlighted.add(amount); }
  void removeHighlight() { _highlighted.add(std::nullopt); }

  // "#,##0.##": grouped, at most two decimals, no trailing zeros.
  [[nodiscard]] static QString formatQuantity(double quantity);
  // A quantity text without its commas; 0 when it is not a number.
  [[nodiscard]] static double readQuantity(const QString& text);

private:
  [[nodiscard]] QString calcToBuy(double figure, const QuickAmount& amount, double lotSize, double price) const;

  QString _symbol;
  FiguresSource _figures;
  streams::ReplayLatestSubject<std::optional<QuickAmount>> _highlighted{std::optional<QuickAmount>()};
};

}  // namespace qorvi::module::trade
