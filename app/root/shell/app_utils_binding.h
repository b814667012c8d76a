// The widgets, texts and pages AppUtils shows from the core: the component
// library's toasts, the one-button ask dialog and the localised texts.
#pragma once

namespace qorvi {

void bindAppUtilsHost();

}  // namespace qorvi
