#include "ccview/cc_link_event.h"

namespace qorvi::ccview {

QString toString(CCLinkEventType type) { return utils::enumText(type); }

}  // namespace qorvi::ccview
