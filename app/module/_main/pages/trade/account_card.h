// The trade tab's summary card of the current trading account: the main
// asset beside the currency switch, today's profit, and the market value,
// position profit and buying power below a divider. A locked account (not
// signed in) shows "--" and the unlock pill; private mode masks every
// figure. The figures are painted; the card owns their input, and only the
// eye and the info icon answer a click.
#pragma once

#include "app/providers/models/account.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/providers/trade_models/trade_assets.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::trade {
class CurrencySwitch;
}

namespace qorvi::module::main2 {

// What the card shows, masks applied: the locked test first, then private mode.
struct AccountCardFigures {
  bool locked = false;
  bool masked = false;
  QString mainAsset;
  QString todayProfit;
  QString marketValue;
  QString positionProfit;
  QString purchasingPower;
  bool operator==(const AccountCardFigures&) const = default;
};

// The live figures win over the server's where present; every amount is cut
// to 2 decimals (half away from zero) from its shortest text and grouped.
[[nodiscard]] AccountCardFigures accountCardFigures(bool loggedIn, bool privateMode,
                                                    const providers::TradeMainAssets& main,
                                                    const providers::AssetSnapshot& live);

class AccountCardViewModel final {
public:
  static inline const QString kInstructionDocument = QStringLiteral("computationInstructionTradeAccount");
  // The buying power's explanation, not awaited.
  void jump() const;
};

class AccountCard final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kPrivateMask = QStringLiteral("* * * *");
  static inline const QString kLockedMask = QStringLiteral("--");

  AccountCard(providers::AccountPtr account, providers::TradeMainAssets mainAssets,
              std::function<void()> onPrivateModeToggle, QWidget* parent = nullptr);

  // A new build of the card: the live figures are read again.
  void setData(providers::AccountPtr account, providers::TradeMainAssets mainAssets);

  [[nodiscard]] const AccountCardFigures& figures() const { return _figures; }
  [[nodiscard]] bool unLoginMode() const;
  [[nodiscard]] bool isPrivateMode() const;
  [[nodiscard]] bool showsEye() const { return !unLoginMode(); }
  [[nodiscard]] module::trade::CurrencySwitch* currencySwitch() const { return _currency; }
  // Hit areas, in the card.
  [[nodiscard]] QRectF eyeRect() const;
  [[nodiscard]] QRectF infoRect() const;
  [[nodiscard]] QRectF infoTapRect() const;
  [[nodiscard]] QRectF pillRect() const;
  [[nodiscard]] QRectF purchasingPowerValueRect() const;

  void jumpToInstruction();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QRectF blockRect(int index) const;
  [[nodiscard]] qreal dividerY() const;

  providers::AccountPtr _account;
  providers::TradeMainAssets _mainAssets;
  std::function<void()> _onPrivateModeToggle;
  AccountCardViewModel _model;
  AccountCardFigures _figures;
  module::trade::CurrencySwitch* _currency = nullptr;
};

}  // namespace qorvi::module::main2
