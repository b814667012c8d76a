#include "json/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qorvi::json {

std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

QByteArray toBytes(const Json& value) {
  const std::string text = dump(value);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(const Json& value) { return QString::fromStdString(dump(value)); }

namespace {

// One pass over the bytes, outside strings, counting open brackets: cheaper
// than the parse it guards. String bodies are skipped with memchr.
bool nestsDeeperThan(QByteArrayView text, int limit) {
  int depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // To the closing quote: one preceded by an even run of backslashes.
      for (;;) {
        const auto* q = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (q == nullptr) {
          return false;
        }
        const char* b = q;
        while (b > p && b[-1] == '\\') {
          --b;
        }
        p = q + 1;
        if ((q - b) % 2 == 0) {
          break;
        }
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The plain common case read without the general parser: strings without
// escapes (UTF-8 checked as the general parser checks it), integers of at
// most 18 digits, literals, arrays and objects within kMaxDepth. Anything
// else gives up, and the general parser reads the text from the start, so
// every value read here is the one it would give.
class PlainReader {
public:
  explicit PlainReader(QByteArrayView text) : _p(text.data()), _end(text.data() + text.size()) {}

  bool read(Json& out) {
    skipSpace();
    if (!value(out, 0)) {
      return false;
    }
    skipSpace();
    return _p == _end;
  }

private:
  void skipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) {
      ++_p;
    }
  }

  bool value(Json& out, int depth) {
    if (_p == _end) {
      return false;
    }
    switch (*_p) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) {
          return false;
        }
        out = Json(std::move(s));
        return true;
      }
      case 't':
        return literal("true", Json(true), out);
      case 'f':
        return literal("false", Json(false), out);
      case 'n':
        return literal("null", Json(nullptr), out);
      default:
        return number(out);
    }
  }

  bool literal(std::string_view word, Json value, Json& out) {
    if (static_cast<size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) {
      return false;
    }
    _p += word.size();
    out = std::move(value);
    return true;
  }

  bool object(Json& out, int depth) {
    if (depth > kMaxDepth) {
      return false;
    }
    ++_p;
    out = Json::object();
    skipSpace();
    if (_p < _end && *_p == '}') {
      ++_p;
      return true;
    }
    // Gathered with movable keys first: the object's own items have const
    // keys, so growing it in place would copy every item each time.
    std::vector<std::pair<std::string, Json>> members;
    for (;;) {
      skipSpace();
      std::string key;
      if (_p == _end || *_p != '"' || !string(key)) {
        return false;
      }
      skipSpace();
      if (_p == _end || *_p != ':') {
        return false;
      }
      ++_p;
      skipSpace();
      // As the general parser stores it: a repeated key keeps its place and
      // takes the later value.
      Json* slot = nullptr;
      for (auto& member : members) {
        if (member.first == key) {
          slot = &member.second;
          break;
        }
      }
      if (slot == nullptr) {
        slot = &members.emplace_back(std::move(key), Json()).second;
      }
      if (!value(*slot, depth)) {
        return false;
      }
      skipSpace();
      if (_p == _end) {
        return false;
      }
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == '}') {
        ++_p;
        auto& items = out.get_ref<Json::object_t&>();
        items.reserve(members.size());
        for (auto& member : members) {
          items.emplace_back(std::move(member.first), std::move(member.second));
        }
        return true;
      }
      return false;
    }
  }

  bool array(Json& out, int depth) {
    if (depth > kMaxDepth) {
      return false;
    }
    ++_p;
    out = Json::array();
    skipSpace();
    if (_p < _end && *_p == ']') {
      ++_p;
      return true;
    }
    for (;;) {
      skipSpace();
      Json element;
      if (!value(element, depth)) {
        return false;
      }
      out.push_back(std::move(element));
      skipSpace();
      if (_p == _end) {
        return false;
      }
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == ']') {
        ++_p;
        return true;
      }
      return false;
    }
  }

  static bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

  // The well-formed UTF-8 sequences of RFC 3629 (no overlong forms, no
  // surrogates, nothing above U+10FFFF); no control characters, no escapes.
  bool string(std::string& out) {
    const char* const start = ++_p;
    while (_p < _end) {
      const auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        out.assign(start, _p);
        ++_p;
        return true;
      }
      if (c < 0x20 || c == '\\') {
        return false;
      }
      if (c < 0x80) {
        ++_p;
        continue;
      }
      const auto left = _end - _p;
      const auto at = [&](int i) { return static_cast<unsigned char>(_p[i]); };
      int length = 0;
      if (c >= 0xC2 && c <= 0xDF) {
        length = left >= 2 && continuation(at(1)) ? 2 : 0;
      } else if (c == 0xE0) {
        length = left >= 3 && at(1) >= 0xA0 && at(1) <= 0xBF && continuation(at(2)) ? 3 : 0;
      } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
        length = left >= 3 && continuation(at(1)) && continuation(at(2)) ? 3 : 0;
      } else if (c == 0xED) {
        length = left >= 3 && at(1) >= 0x80 && at(1) <= 0x9F && continuation(at(2)) ? 3 : 0;
      } else if (c == 0xF0) {
        length = left >= 4 && at(1) >= 0x90 && at(1) <= 0xBF && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
      } else if (c >= 0xF1 && c <= 0xF3) {
        length = left >= 4 && continuation(at(1)) && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
      } else if (c == 0xF4) {
        length = left >= 4 && at(1) >= 0x80 && at(1) <= 0x8F && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
      }
      if (length == 0) {
        return false;
      }
      _p += length;
    }
    return false;
  }

  // Integers of at most 18 digits (a positive one unsigned, a negative one
  // signed, as the general parser stores them) and reals, read correctly
  // rounded as its strtod reads them. "-0", leading zeros, longer integers and
  // reals out of range give up.
  bool number(Json& out) {
    const bool negative = *_p == '-';
    const char* p = negative ? _p + 1 : _p;
    const char* const digits = p;
    while (p < _end && *p >= '0' && *p <= '9') {
      ++p;
    }
    const auto count = p - digits;
    if (count == 0 || (digits[0] == '0' && count > 1)) {
      return false;
    }
    if (p < _end && (*p == '.' || *p == 'e' || *p == 'E')) {
      return real(p, out);
    }
    if (count > 18 || (negative && digits[0] == '0')) {
      return false;
    }
    std::uint64_t v = 0;
    for (const char* d = digits; d < p; ++d) {
      v = v * 10 + static_cast<std::uint64_t>(*d - '0');
    }
    if (negative) {
      out = Json(-static_cast<std::int64_t>(v));
    } else {
      out = Json(v);
    }
    _p = p;
    return true;
  }

  // From the end of the integer part: a fraction of at least one digit and
  // an exponent of at least one digit, each optional.
  bool real(const char* p, Json& out) {
    const auto digitsFrom = [&](const char* q) {
      const char* const from = q;
      while (q < _end && *q >= '0' && *q <= '9') {
        ++q;
      }
      return q == from ? nullptr : q;
    };
    if (*p == '.') {
      p = digitsFrom(p + 1);
      if (p == nullptr) {
        return false;
      }
    }
    if (p < _end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < _end && (*p == '+' || *p == '-')) {
        ++p;
      }
      p = digitsFrom(p);
      if (p == nullptr) {
        return false;
      }
    }
    double v = 0;
    const auto [end, error] = std::from_chars(_p, p, v);
    if (error != std::errc() || end != p || !std::isfinite(v)) {
      return false;
    }
    out = Json(v);
    _p = p;
    return true;
  }

  const char* _p;
  const char* const _end;
};

}  // namespace

std::optional<Json> parse(QByteArrayView text) {
  if (Json plain; PlainReader(text).read(plain)) {
    return plain;
  }
  if (nestsDeeperThan(text, kMaxDepth)) {
    return std::nullopt;
  }
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    return std::nullopt;
  }
  return j;
}

std::optional<Json> parse(const std::string& text) { return parse(QByteArrayView(text.data(), qsizetype(text.size()))); }

}  // namespace qorvi::json
