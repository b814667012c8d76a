// The frame around one list of an order book that paints what lies behind its
// rows: the rise/fall halves of the side-by-side rows, or the faint tint of a
// side's colour (the user's rise/fall swap applied) behind a stacked list.
#pragma once

#include "app/module/utils/handicap/handicap_direction.h"

#include <QMargins>
#include <QWidget>
#include <optional>

namespace qorvi::module::handicap {

class LevelListFrame final : public QWidget {
public:
  // No side: the two halves. The list is laid out inside `margins`.
  LevelListFrame(QWidget* list, std::optional<HandicapDirection> side, QMargins margins, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<HandicapDirection> _side;
};

}  // namespace qorvi::module::handicap
