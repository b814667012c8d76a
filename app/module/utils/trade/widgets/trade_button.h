// The order buttons. TradeButton is one Buy or Sell button with its hot key,
// its keyboard focus, hover and press feedback and the label of its hot key;
// btnColor is the background of a buy or sell button, which the order panel's
// direction row uses too.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "hot_keys/hot_key_widget.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::theme {
class AppTheme;
class CustomColor;
}  // namespace qorvi::theme


namespace qorvi::module::trade {

// The base is the palette's rise colour for buying (its fall colour when the
// palette is reversed) and the other one for selling; buying on an
// unreversed theme, or selling on a reversed one, pins the red channel (240
// light, 211 dark), every other case the green channel (169 light, 137
// dark). 30 % opaque when disabled.
[[nodiscard]] QColor btnColor(bool disabled, core::TradeBuySellDirection direction, const theme::CustomColor& palette,
                              bool themeReversed, bool light);
// The same for the theme in force: its reversal and whether it is light.
[[nodiscard]] QColor btnColor(bool disabled, core::TradeBuySellDirection direction, const theme::AppTheme& theme);

class TradeButton final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool disabled = false;
    std::function<void()> onTap;
    bool hotKeyEnabled = false;
    int focusOrder = 0;
    QString hotKeyId;
    // None: the palette's button text.
    std::optional<QColor> textColor;
    QString label;
    // An SVG stretched over the button and tinted; none: the rounded shape.
    QString backgroundAsset;
    bool isBuy = true;
  };

  explicit TradeButton(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  // The bound combination's text; empty when none is bound.
  [[nodiscard]] const QString& keyLabel() const { return _keyLabel; }
  // Listening to the hot key right now.
  [[nodiscard]] bool listensToHotKey() const { return _hotKey != nullptr; }
  [[nodiscard]] bool isHovered() const { return _hovered; }
  [[nodiscard]] bool isPressedDown() const { return _pressed; }
  [[nodiscard]] QColor background() const;

  void setDisabled(bool disabled);
  void setHotKeyEnabled(bool enabled);
  void setLabel(QString label);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void readKeyLabel();
  void syncHotKey();
  void paintFace(QPainter& painter, const QRectF& box, const QColor& color) const;

  Options _options;
  QString _keyLabel;
  QPointer<hot_keys::SingleHotKeyWidget> _hotKey;
  bool _hovered = false;
  bool _pressed = false;
};

}  // namespace qorvi::module::trade
