#include "webview/web_view_domain_white_list_manager.h"

#include <QHostAddress>
#include <vector>

namespace qorvi::webview {

namespace {

struct Suffix {
  QString host;
  // IP addresses and "localhost" match only themselves.
  bool exactOnly = false;
};

std::vector<Suffix>& suffixes() {
  static std::vector<Suffix> list;
  return list;
}

bool isLocalhost(const QString& host) { return host == QLatin1String("localhost"); }

bool isAddress(const QString& host) {
  // Cheap refusal first: a name with a letter past "f" is no address.
  bool hexOnly = true;
  for (const QChar c : host) {
    if (c.isLetter() && c.toLower() > QLatin1Char('f')) hexOnly = false;
  }
  if (!hexOnly) return false;
  QString bare = host;
  if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) bare = bare.mid(1, bare.size() - 2);
  return !QHostAddress(bare).isNull();
}

bool registered(const QString& host) {
  for (const Suffix& s : suffixes()) {
    if (host == s.host) return true;
  }
  return false;
}

}  // namespace

QString WebViewDomainWhiteListManager::normalHost(const QString& host) {
  QString h = host;
  if (h.endsWith(QLatin1Char('.'))) h.chop(1);
  if (h.isEmpty() || h.endsWith(QLatin1Char('.'))) return {};
  bool ascii = true;
  for (const QChar c : h) {
    if (c.unicode() > 0x7e || c.unicode() <= 0x20) ascii = false;
  }
  // The common case: plain ASCII needs no conversion.
  if (ascii && !h.contains(QLatin1Char(':'))) return h.toLower();
  if (isAddress(h)) return h.toLower();
  const QByteArray ace = QUrl::toAce(h);
  if (ace.isEmpty()) return {};
  return QString::fromLatin1(ace).toLower();
}

void WebViewDomainWhiteListManager::addWhiteDomain(const QString& domain) {
  const QString host = normalHost(domain.trimmed());
  if (host.isEmpty() || registered(host)) return;
  suffixes().push_back({host, isAddress(host) || isLocalhost(host)});
}

bool WebViewDomainWhiteListManager::match(const QString& url) {
  // Read by hand: this runs on every bridge call and before every answer, and
  // a full URL parse costs several times the whole check. Anything unusual
  // (non-ASCII text, brackets) takes the full parse.
  if (url.isEmpty()) return false;
  const int schemeEnd = url.indexOf(QLatin1String("://"));
  if (schemeEnd <= 0) return false;
  const int start = schemeEnd + 3;
  int end = start;
  bool plain = true;
  for (; end < url.size(); ++end) {
    const QChar c = url.at(end);
    if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#')) break;
    // Browsers read a backslash as a slash; a parser that does not would
    // take what follows for the host.
    if (c == QLatin1Char('\\') || c.unicode() <= 0x20) return false;
    if (c.unicode() > 0x7e || c == QLatin1Char('[') || c == QLatin1Char('%')) plain = false;
  }
  for (int i = end; plain && i < url.size(); ++i) {
    const QChar c = url.at(i);
    if (c == QLatin1Char('\\') || c.unicode() <= 0x20 || c.unicode() > 0x7e) plain = false;
  }
  if (!plain) {
    if (url.contains(QLatin1Char('\\'))) return false;
    return match(QUrl(url, QUrl::TolerantMode));
  }
  QStringView authority = QStringView(url).mid(start, end - start);
  if (const int at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) authority = authority.mid(at + 1);
  if (const int colon = authority.indexOf(QLatin1Char(':')); colon >= 0) authority = authority.left(colon);
  return matchHost(QStringView(url).left(schemeEnd), authority.toString());
}

bool WebViewDomainWhiteListManager::match(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  return matchHost(url.scheme(), url.host(QUrl::FullyEncoded));
}

bool WebViewDomainWhiteListManager::matchHost(QStringView scheme, const QString& rawHost) {
  const QString host = normalHost(rawHost);
  if (host.isEmpty()) return false;
  if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
    // Local development pages only.
    return isLocalhost(host) && registered(host);
  }
  if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) return false;
  const bool address = isAddress(host);
  for (const Suffix& s : suffixes()) {
    if (host == s.host) return true;
    if (s.exactOnly || address) continue;
    if (host.size() > s.host.size() && host.endsWith(s.host) &&
        host.at(host.size() - s.host.size() - 1) == QLatin1Char('.')) {
      return true;
    }
  }
  return false;
}

QStringList WebViewDomainWhiteListManager::domains() {
  QStringList out;
  for (const Suffix& s : suffixes()) out << s.host;
  return out;
}

void WebViewDomainWhiteListManager::resetForTest() { suffixes().clear(); }

}  // namespace qorvi::webview
