// The titled, bordered panel the index blocks share: a 32-high title bar
// whose refresh button shows only while the pointer is over the panel, an
// optional pair of paging arrows, and a body of cards.
#pragma once

#include "app/widgets/panel/title_panel.h"

#include <QWidget>

namespace qorvi::ui {
class MouseRegionBuilder;
}

namespace qorvi::module::main {

class KLineOverviewPanel final : public QWidget {
  Q_OBJECT

public:
  explicit KLineOverviewPanel(ui::TitlePanel::Options options, QWidget* parent = nullptr);

  [[nodiscard]] ui::TitlePanel* titlePanel() const { return _panel; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _panel->refreshButton(); }
  [[nodiscard]] bool isHovered() const;

private:
  ui::TitlePanel* _panel;
  ui::MouseRegionBuilder* _region;
};

}  // namespace qorvi::module::main
