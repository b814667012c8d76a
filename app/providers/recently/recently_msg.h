// What a recently-viewed list listener hears: a symbol put at the front, an
// entry moved to the front from its old index, or new lists (reload all).
#pragma once

#include <QString>
#include <variant>

namespace qorvi::providers {

struct RecentlyMsgAddSymbol {
  QString symbol;
  bool isFund = false;
  friend bool operator==(const RecentlyMsgAddSymbol&, const RecentlyMsgAddSymbol&) = default;
};

struct RecentlyMsgMoveSymbol {
  int oldIndex = 0;
  bool isFund = false;
  friend bool operator==(const RecentlyMsgMoveSymbol&, const RecentlyMsgMoveSymbol&) = default;
};

struct RecentlyMsgInitData {
  friend bool operator==(const RecentlyMsgInitData&, const RecentlyMsgInitData&) = default;
};

using RecentlyMsg = std::variant<RecentlyMsgAddSymbol, RecentlyMsgMoveSymbol, RecentlyMsgInitData>;

}  // namespace qorvi::providers
