// A one-line text cut with an ellipsis that, only when it was cut, shows its
// whole text in a popup while the pointer is over it. The popup is an entry of
// the window's root overlay, so it floats above pages and dialogs; showing and
// hiding wait for the end of the frame in which the hover changed, and at most
// one popup shows.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app_theme/text_style.h"

#include <QStringList>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

// The popup of a cut text as TxtOverlayOnFlow shows it, for a text drawn by a
// painted list inside `anchor` at `textRect` (anchor coordinates): inserted
// into the window's root overlay; null when the anchor has no overlay host or
// is hidden. The caller removes the entry.
[[nodiscard]] overlay::OverlayEntryPtr showOverflowPopup(QWidget* anchor, const QRectF& textRect, const QString& text);

class TxtOverlayOnFlow final : public QWidget {
  Q_OBJECT

public:
  // Without a colour the text is primaryText.
  TxtOverlayOnFlow(QString text, theme::TextStyle style, ThemedColor color = {}, QWidget* parent = nullptr);
  ~TxtOverlayOnFlow() override;

  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);
  void setStyle(const theme::TextStyle& style);
  // Words drawn in `style` (red when none is given) wherever they occur.
  void setHighlight(QStringList words, std::optional<theme::TextStyle> style = std::nullopt);

  // The text did not fit at the last layout: hovering shows the popup.
  [[nodiscard]] bool isCut() const { return _cut; }
  // The text as drawn at the current width.
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] QFont textFont() const;
  // The popup's entry while it shows.
  [[nodiscard]] const overlay::OverlayEntryPtr& popup() const { return _popup; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void measure();
  void showPopup();
  void hidePopup();

  QString _text;
  theme::TextStyle _style;
  ThemedColor _color;
  QStringList _highlightWords;
  std::optional<theme::TextStyle> _highlightStyle;
  qreal _fullWidth = 0;
  bool _cut = false;
  overlay::OverlayEntryPtr _popup;
};

}  // namespace qorvi::ui
