// The black of the veils, dims and drop shadows laid over other content. A
// veil darkens what is under it whatever the theme, so each role holds one
// value under both themes. Roles of a fixed strength carry it; a caller that
// fades or sets its own strength starts from `ink`.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct VeilStyle {
  QColor ink{0, 0, 0};
  // Under a drop-down overlay that names none of its own.
  QColor dropdownBarrier{0, 0, 0, 128};
  // Under the sign-in-again dialog when it asks for a dark barrier.
  QColor reloginBarrier{0, 0, 0, 179};
  // Under the quotes filter panel.
  QColor filterScrim{0, 0, 0, 115};
  // Under the workspace's first-use guide.
  QColor guideDim{0, 0, 0, 128};
  // The marks on the window's close, minimise and maximise buttons.
  QColor windowButtonMark{0, 0, 0, 150};
  // One of the five rings of a dragged row's shadow.
  QColor dragShadowRing{0, 0, 0, 10};
  // One of the eight rings of the choose-group panel's shadow (15 % in all).
  QColor panelShadowRing{0, 0, 0, 4};
  // The region list's drop shadow on the retrieve-account page.
  QColor regionListShadow{0, 0, 0, 20};
};

[[nodiscard]] inline const VeilStyle& veilStyle() {
  static const VeilStyle style;
  return style;
}

}  // namespace qorvi::theme
