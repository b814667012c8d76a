// A small child (an explaining icon) that shows its text in a popup above it
// while the pointer is over it. The popup is an entry of the window's root
// overlay, at most 400 px wide; showing and hiding wait for the frame's end.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <QWidget>

namespace qorvi::ui {

class OverlayOnFlow final : public QWidget {
  Q_OBJECT

public:
  OverlayOnFlow(QWidget* child, QString text, QWidget* parent = nullptr);
  ~OverlayOnFlow() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] const overlay::OverlayEntryPtr& popup() const { return _popup; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void showPopup();
  void hidePopup();

  QWidget* _child;
  QString _text;
  overlay::OverlayEntryPtr _popup;
};

}  // namespace qorvi::ui
