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

// A scrolling card's refresh button: the body back to the top first, then
// the view model's refresh; either may go meanwhile.
template <class Body, class VM>
QCoro::Task<void> refreshFromTop(QPointer<Body> body, QPointer<VM> viewModel) {
  if (body) {
    QCoro::Task<void> scrolling = body->scrollToTop();
    co_await std::move(scrolling);
  }
  if (!viewModel) co_return;
  QCoro::Task<void> refreshing = viewModel->refresh();
  co_await std::move(refreshing);
}

}  // namespace qorvi::module::custom
