// Small value types of the loading overlay.
#pragma once

namespace qorvi::ui {

// What the overlay does with clicks on the page under it. `clear` and `black`
// both absorb them over the whole window and both leave the page undimmed.
enum class LoadingMaskType { none, clear, black };

// Where a toast sits: top centre, centre or bottom centre of the window.
enum class LoadingToastPosition { top, center, bottom };

// The load state of a screen that tracks a refresh.
enum class LoadingState { idle, loading, success, failure };

}  // namespace qorvi::ui
