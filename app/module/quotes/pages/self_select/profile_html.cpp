#include "app/module/quotes/pages/self_select/profile_html.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace qorvi::module::quotes {

namespace {

const QSet<QString>& keptTags() {
  static const QSet<QString> tags{QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("b"),  QStringLiteral("strong"),
                                  QStringLiteral("i"),  QStringLiteral("em"), QStringLiteral("ul"), QStringLiteral("ol"),
                                  QStringLiteral("li"), QStringLiteral("div")};
  return tags;
}

QString linkOf(const QString& attributes) {
  static const QRegularExpression href(QStringLiteral(R"re(\bhref\s*=\s*("([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = href.match(attributes);
  if (!m.hasMatch()) return {};
  QString value = m.captured(2);
  if (value.isEmpty()) value = m.captured(3);
  if (value.isEmpty()) value = m.captured(4);
  const QUrl url(value.trimmed());
  const QString scheme = url.scheme().toLower();
  if (scheme != u"http" && scheme != u"https" && scheme != u"mailto") return {};
  return url.toString(QUrl::FullyEncoded).toHtmlEscaped();
}

}  // namespace

QString whitelistedProfileHtml(const QString& html) {
  QString out = html;
  static const QRegularExpression comments(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
  out.remove(comments);
  // Elements whose content is code, another document or a control go whole.
  static const QRegularExpression blocks(
      QStringLiteral(R"(<\s*(script|style|iframe|object|embed|frame|frameset|svg|math|noscript|template|textarea|select|title|head)\b[^>]*>.*?<\s*/\s*\1\s*>)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  out.remove(blocks);
  static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z][A-Za-z0-9]*)([^>]*)>)"));
  QString kept;
  qsizetype at = 0;
  auto tags = tag.globalMatch(out);
  while (tags.hasNext()) {
    const auto m = tags.next();
    kept += out.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const bool closing = !m.captured(1).isEmpty();
    const QString name = m.captured(2).toLower();
    if (keptTags().contains(name)) {
      kept += closing ? QStringLiteral("</%1>").arg(name) : QStringLiteral("<%1>").arg(name);
    } else if (name == u"a") {
      if (closing) {
        kept += QStringLiteral("</a>");
      } else {
        const QString link = linkOf(m.captured(3));
        kept += link.isEmpty() ? QStringLiteral("<a>") : QStringLiteral("<a href=\"%1\">").arg(link);
      }
    }
  }
  kept += out.mid(at);
  // A "<" that opens no tag is text, not the start of one.
  static const QRegularExpression strayOpen(QStringLiteral(R"(<(?!/?(p|br|b|strong|i|em|ul|ol|li|div|a)\b))"));
  kept.replace(strayOpen, QStringLiteral("&lt;"));
  return kept;
}

}  // namespace qorvi::module::quotes
