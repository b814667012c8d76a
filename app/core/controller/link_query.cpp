#include "app/core/controller/link_query.h"

#include <QStringDecoder>

namespace qorvi::controller {

namespace {

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') {
    return u - '0';
  }
  if (u >= 'a' && u <= 'f') {
    return u - 'a' + 10;
  }
  if (u >= 'A' && u <= 'F') {
    return u - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::optional<QString> percentDecode(QStringView text, bool plusIsSpace) {
  if (!text.contains(QLatin1Char('%')) && !(plusIsSpace && text.contains(QLatin1Char('+')))) {
    return text.toString();
  }
  QByteArray bytes;
  bytes.reserve(text.size());
  qsizetype runStart = 0;
  auto flushRun = [&](qsizetype end) {
    if (end > runStart) {
      bytes.append(text.mid(runStart, end - runStart).toUtf8());
    }
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('%')) {
      flushRun(i);
      if (i + 2 >= text.size()) {
        return std::nullopt;
      }
      const int high = hexValue(text.at(i + 1));
      const int low = hexValue(text.at(i + 2));
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      bytes.append(char(high * 16 + low));
      i += 2;
      runStart = i + 1;
    } else if (plusIsSpace && c == QLatin1Char('+')) {
      flushRun(i);
      bytes.append(' ');
      runStart = i + 1;
    }
  }
  flushRun(text.size());
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return decoded;
}

Expected<QVariantMap, QString> linkArguments(const QUrl& link) {
  QVariantMap arguments;
  const QString query = link.query(QUrl::FullyEncoded);
  for (QStringView part : QStringView(query).split(QLatin1Char('&'))) {
    if (part.isEmpty()) {
      continue;
    }
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    const QStringView rawKey = eq < 0 ? part : part.left(eq);
    const QStringView rawValue = eq < 0 ? QStringView() : part.mid(eq + 1);
    const std::optional<QString> key = percentDecode(rawKey, true);
    if (!key) {
      return QStringLiteral("非法请求，参数 %1 解码失败").arg(rawKey.toString());
    }
    const std::optional<QString> once = percentDecode(rawValue, true);
    const std::optional<QString> twice = once ? percentDecode(*once, false) : std::nullopt;
    if (!twice) {
      return QStringLiteral("非法请求，参数 %1 解码失败").arg(*key);
    }
    arguments.insert(*key, *twice);
  }
  return arguments;
}

}  // namespace qorvi::controller
