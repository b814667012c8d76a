// A plain value under a distinct type: two lists of symbols (or two ids) that
// mean different things get different tags, so a lookup by type never takes
// one for the other. Equality compares the values only, whatever the tags.
//
//   struct AssetListTag {};
//   using AssetList = NewType<AssetListTag, QStringList>;
#pragma once

#include <concepts>

namespace qorvi::core {

template <class Tag, class T>
struct NewType {
  using TagType = Tag;
  using ValueType = T;

  T value;
};

template <class TagA, class A, class TagB, class B>
  requires requires(const A& a, const B& b) {
    { a == b } -> std::convertible_to<bool>;
  }
[[nodiscard]] bool operator==(const NewType<TagA, A>& a, const NewType<TagB, B>& b) {
  return a.value == b.value;
}

}  // namespace qorvi::core
