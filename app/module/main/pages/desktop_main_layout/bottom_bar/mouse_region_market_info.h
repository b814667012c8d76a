// One security of a bottom-bar row: its quote strip with the click cursor.
// A click opens the K-line pop-up anchored at the strip and tells the bar
// (rotation pauses while it is open).
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/widgets/overlay/overlay_entry.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::main {

class BottomBarViewModel;
class KLinePopup;

class MouseRegionMarketInfo final : public QWidget {
  Q_OBJECT

public:
  MouseRegionMarketInfo(QString symbol, core::AssetTargetType targetType, QWidget* strip,
                        BottomBarViewModel& viewModel, QWidget* parent = nullptr);
  ~MouseRegionMarketInfo() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] QWidget* strip() const { return _strip; }
  [[nodiscard]] KLinePopup* popup() const { return _popup; }
  void openPopup();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _symbol;
  core::AssetTargetType _targetType;
  QWidget* _strip;
  BottomBarViewModel& _viewModel;
  overlay::OverlayEntryPtr _entry;
  QPointer<KLinePopup> _popup;
};

}  // namespace qorvi::module::main
