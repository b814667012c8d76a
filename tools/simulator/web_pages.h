// The broker's web pages the terminal opens in its embedded browser, served
// on the web service so the demo shows them rather than an error:
//   /cs-router                 the online customer service
//   /static/general/activity   the activity centre
//   /static/general/wechat     the official account
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <functional>

namespace qorvi::sim {

inline constexpr char kCustomerServicePath[] = "/cs-router";
inline constexpr char kActivityPagePath[] = "/static/general/activity";
inline constexpr char kWechatPagePath[] = "/static/general/wechat";

// `key` turns a path into the handler key of the web service.
void installWebPages(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& key);

}  // namespace qorvi::sim
