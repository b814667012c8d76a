#include "window_channel/payload.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qorvi::wc {

namespace {

// CBOR's major types, as nlohmann's encoder writes them.
enum Major : unsigned char {
  kUnsigned = 0,
  kNegative = 1,
  kBytes = 2,
  kText = 3,
  kArray = 4,
  kMap = 5,
  kTag = 6,
  kSimple = 7,
};

// Members reserved up front at most: a peer's count is not to be trusted.
constexpr std::uint64_t kMaxReserve = 4096;
// Maps announcing more members than this check their keys for repeats with a
// set rather than by scanning the keys so far.
constexpr std::uint64_t kScannedKeys = 16;

double fromHalf(std::uint16_t half) {
  const int exponent = (half >> 10) & 0x1f;
  const int mantissa = half & 0x3ff;
  const double value = exponent == 0    ? std::ldexp(mantissa, -24)
                       : exponent != 31 ? std::ldexp(mantissa + 1024, exponent - 25)
                       : mantissa == 0  ? INFINITY
                                        : NAN;
  return (half & 0x8000) != 0 ? -value : value;
}

// NaN and infinities cross as null, as they do in JSON text.
Json real(double value) { return std::isfinite(value) ? Json(value) : Json(); }

// Reads the value iteratively, with an explicit stack no deeper than
// kMaxPayloadDepth: a hostile nesting is refused at the first container past
// the limit, and nothing of it is ever walked recursively. A payload of more
// than kMaxPayloadValues values is refused at the container that declares
// them (or, as a backstop, at the first value past the limit), before they
// are built. Only what nlohmann's encoder writes is accepted (definite
// lengths, text keys, no tags or byte strings); strings are copied whole
// rather than byte by byte, and map keys are checked for repeats in linear
// time.
class Decoder final {
public:
  Decoder(const unsigned char* begin, const unsigned char* end) : _p(begin), _end(end) {}

  std::optional<Json> run() {
    Json root;
    if (!readValue(root)) {
      return std::nullopt;
    }
    while (!_stack.empty()) {
      Level& top = _stack.back();
      if (top.left == 0) {
        _stack.pop_back();
        continue;
      }
      --top.left;
      Json* slot = top.isMap ? nextMember(top) : nextElement(top);
      if (slot == nullptr || !readValue(*slot)) {
        return std::nullopt;
      }
    }
    if (_p != _end) {
      return fail("bytes after the value");
    }
    return root;
  }

  [[nodiscard]] const QString& error() const { return _error; }

private:
  struct Level {
    Json* container;
    std::uint64_t left;
    bool isMap;
    // A long map's keys so far, as views of the input (which stays put).
    std::unordered_set<std::string_view> keys;
    bool keysInSet = false;
  };

  std::nullopt_t fail(const char* why) {
    if (_error.isEmpty()) {
      _error = QString::fromLatin1(why);
    }
    return std::nullopt;
  }

  bool has(std::uint64_t bytes) {
    if (static_cast<std::uint64_t>(_end - _p) < bytes) {
      fail("cut short");
      return false;
    }
    return true;
  }

  // The number an item's first byte announces (a length, or the value itself).
  bool argument(unsigned char info, std::uint64_t& out) {
    if (info < 24) {
      out = info;
      return true;
    }
    const int size = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
    if (size == 0) {
      fail("an indefinite or reserved length");
      return false;
    }
    if (!has(static_cast<std::uint64_t>(size))) {
      return false;
    }
    out = 0;
    for (int i = 0; i < size; ++i) {
      out = (out << 8) | *_p++;
    }
    return true;
  }

  bool text(std::uint64_t length, std::string_view& out) {
    if (!has(length)) {
      return false;
    }
    out = std::string_view(reinterpret_cast<const char*>(_p), static_cast<std::size_t>(length));
    _p += length;
    return true;
  }

  Json* nextElement(Level& top) {
    auto& elements = top.container->get_ref<Json::array_t&>();
    elements.emplace_back();
    return &elements.back();
  }

  Json* nextMember(Level& top) {
    if (!has(1) || (*_p >> 5) != kText) {
      fail("a map key that is not text");
      return nullptr;
    }
    std::uint64_t length = 0;
    std::string_view key;
    if (!argument(*_p++ & 0x1f, length) || !text(length, key)) {
      return nullptr;
    }
    // Appended to the pairs themselves: ordered_map's own insert scans every key.
    Json::object_t::Container& members = top.container->get_ref<Json::object_t&>();
    const bool repeated =
        top.keysInSet ? !top.keys.insert(key).second
                      : std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
    if (repeated) {
      fail("a map key given twice");
      return nullptr;
    }
    members.emplace_back(std::string(key), nullptr);
    return &members.back().second;
  }

  bool readValue(Json& slot) {
    if (!has(1)) {
      return false;
    }
    // Refused as soon as the count passes: what was built so far is small.
    if (++_values > kMaxPayloadValues) {
      fail("more values than the limit");
      return false;
    }
    const unsigned char initial = *_p++;
    const unsigned char info = initial & 0x1f;
    std::uint64_t n = 0;
    switch (initial >> 5) {
    case kUnsigned:
      if (!argument(info, n)) {
        return false;
      }
      slot = n;
      return true;
    case kNegative:
      if (!argument(info, n)) {
        return false;
      }
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        fail("an integer below the 64-bit range");
        return false;
      }
      slot = -1 - static_cast<std::int64_t>(n);
      return true;
    case kText: {
      std::string_view value;
      if (!argument(info, n) || !text(n, value)) {
        return false;
      }
      slot = std::string(value);
      return true;
    }
    case kArray:
    case kMap:
      return open(slot, initial >> 5 == kMap, info);
    case kSimple:
      return simple(slot, info);
    case kBytes:
    case kTag:
    default:
      fail("a byte string or a tag, which JSON has not");
      return false;
    }
  }

  bool open(Json& slot, bool isMap, unsigned char info) {
    std::uint64_t count = 0;
    if (!argument(info, count)) {
      return false;
    }
    if (_stack.size() >= static_cast<std::size_t>(kMaxPayloadDepth)) {
      fail("nested deeper than the limit");
      return false;
    }
    // Every member takes at least one byte (two for a pair).
    if (count > static_cast<std::uint64_t>(_end - _p) / (isMap ? 2 : 1)) {
      fail("more members than bytes");
      return false;
    }
    // Members that would pass the value cap are refused before any is built.
    if (count > (kMaxPayloadValues - _values) / (isMap ? 2 : 1)) {
      fail("more values than the limit");
      return false;
    }
    const auto reserve = static_cast<std::size_t>(std::min(count, kMaxReserve));
    if (isMap) {
      slot = Json::object();
      static_cast<Json::object_t::Container&>(slot.get_ref<Json::object_t&>()).reserve(reserve);
    } else {
      slot = Json::array();
      slot.get_ref<Json::array_t&>().reserve(reserve);
    }
    _stack.push_back(Level{&slot, count, isMap, {}, isMap && count > kScannedKeys});
    return true;
  }

  bool simple(Json& slot, unsigned char info) {
    switch (info) {
    case 20:
      slot = false;
      return true;
    case 21:
      slot = true;
      return true;
    case 22:
      slot = nullptr;
      return true;
    case 25:
    case 26:
    case 27: {
      const std::uint64_t size = info == 25 ? 2 : info == 26 ? 4 : 8;
      std::uint64_t bits = 0;
      if (!has(size)) {
        return false;
      }
      for (std::uint64_t i = 0; i < size; ++i) {
        bits = (bits << 8) | *_p++;
      }
      if (info == 25) {
        slot = real(fromHalf(static_cast<std::uint16_t>(bits)));
      } else if (info == 26) {
        float value = 0;
        const auto narrow = static_cast<std::uint32_t>(bits);
        std::memcpy(&value, &narrow, sizeof value);
        slot = real(value);
      } else {
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        slot = real(value);
      }
      return true;
    }
    default:
      fail("a simple value JSON has not");
      return false;
    }
  }

  const unsigned char* _p;
  const unsigned char* _end;
  // Open containers, innermost last. Each points into its parent's last
  // member, which does not move while it is open: only the innermost grows.
  std::vector<Level> _stack;
  std::uint64_t _values = 0;
  QString _error;
};

// nlohmann's encoder writing into a plain buffer (one byte at a time is
// an inline store there, where QByteArray::append goes out of line), handed
// to the bytes that travel once.
class BufferOutput final : public nlohmann::detail::output_adapter_protocol<char> {
public:
  explicit BufferOutput(std::string& bytes) : _bytes(bytes) {}
  void write_character(char c) override { _bytes.push_back(c); }
  void write_characters(const char* s, std::size_t length) override { _bytes.append(s, length); }

private:
  std::string& _bytes;
};

}  // namespace

// CBOR rather than JSON text, measured on a state share (about 200 KB of JSON
// text carried in the payload): text must escape and unescape every quote of
// it and took milliseconds each way where CBOR copies it (see
// bench/window_channel, BM_PayloadEncode / BM_PayloadDecode and the report).
Payload Payload::encode(const Json& value) {
  std::string bytes;
  nlohmann::detail::binary_writer<Json, char>(std::make_shared<BufferOutput>(bytes)).write_cbor(value);
  return Payload(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<Json> Payload::decode(QString* error) const {
  if (_bytes.isEmpty()) {
    return Json();
  }
  const auto* begin = reinterpret_cast<const unsigned char*>(_bytes.constData());
  Decoder decoder(begin, begin + _bytes.size());
  std::optional<Json> value = decoder.run();
  if (!value && error != nullptr) {
    *error = decoder.error();
  }
  return value;
}

}  // namespace qorvi::wc
