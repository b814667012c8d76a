// Pieces the dialogs of this folder share.
#pragma once

#include <QString>
#include <QWidget>

class QScrollArea;

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::ui {
class DialogText;
}

namespace qorvi::ui::dialog_parts {

// An SVG icon in the dialog style's icon tint (the theme's orange).
class TipIcon final : public QWidget {
public:
  TipIcon(QString path, int size, QWidget* parent = nullptr);
  [[nodiscard]] QColor tintNow() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _path;
};

// The panel of a dialog: a background with curved corners, the header strip
// across its top on the palette's hover background, and a divider line.
class HeaderBox final : public QWidget {
public:
  struct Style {
    QColor theme::CustomColor::* background;
    qreal radius = 0;
    int headerHeight = 0;
    // The divider line in `primaryDivider`; none at height 0.
    qreal dividerTop = 0;
    qreal dividerHeight = 0;
  };

  explicit HeaderBox(Style style, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Style _style;
};

// The one-line title of a dialog's header, centred in primaryText.
[[nodiscard]] DialogText* headerText(const QString& text, int pixelSize);

// A frameless, transparent, vertically scrolling area around `body`.
[[nodiscard]] QScrollArea* transparentScroll(QWidget* body, QWidget* parent);

// The height `body` needs at `width`.
[[nodiscard]] int heightAt(const QWidget* body, int width);

// Claims Escape for a dialog before the window's shortcuts see it: the dialog
// handles it (closing or not), so a window-wide Escape of the page behind
// must not fire. True when `event` was that claim.
bool claimEscape(QEvent* event);

}  // namespace qorvi::ui::dialog_parts
