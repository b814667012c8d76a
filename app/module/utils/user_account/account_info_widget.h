// One line naming the current trade account: its type badge, alias and
// number, in the accent and main colours while it is signed in for trading
// and grey otherwise. With `showSwitch` and more than one bound account a
// switch glyph follows, whose tap opens the account switch. Follows the
// account manager, the theme and the locale. Painted in one element.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

namespace qorvi::module {

class AccountInfoWidget final : public QWidget {
  Q_OBJECT

public:
  explicit AccountInfoWidget(bool showSwitch, QWidget* parent = nullptr);

  [[nodiscard]] bool showSwitch() const { return _showSwitch; }
  // What the line shows now: the badge (two characters, empty without an
  // account), the alias and the number ("--" when absent).
  [[nodiscard]] QString badgeText() const;
  [[nodiscard]] QString aliasText() const;
  [[nodiscard]] QString numberText() const;
  [[nodiscard]] bool isSignedIn() const;
  [[nodiscard]] bool showsSwitchGlyph() const;
  // Where the switch glyph sits; empty while it is not shown.
  [[nodiscard]] QRectF switchRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
  // The switch glyph was tapped (the account switch is opening).
  void switchRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  struct Layout {
    QRectF badge;
    QRectF alias;
    QRectF number;
    QRectF switchGlyph;
  };
  [[nodiscard]] Layout layout() const;
  void refresh();

  bool _showSwitch;
};

}  // namespace qorvi::module
