// The settings window's left menu: seven entries in category order, 112
// wide with a divider on its right edge, painted as rows. The entry of the
// category shown is on the selected background, the others on the panel,
// hovered ones on the hover background.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::theme {
struct SettingsMenuStyle;
}

namespace qorvi::module::main {

// One entry as painted.
struct SettingLeftItem {
  SettingCategory category;
  QString label;
  bool selected = false;
};

class SettingLeftMenu final : public QWidget {
  Q_OBJECT

public:
  using OnTap = std::function<void(SettingCategory)>;

  SettingLeftMenu(SettingCategory selected, OnTap onTap, QWidget* parent = nullptr);

  // The log-out row at the menu's foot.
  void setOnLogout(std::function<void()> onLogout) { _onLogout = std::move(onLogout); }
  [[nodiscard]] QRect logoutRect() const;

  void setSelected(SettingCategory category);
  [[nodiscard]] SettingCategory selected() const { return _selected; }
  // The entry's rectangle in this widget.
  [[nodiscard]] QRect itemRect(SettingCategory category) const;
  [[nodiscard]] std::vector<SettingLeftItem> items() const;
  // The entry under `point`, if any.
  [[nodiscard]] std::optional<SettingCategory> hitTest(const QPoint& point) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void setHovered(std::optional<SettingCategory> category);
  void paintLogout(QPainter& painter, const theme::SettingsMenuStyle& style);

  SettingCategory _selected;
  OnTap _onTap;
  std::function<void()> _onLogout;
  std::optional<SettingCategory> _hovered;
};

}  // namespace qorvi::module::main
