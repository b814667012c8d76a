// Opening a configured target: an app route, an app link, an address in the
// system browser, or a document page.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace qorvi::module {

// Opens an address outside the application; true when the system took it.
using UrlOpener = std::function<QCoro::Task<bool>(QUrl url)>;

// The system's opener (the url_launcher plug-in of this engine).
[[nodiscard]] QCoro::Task<bool> launchUrl(QUrl url);
// Whether that opener would take the address (web, mail and phone links only).
[[nodiscard]] QCoro::Task<bool> canLaunchUrl(QUrl url);

// By kind: "0" pushes the route of the path with empty arguments (a page meant
// for developers counts as missing in a production build), "1" carries the
// link out, "2" opens the address in the system browser (http and https
// only; others fail like a link of another scheme); any other kind does
// nothing. Yields what the operation yields (a page's result, the link's).
[[nodiscard]] QCoro::Task<QVariant> jumpToTarget(QString kind, QString target, UrlOpener open = &launchUrl);

// The document page for a document configuration id
// (main2/doc_detail_webview with {"documentConfigId": id}).
[[nodiscard]] QCoro::Task<QVariant> jumpToTargetContent(QString documentConfigId);

}  // namespace qorvi::module
