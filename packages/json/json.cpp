#include "json/json.h"
#include "json/sax_parse.h"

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

  // Forgets the keys; the storage stays for the next object.
  void clear() {
    _keys.clear();
    _index.clear();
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
  static constexpr std::size_t kScanned = 32;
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

bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// From just past a string's opening quote: its closing quote, when the body
// holds only well-formed UTF-8 sequences of RFC 3629 (no overlong forms, no
// surrogates, nothing above U+10FFFF), no control characters and no escapes;
// nullptr otherwise (the general parser decides).
const char* plainStringEnd(const char* p, const char* const end) {
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') {
      return p;
    }
    if (c < 0x20 || c == '\\') {
      return nullptr;
    }
    if (c < 0x80) {
      ++p;
      continue;
    }
    const auto left = end - p;
    const auto at = [&](int i) { return static_cast<unsigned char>(p[i]); };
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
      return nullptr;
    }
    p += length;
  }
  return nullptr;
}

// A number as the general parser stores it.
struct PlainNumber {
  enum Kind { kUnsigned, kSigned, kReal } kind = kUnsigned;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0;
};

// Integers of at most 18 digits (a positive one unsigned, a negative one
// signed, as the general parser stores them) and reals, read correctly
// rounded as its strtod reads them. "-0", leading zeros, longer integers and
// reals out of range give nullptr; else the end of the number.
const char* plainNumber(const char* const start, const char* const end, PlainNumber& out) {
  const bool negative = *start == '-';
  const char* p = negative ? start + 1 : start;
  const char* const digits = p;
  while (p < end && *p >= '0' && *p <= '9') {
    ++p;
  }
  const auto count = p - digits;
  if (count == 0 || (digits[0] == '0' && count > 1)) {
    return nullptr;
  }
  if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) {
    // A fraction of at least one digit and an exponent of at least one
    // digit, each optional.
    const auto digitsFrom = [&](const char* q) {
      const char* const from = q;
      while (q < end && *q >= '0' && *q <= '9') {
        ++q;
      }
      return q == from ? nullptr : q;
    };
    if (*p == '.') {
      p = digitsFrom(p + 1);
      if (p == nullptr) {
        return nullptr;
      }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < end && (*p == '+' || *p == '-')) {
        ++p;
      }
      p = digitsFrom(p);
      if (p == nullptr) {
        return nullptr;
      }
    }
    double v = 0;
    const auto [stop, error] = std::from_chars(start, p, v);
    if (error != std::errc() || stop != p || !std::isfinite(v)) {
      return nullptr;
    }
    out.kind = PlainNumber::kReal;
    out.d = v;
    return p;
  }
  if (count > 18 || (negative && digits[0] == '0')) {
    return nullptr;
  }
  std::uint64_t v = 0;
  for (const char* d = digits; d < p; ++d) {
    v = v * 10 + static_cast<std::uint64_t>(*d - '0');
  }
  if (negative) {
    out.kind = PlainNumber::kSigned;
    out.i = -static_cast<std::int64_t>(v);
  } else {
    out.kind = PlainNumber::kUnsigned;
    out.u = v;
  }
  return p;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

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
    while (_p < _end && isSpace(*_p)) {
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
    // keys, so growing it in place would copy every item each time. The
    // buffer of each depth is kept for the next object at that depth (an
    // answer of 5,000 rows is 5,000 objects at one depth); a value nested
    // inside works at the next depth, so slots here stay put while it is read.
    Scratch& scratch = scratchAt(depth);
    std::vector<std::pair<std::string, Json>>& members = scratch.members;
    KeyIndex& keys = scratch.keys;
    members.clear();
    keys.clear();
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
        members.clear();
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

  bool string(std::string& out) {
    const char* const start = ++_p;
    const char* const stop = plainStringEnd(start, _end);
    if (stop == nullptr) {
      return false;
    }
    out.assign(start, stop);
    _p = stop + 1;
    return true;
  }

  bool number(Json& out) {
    PlainNumber n;
    const char* const stop = plainNumber(_p, _end, n);
    if (stop == nullptr) {
      return false;
    }
    out = n.kind == PlainNumber::kReal ? Json(n.d) : n.kind == PlainNumber::kSigned ? Json(n.i) : Json(n.u);
    _p = stop;
    return true;
  }

  // One object's members and keys as they are read, per depth.
  struct Scratch {
    std::vector<std::pair<std::string, Json>> members;
    KeyIndex keys;
  };

  Scratch& scratchAt(int depth) {
    // A deque: adding a depth never moves the buffers of the depths above it.
    while (static_cast<int>(_scratch.size()) < depth) {
      _scratch.emplace_back();
    }
    return _scratch[static_cast<std::size_t>(depth - 1)];
  }

  const char* _p;
  const char* const _end;
  std::deque<Scratch> _scratch;
};

// The plain common case PlainReader reads, given as the general parser's
// events to a handler that wants no value built. It gives up on anything
// else, possibly after some events, and the caller starts over.
class PlainEvents {
public:
  enum Outcome { kRead, kGaveUp, kStopped };

  PlainEvents(QByteArrayView text, nlohmann::json_sax<Json>& sax)
      : _p(text.data()), _end(text.data() + text.size()), _sax(sax), _views(dynamic_cast<ViewSax*>(&sax)) {}

  Outcome read() {
    skip();
    if (!value(0)) {
      return _outcome;
    }
    skip();
    return _p == _end ? kRead : kGaveUp;
  }

private:
  void skip() {
    while (_p < _end && isSpace(*_p)) {
      ++_p;
    }
  }

  bool gaveUp() {
    _outcome = kGaveUp;
    return false;
  }

  bool told(bool handlerGoesOn) {
    if (!handlerGoesOn) {
      _outcome = kStopped;
    }
    return handlerGoesOn;
  }

  // A string's bytes in the text, past its closing quote.
  bool string(std::string_view& out) {
    const char* const start = ++_p;
    const char* const stop = plainStringEnd(start, _end);
    if (stop == nullptr) {
      return gaveUp();
    }
    out = std::string_view(start, static_cast<std::size_t>(stop - start));
    _p = stop + 1;
    return true;
  }

  bool text(std::string_view v, bool isKey) {
    if (_views != nullptr) {
      return told(isKey ? _views->keyView(v) : _views->stringView(v));
    }
    _text.assign(v);
    return told(isKey ? _sax.key(_text) : _sax.string(_text));
  }

  bool literal(std::string_view word) {
    if (static_cast<size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) {
      return gaveUp();
    }
    _p += word.size();
    return true;
  }

  bool value(int depth) {
    if (_p == _end) {
      return gaveUp();
    }
    switch (*_p) {
      case '{':
        return container(depth + 1, true);
      case '[':
        return container(depth + 1, false);
      case '"': {
        std::string_view v;
        return string(v) && text(v, false);
      }
      case 't':
        return literal("true") && told(_sax.boolean(true));
      case 'f':
        return literal("false") && told(_sax.boolean(false));
      case 'n':
        return literal("null") && told(_sax.null());
      default: {
        PlainNumber n;
        const char* const start = _p;
        const char* const stop = plainNumber(start, _end, n);
        if (stop == nullptr) {
          return gaveUp();
        }
        _p = stop;
        if (n.kind == PlainNumber::kReal) {
          _text.assign(start, stop);
          return told(_sax.number_float(n.d, _text));
        }
        return told(n.kind == PlainNumber::kSigned ? _sax.number_integer(n.i) : _sax.number_unsigned(n.u));
      }
    }
  }

  bool container(int depth, bool isObject) {
    if (depth > kMaxDepth) {
      return gaveUp();
    }
    ++_p;
    const std::size_t unknown = static_cast<std::size_t>(-1);
    if (!told(isObject ? _sax.start_object(unknown) : _sax.start_array(unknown))) {
      return false;
    }
    const char close = isObject ? '}' : ']';
    skip();
    if (_p < _end && *_p == close) {
      ++_p;
      return told(isObject ? _sax.end_object() : _sax.end_array());
    }
    for (;;) {
      skip();
      if (isObject) {
        std::string_view key;
        if (_p == _end || *_p != '"' || !string(key) || !text(key, true)) {
          return _outcome == kStopped ? false : gaveUp();
        }
        skip();
        if (_p == _end || *_p != ':') {
          return gaveUp();
        }
        ++_p;
        skip();
      }
      if (!value(depth)) {
        return false;
      }
      skip();
      if (_p == _end) {
        return gaveUp();
      }
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == close) {
        ++_p;
        return told(isObject ? _sax.end_object() : _sax.end_array());
      }
      return gaveUp();
    }
  }

  const char* _p;
  const char* const _end;
  nlohmann::json_sax<Json>& _sax;
  // The same handler when it takes views of the text: no copy per string.
  ViewSax* const _views;
  // One text buffer for every string handed over otherwise: the handler
  // takes it by reference and may move it away.
  std::string _text;
  Outcome _outcome = kGaveUp;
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

bool saxParse(QByteArrayView text, nlohmann::json_sax<Json>& sax, const std::function<void()>& restart) {
  switch (PlainEvents(text, sax).read()) {
    case PlainEvents::kRead:
      return true;
    case PlainEvents::kStopped:
      return false;
    case PlainEvents::kGaveUp:
      break;
  }
  restart();
  return Json::sax_parse(text.begin(), text.end(), &sax);
}

}  // namespace qorvi::json
