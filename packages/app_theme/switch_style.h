// The style tables of the on/off switch and the segment control. Sizes are the
// same in every theme; colours are palette roles, filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

// The iOS-style switch: a fixed box holding a rounded track and a white thumb
// that stretches towards the middle while pressed.
struct SwitchStyle {
  // The house switch is scaled to fit a box this high.
  int fitHeight = 31;
  // The switch's own box, its track centred in it.
  qreal boxWidth = 59;
  qreal boxHeight = 39;
  qreal trackWidth = 51;
  qreal trackHeight = 31;
  qreal trackRadius = 15.5;
  // Half the thumb's height, and how far a press stretches it.
  qreal thumbHalfExtent = 14;
  qreal thumbStretch = 7;
  // Between the thumb's outline and the track's edge.
  qreal thumbInset = 0.5;
  // Horizontal pointer movement that moves the thumb the whole way.
  qreal dragExtent = 20;

  QColor activeTrack;
  QColor inactiveTrack;
  QColor thumb;
};

// A pill of equal text segments, one of them selected.
struct SegmentControlStyle {
  // As round as the height allows.
  qreal radius = 50;
  qreal borderWidth = 0.5;
  // Above and below each title.
  int verticalPadding = 2;
  int selectedWeight = 500;
  int weight = 400;

  QColor border;
  QColor selectedFg;
  QColor fg;
};

}  // namespace qorvi::theme
