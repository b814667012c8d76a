// The cards' glide of a scrolling body back to its top: 200 ms, linear; a
// new glide stops the one running.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <chrono>

class QPropertyAnimation;
class QScrollArea;

namespace qorvi::module::custom {

inline constexpr std::chrono::milliseconds kScrollToTopDuration{200};

// Completes when the area is at the top (at once when it is already).
// `running` holds the glide in progress between calls.
QCoro::Task<void> scrollAreaToTop(QScrollArea* area, QPointer<QPropertyAnimation>& running);

}  // namespace qorvi::module::custom
