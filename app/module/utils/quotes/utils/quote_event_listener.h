// A part of a screen that hears the detail page's events of one type on the
// quote event bus while it exists.
#pragma once

#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/widgets/watchers/event_listener.h"

namespace qorvi::module::quotes {

template <class E>
[[nodiscard]] ui::EventListener<E>* QuoteEventListener(QWidget* child, std::function<void(const E&)> onEvent,
                                                        QWidget* parent = nullptr) {
  return new ui::EventListener<E>(child, QuoteUtils::instance().eventBus(), std::move(onEvent), parent);
}

}  // namespace qorvi::module::quotes
