// The web pages that show one news item under the environment's general web
// address. Ids and query values come from the server, so each is encoded:
// an id stays one path segment, and a title holding "&", "#" or "?" keeps
// the time and the security after it.
#pragma once

#include "app/module/utils/news/info_item.h"

#include <QString>

namespace qorvi::module::news {

// General web address + `section` ("/news/", "/zhuanlan_detail/") + id.
[[nodiscard]] QString newsDetailAddress(const QString& section, const QString& id);
// General web address + "/notice/" + id + "?title=…&time=yyyy-MM-dd HH:mm
// (local)&assetId=" + the first security (empty when there is none).
[[nodiscard]] QString noticeDetailAddress(const InfoItem& item);

}  // namespace qorvi::module::news
