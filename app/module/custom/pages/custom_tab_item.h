// One tab of the workspace's tab bar: the insert marks, the lock icon (on the
// selected tab), the shown name and the close glyph (on the selected or
// hovered tab). A click selects it; a right click selects it or, when it is
// selected, opens its menu; dragging it along the bar over another tab marks
// the side it would go to and a drop swaps the two.
#pragma once

#include "app/providers/custom_manager/custom_tab_info.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::custom {

class CustomViewModel;
class TabStrip;

using providers::custom::CustomTabInfo;

class CustomTabItem final : public QWidget {
  Q_OBJECT

public:
  CustomTabItem(CustomViewModel& model, CustomTabInfo tabInfo, double width, bool isSelected, QWidget* parent = nullptr);

  [[nodiscard]] const CustomTabInfo& tabInfo() const { return _tabInfo; }
  [[nodiscard]] bool isSelected() const { return _isSelected; }
  [[nodiscard]] bool isLocked() const { return _tabInfo.ccLayoutConfig.isLocked; }
  [[nodiscard]] bool insertEnable() const { return _insertEnable; }
  [[nodiscard]] bool insertBefore() const { return _insertBefore; }
  [[nodiscard]] bool isHovered() const { return _hovered; }
  [[nodiscard]] QRectF closeRect() const;
  [[nodiscard]] QRectF lockRect() const;
  [[nodiscard]] bool closeShown() const { return _isSelected || _hovered; }

  // Rebuilds only when a flag changes.
  void setInsertEnable(bool enable, bool before = false);

  void showTabMenu();
  void showRenameDialog();
  void showSaveAsDialog();
  void showTemplateWindow();

  // The face under the pointer while dragging.
  [[nodiscard]] QPixmap buildFeedBackChild() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] TabStrip* strip() const;
  CustomViewModel& _model;
  CustomTabInfo _tabInfo;
  bool _isSelected;
  bool _hovered = false;
  bool _insertEnable = false;
  bool _insertBefore = false;
  std::optional<QPointF> _press;
  bool _dragging = false;
};

}  // namespace qorvi::module::custom
