// The asset summary card, 67 high: the currency switcher, the private-mode
// toggle and "Today's Profit" over the securities market value (or, with no
// trading account signed in, the unlock button) and today's profit. The
// texts, the toggle and the button are painted; the card owns their input.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace qorvi::module::trade {

class CurrencySwitch;
class TradeAssetsViewModel;

class TradeAssets final : public QWidget {
  Q_OBJECT

public:
  static constexpr char32_t kPrivateOnGlyph = 0xE6AE;
  static constexpr char32_t kPrivateOffGlyph = 0xE6AF;

  explicit TradeAssets(TradeAssetsViewModel& model, QWidget* parent = nullptr);

  void rebuild();

  // What the card shows now (tests read these as the user sees them).
  [[nodiscard]] QString marketValueText() const;
  [[nodiscard]] QString todayProfitText() const;
  [[nodiscard]] QColor todayProfitColor() const;
  [[nodiscard]] bool showsUnlock() const;
  [[nodiscard]] bool showsPrivateToggle() const;
  [[nodiscard]] char32_t privateGlyph() const;
  // Where the toggle and the unlock button sit.
  [[nodiscard]] QRectF privateToggleRect() const;
  [[nodiscard]] QRectF unlockRect() const;
  [[nodiscard]] CurrencySwitch* currencySwitch() const { return _currency; }

  // A click on the unlock button: the trade login, and the click event.
  void unlock();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // House buttons drop a click within 300 ms of the last accepted one.
  [[nodiscard]] bool acceptClick();

  TradeAssetsViewModel& _model;
  CurrencySwitch* _currency = nullptr;
  qint64 _lastClick = -1;
};

}  // namespace qorvi::module::trade
