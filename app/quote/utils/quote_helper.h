// Splitting symbol lists by market and into chunks: the subscriptions split
// per socket, the HTTP fetchers per market and request size.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qorvi::quote {

using SymbolGroup = std::pair<QStringList, MarketType>;

class QuoteHelper final {
public:
  QuoteHelper() = delete;

  // Always three groups, in this order: (Hong Kong, hk), (mainland, sh), (US,
  // us); sh and sz symbols share the mainland group. A symbol of any other
  // market is dropped with a warning.
  [[nodiscard]] static std::vector<SymbolGroup> splitSymbols(const QStringList& symbols);
  // The three groups, each cut by splitListByLimit; an empty group gives one empty chunk.
  [[nodiscard]] static std::vector<SymbolGroup> splitSymbolsWithLimit(const QStringList& symbols, int limit = 100);

  // Nearly equal chunks of at most `limit` elements, order kept; one chunk
  // (the whole list, even empty) when the limit is not positive or not reached.
  template <class T>
  [[nodiscard]] static QList<QList<T>> splitListByLimit(const QList<T>& list, int limit) {
    const auto length = list.size();
    if (limit <= 0 || length < limit) return {list};
    const auto n = (length + limit - 1) / limit;
    const auto base = length / n;
    const auto extra = length % n;
    QList<QList<T>> out;
    out.reserve(n);
    qsizetype at = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const qsizetype size = base + (i < extra ? 1 : 0);
      out.append(list.mid(at, size));
      at += size;
    }
    return out;
  }
};

// The subscribe commands a quote view of such a security uses.
[[nodiscard]] std::vector<MessageReqCmd> quoteSubscribeCommands(AssetTargetType type);

}  // namespace qorvi::quote
