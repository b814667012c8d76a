// Which pages may use the script bridge: a set of domain suffixes per engine.
// A page matches when its host is a suffix or a sub-domain of one.
//
// Stricter than a plain host comparison, because a page that matches may
// reach the terminal's session through the bridge:
// - only https pages; plain http only to exactly "localhost", and only while
//   "localhost" is registered (outside production, for local pages);
// - the host comes from a strict parse of the browser's address, so user
//   information ("https://broker.test@evil.test/"), backslashes and query text
//   never count; the port is ignored;
// - hosts compare in lower-case ASCII (international names as punycode), one
//   trailing dot dropped;
// - IP addresses and "localhost" match only exactly, never as a suffix.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace qorvi::webview {

class WebViewDomainWhiteListManager final {
public:
  // Adds a domain suffix; a present one changes nothing.
  static void addWhiteDomain(const QString& domain);
  [[nodiscard]] static bool match(const QString& url);
  [[nodiscard]] static bool match(const QUrl& url);
  [[nodiscard]] static QStringList domains();
  // Tests only: an engine never forgets a suffix.
  static void resetForTest();

  // The host as compared: lower-case ASCII, no trailing dot; "" when it has
  // none or cannot be read.
  [[nodiscard]] static QString normalHost(const QString& host);

private:
  [[nodiscard]] static bool matchHost(QStringView scheme, const QString& host);
};

}  // namespace qorvi::webview
