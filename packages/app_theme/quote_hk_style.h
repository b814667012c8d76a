// The sizes of the quote centre's Hong Kong tab: its sub-tab bar, the
// overview page and the overview's blocks (IPO centre, market overview, rank
// block). Colours are palette roles read at paint time (texts: primary and
// secondary text; lines and borders: primaryDivider; the selected sub-tab:
// primary).
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct QuoteHKTabStyle {
  int barHeight = 32;
  qreal labelPx = 14;
  qreal labelPadding = 12;
  int refreshIcon = 18;
  int refreshTrailing = 12;
  int divider = 1;
};

struct HKOverviewStyle {
  // The page is never laid out narrower than this; a narrower window scrolls sideways.
  int minimumWidth = 1292;
  // Between blocks and at the page edges.
  int gap = 16;
  int ipoBlockHeight = 82;
};

// The bordered blocks of the overview: a 32-high header over the body.
struct HKOverviewBlockStyle {
  int headerHeight = 32;
  qreal titlePx = 14;
  qreal linkPx = 13;
  int headerPadding = 12;
  int refreshIcon = 18;
  int refreshGap = 8;
  qreal border = 1;
};

struct HKIpoCenterStyle {
  qreal iconSize = 32;
  int iconLeading = 16;
  qreal labelPx = 13;
  qreal countPx = 16;
  // The thin line between the three parts.
  qreal separatorHeight = 13;
  qreal separatorWidth = 1;
  int labelCountGap = 4;
};

struct MarketOverViewBlockStyle {
  qreal notePx = 12;
  int noteHeight = 24;
  int padding = 12;
};

struct HKRankBlockStyle {
  qreal tabPx = 14;
  qreal tabPadding = 10;
  qreal underlineWidth = 20;
  qreal underlineThickness = 2;
};

}  // namespace qorvi::theme
