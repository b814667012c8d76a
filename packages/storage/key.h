// A box key: an integer or a text. Keys order as the store lists them: every
// integer before every text, integers ascending, texts by their UTF-8 bytes.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <compare>
#include <variant>

namespace qorvi::storage {

class Key final {
public:
  Key(int value) : _v(qint64(value)) {}  // NOLINT: keys are written as literals everywhere
  Key(qint64 value) : _v(value) {}       // NOLINT
  Key(const QString& value) : _v(value) {}  // NOLINT
  Key(const char* value) : _v(QString::fromUtf8(value)) {}  // NOLINT
  Key(QLatin1StringView value) : _v(QString(value)) {}  // NOLINT

  [[nodiscard]] bool isInt() const noexcept { return _v.index() == 0; }
  [[nodiscard]] bool isString() const noexcept { return _v.index() == 1; }
  // 0 for a text key.
  [[nodiscard]] qint64 toInt() const noexcept { return isInt() ? std::get<0>(_v) : 0; }
  // The text itself, or the decimal form of an integer key.
  [[nodiscard]] QString toString() const { return isInt() ? QString::number(std::get<0>(_v)) : std::get<1>(_v); }

  friend bool operator==(const Key& a, const Key& b) { return a._v == b._v; }
  friend std::strong_ordering operator<=>(const Key& a, const Key& b);

private:
  std::variant<qint64, QString> _v;
};

inline size_t qHash(const Key& key, size_t seed = 0) {
  return key.isInt() ? qHash(key.toInt(), seed) : qHash(key.toString(), seed ^ 0x9e3779b9u);
}

}  // namespace qorvi::storage
