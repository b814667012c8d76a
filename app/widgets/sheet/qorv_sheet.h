// The bottom action sheet of the account pages: the actions in 52-px rows
// with lines between them, a gap, and the cancel row, on a panel with rounded
// top corners that slides up from the bottom of its route. The cancel row and
// the free area above the panel pop the route.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/sheet/sliding_panel.h"

#include <QString>
#include <functional>
#include <vector>

namespace qorvi::ui {

// One row of the sheet: primary while highlighted or held, primaryText otherwise.
class QORVSheetAction final : public QWidget {
  Q_OBJECT

public:
  QORVSheetAction(core::QORVSheetActionType type, QString text, std::function<void()> onTap,
                  QWidget* parent = nullptr);

  [[nodiscard]] bool isPressed() const { return _pressed; }
  [[nodiscard]] bool isPrimary() const { return _type == core::QORVSheetActionType::highlighted || _pressed; }
  [[nodiscard]] QColor textColorNow() const;
  [[nodiscard]] const QString& text() const { return _text; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void setPressed(bool pressed);

  core::QORVSheetActionType _type;
  QString _text;
  std::function<void()> _onTap;
  bool _pressed = false;
};

class QORVSheet final : public SlidingPanel {
  Q_OBJECT

public:
  // The actions become the sheet's.
  explicit QORVSheet(std::vector<QWidget*> actions, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* cancelRow() const { return _cancel; }
  [[nodiscard]] QString cancelText() const;

private:
  QWidget* _cancel = nullptr;
};

}  // namespace qorvi::ui
