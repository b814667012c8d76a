// Enumerations of the shared components.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

// The eight resize handles of a workspace card.
QORVI_ENUM(ResizeType, resizeUp, resizeDown, resizeLeft, resizeRight, resizeUpLeft, resizeUpRight, resizeDownLeft,
           resizeDownRight);

QORVI_ENUM(OverlayPosition, topRight);
QORVI_ENUM(OverlayTriger, tap);
QORVI_ENUM(GestureType, tap);
QORVI_ENUM(MenuDialogTrigger, tap);
QORVI_ENUM(QORVSheetActionType, normal, highlighted);
QORVI_ENUM(SimpleDividerDirection, horizontal, vertical);
// The axis a mouse-wheel or trackpad gesture is locked to.
QORVI_ENUM(MouseScrollDirection, hor, vertical);
QORVI_ENUM(StatusPlaceholderType, noData);
QORVI_ENUM(StatusLoadSourceFailType, loadImageFail);
QORVI_ENUM(FoldDirection, left, right, bottom);
QORVI_ENUM(DateTimePickerLocale, zh_cn, en_us);

// Clock areas of the bottom bar and the clock card; the position is what the
// global cache keeps under "time_area_key".
QORVI_ENUM(TimeArea, beijing, usEast, usCentral);

// The layout of an order book: the trade page's, the grey market's, the
// workspace cards' (…Custom) and the detail page's.
QORVI_ENUM(HandicapType, verticalTrade, verticalGrey, verticalCustom, horizontalStock, horizontalGrey,
           horizontalCustom);

}  // namespace qorvi::core
