// The desktop context menu itself: a main panel of entries and, while the
// pointer is on an entry with sub-entries (or in its sub-panel), the sub-panel
// beside it in one or several columns. Panels and rows report the pointer
// through the house hover wrappers; a click on a part that is not an entry
// passes on to the menu layer, which closes.
#pragma once

#include "app/widgets/menu/dt_menu_config.h"
#include "state/watch.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class MouseRegionBuilder;
}

namespace qorvi::menu {

class DTMenuEntryRow;

class DTMenuDialog final : public QWidget {
  Q_OBJECT

public:
  DTMenuDialog(DTMenuConfig config, std::function<void()> close, QWidget* parent = nullptr);
  ~DTMenuDialog() override;

  [[nodiscard]] const DTMenuConfig& config() const { return _config; }
  // The entry whose sub-panel may show; -1 for none.
  [[nodiscard]] int hoveredIndex() const { return _hoveredIndex; }
  [[nodiscard]] bool subPanelShown() const;

  // Geometry in this widget's coordinates (tests and hit-testing).
  [[nodiscard]] QRectF mainPanelRect() const;
  [[nodiscard]] QRectF entryRect(int index) const;
  // The sub-panel of entry `index`, shown or not.
  [[nodiscard]] QRectF subPanelRect(int index) const;
  [[nodiscard]] QRectF subEntryRect(int index, int subIndex) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  friend class DTMenuEntryRow;

  void entryHovered(int index, bool over);
  void mainPanelHovered(bool over);
  void subPanelHovered(bool over);
  // Panel hover changes and the sub-panel follow after the current frame,
  // so moving from an entry into its sub-panel never closes it in between.
  void scheduleRebuild();
  void rebuild();
  void showSubPanel(int index);
  void tapEntry(int index);
  void tapSubEntry(int index, int subIndex);
  [[nodiscard]] qreal subRowTop(const DTMenuItem& item, int subIndex) const;

  DTMenuConfig _config;
  std::function<void()> _close;
  state::WatchHandle _themeWatch;
  std::vector<DTMenuEntryRow*> _rows;
  QPointer<ui::MouseRegionBuilder> _subRegion;
  int _subRegionIndex = -1;

  int _hoveredIndex = -1;
  bool _mainHovered = false;
  bool _subHovered = false;
  bool _rebuildScheduled = false;
};

}  // namespace qorvi::menu
