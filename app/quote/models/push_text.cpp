#include "app/quote/models/push_text.h"

#include <array>
#include <cstdint>

namespace qorvi::quote {

QString pushText(const std::string& utf8) {
  constexpr std::size_t kSlots = 512;
  constexpr std::size_t kLongest = 32;
  if (utf8.empty() || utf8.size() > kLongest) return QString::fromStdString(utf8);
  struct Slot {
    std::string bytes;
    QString text;
  };
  thread_local std::array<Slot, kSlots> table;
  std::uint32_t h = 2166136261u;
  for (const char c : utf8) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  Slot& slot = table[(h ^ (h >> 15)) & (kSlots - 1)];
  if (slot.bytes != utf8) {
    slot.bytes = utf8;
    slot.text = QString::fromStdString(utf8);
  }
  return slot.text;
}

}  // namespace qorvi::quote
