#include "json/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>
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

// The keys of one object as they are read. A few are scanned; past that they
// go into a hash table, so an object of n keys costs O(n) to read rather
// than O(n²) (a reply of 100,000 keys took seconds).
class KeyIndex {
public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // The index of `key` among the keys added so far, or npos.
  [[nodiscard]] std::size_t find(std::string_view key) const {
    if (_index.empty()) {
      for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (_keys[i] == key) {
          return i;
        }
      }
      return npos;
    }
    const auto it = _index.find(key);
    return it == _index.end() ? npos : it->second;
  }

  // The next key; its index is the count of keys before it. It must stay
  // put while the index lives.
  void add(std::string_view key) {
    if (!_index.empty()) {
      _index.emplace(key, _index.size());
      return;
    }
    _keys.push_back(key);
    if (_keys.size() == kScanned) {
      _index.reserve(kScanned * 4);
      for (std::size_t i = 0; i < _keys.size(); ++i) {
        _index.emplace(_keys[i], i);
      }
    }
  }

private:
  static constexpr std::size_t kScanned = 16;
  std::vector<std::string_view> _keys;
  std::unordered_map<std::string_view, std::size_t> _index;
};

template <class Members>
void moveMembers(Members& members, Json& out) {
  auto& items = out.get_ref<Json::object_t&>();
  items.reserve(members.size());
  for (auto& member : members) {
    items.emplace_back(std::move(member.first), std::move(member.second));
  }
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
    // keys, so growing it in place would copy every item each time. A deque
    // never moves what it holds as it grows (a vector's regrowth of a large
    // object cost more than reading it).
    std::deque<std::pair<std::string, Json>> members;
    KeyIndex keys;
    for (;;) {
      skipSpace();
      std::string key;
      // Keys read here have no escapes: their bytes in the text are the key.
      const char* const keyStart = _p + 1;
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
      const std::string_view keyText(keyStart, key.size());
      Json* slot = nullptr;
      if (const std::size_t at = keys.find(keyText); at != KeyIndex::npos) {
        slot = &members[at].second;
      } else {
        keys.add(keyText);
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
        moveMembers(members, out);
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

// The general parser's events built into a value, with each object's keys
// found through a KeyIndex (the library's own builder looks every key up in
// the ordered map by scanning it). Same result: a repeated key keeps its
// place and takes the later value.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
  Json root;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open(true); }
  bool key(string_t& v) override {
    Level& top = _stack.back();
    if (const std::size_t at = top.keys.find(v); at != KeyIndex::npos) {
      top.slot = &top.members[at].second;
      return true;
    }
    // Members live in a deque: a key stays where it is as more come.
    auto& member = top.members.emplace_back(std::move(v), Json());
    top.keys.add(member.first);
    top.slot = &member.second;
    return true;
  }
  bool end_object() override {
    Level top = std::move(_stack.back());
    _stack.pop_back();
    Json out = Json::object();
    moveMembers(top.members, out);
    return put(std::move(out));
  }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override {
    Json out(std::move(_stack.back().array));
    _stack.pop_back();
    return put(std::move(out));
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
  struct Level {
    bool isObject = false;
    std::deque<std::pair<std::string, Json>> members;
    KeyIndex keys;
    Json* slot = nullptr;
    Json::array_t array;
  };

  bool open(bool isObject) {
    if (static_cast<int>(_stack.size()) >= kMaxDepth) {
      return false;
    }
    _stack.emplace_back();
    _stack.back().isObject = isObject;
    return true;
  }

  bool put(Json value) {
    if (_stack.empty()) {
      root = std::move(value);
    } else if (Level& top = _stack.back(); top.isObject) {
      *top.slot = std::move(value);
    } else {
      top.array.push_back(std::move(value));
    }
    return true;
  }

  // A deque: opening a level never moves the others, whose slots and key
  // views point into their own members.
  std::deque<Level> _stack;
};

}  // namespace

std::optional<Json> parse(QByteArrayView text) {
  if (Json plain; PlainReader(text).read(plain)) {
    return plain;
  }
  if (nestsDeeperThan(text, kMaxDepth)) {
    return std::nullopt;
  }
  TreeBuilder builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    return std::nullopt;
  }
  return std::move(builder.root);
}

std::optional<Json> parse(const std::string& text) { return parse(QByteArrayView(text.data(), qsizetype(text.size()))); }

}  // namespace qorvi::json
