// The gallery's lists and stacks: sliver host with pinned headers, the
// indexed stacks, slots, positioned and section lists, load-more and the
// refresh header, and the reorderable list.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* listsSection();

}  // namespace qorvi::module::example
