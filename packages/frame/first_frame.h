// "After the first frame" for a widget: the loop turn after it was first
// painted. A widget with an empty size is never painted; for it the turn after
// it was first shown counts.
#pragma once

#include <functional>

class QWidget;

namespace qorvi::frame {

// Calls `callback` once, after the first frame that shows `widget`. Nothing
// runs if the widget is destroyed first.
void afterFirstFrame(QWidget* widget, std::function<void()> callback);

}  // namespace qorvi::frame
