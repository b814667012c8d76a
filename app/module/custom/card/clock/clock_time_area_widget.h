// The clock card's title: the clock glyph, the label of the zone shown and a
// small arrow; a click opens the menu of the three zones with the shown one
// marked, and choosing one changes the card's zone.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::menu {
class MenuDialogContainer;
}

namespace qorvi::module::custom {

class ClockCardViewModel;

class ClockTimeAreaWidget final : public QWidget {
  Q_OBJECT

public:
  ClockTimeAreaWidget(ClockCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] menu::MenuDialogContainer* menu() const { return _menu; }
  // The menu's entries for the zone shown now.
  void refreshItems();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* _buildAction();

  QPointer<ClockCardViewModel> _viewModel;
  menu::MenuDialogContainer* _menu = nullptr;
};

}  // namespace qorvi::module::custom
