// The chart's own small text sets, chosen from the locale and independent of
// the message catalogues: traditional-script words for HKLang, simplified ones
// for CNLang and ENLang (a few cross-line labels also have English words).
#pragma once

#include <QString>
#include <QStringView>

namespace qorvi::kline {

class KLineMultiLang {
public:
  enum class Kind { CN, HK, EN };

  [[nodiscard]] static KLineMultiLang CNLang() { return KLineMultiLang(Kind::CN); }
  [[nodiscard]] static KLineMultiLang HKLang() { return KLineMultiLang(Kind::HK); }
  [[nodiscard]] static KLineMultiLang ENLang() { return KLineMultiLang(Kind::EN); }

  // zh_CN gives CNLang, en_US ENLang, every other locale (a language without
  // a country included) HKLang.
  [[nodiscard]] static KLineMultiLang get(QStringView languageCode, QStringView countryCode);
  // From a locale name such as "zh_CN", "zh-HK" or "en".
  [[nodiscard]] static KLineMultiLang get(QStringView localeName);

  [[nodiscard]] Kind kind() const { return _kind; }
  [[nodiscard]] bool isTraditional() const { return _kind == Kind::HK; }
  // The word for the closing price.
  [[nodiscard]] QString close() const;
  // The traditional form for HKLang, the simplified one otherwise.
  [[nodiscard]] QString text(const QString& simplified, const QString& traditional) const {
    return isTraditional() ? traditional : simplified;
  }
  // As above, with an English form for ENLang.
  [[nodiscard]] QString text(const QString& simplified, const QString& traditional, const QString& english) const {
    return _kind == Kind::EN ? english : text(simplified, traditional);
  }

  friend bool operator==(KLineMultiLang, KLineMultiLang) = default;

private:
  explicit KLineMultiLang(Kind kind) : _kind(kind) {}

  Kind _kind;
};

}  // namespace qorvi::kline
