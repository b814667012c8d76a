// The per-currency money blocks of an account: one block per currency that
// holds money (its cash, frozen cash and accrued interest), the blocks of
// the three home currencies first. The assets page, the asset detail page
// and the asset card draw them.
#pragma once

#include "app/providers/trade_models/trade_info.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::trade {

enum class CurrencyDisplayStatus {
  none,     // the value
  loading,  // a spinner in place of the value
  showBtn,  // the value and the "Repay Now" link
};

struct CurrencyItem {
  QString label;
  CurrencyDisplayStatus status = CurrencyDisplayStatus::none;
  // Formatted, "--" for none; empty while loading.
  QString value;

  bool operator==(const CurrencyItem&) const = default;
};

struct CurrencyBlock {
  // The localised name, a blank and the code: "港币 HKD".
  QString title;
  QString code;
  // Empty for a currency without a picture.
  QString iconPath;
  std::vector<CurrencyItem> items;

  bool operator==(const CurrencyBlock&) const = default;
};

// What the money blocks know of a currency code (exact: the pound is "GNP",
// the yen "YEN").
struct CurrencyInfo {
  QString name;
  bool preferred = false;
  QString iconPath;
};
[[nodiscard]] CurrencyInfo currencyInfo(const QString& code, const QWidget* context = nullptr);

// The home currencies the blocks are sorted by.
[[nodiscard]] const QStringList& preferredCurrencies();

// One block per sub-asset that holds a ledger balance or available cash, in
// the order received.
[[nodiscard]] std::vector<CurrencyBlock> buildCurrencyBlocks(const providers::TradeInfo& info,
                                                             const QWidget* context = nullptr);

// The blocks whose title holds one of `prefer` first, then the others; each
// group keeps the order received.
[[nodiscard]] std::vector<CurrencyBlock> _orderPrefer(std::vector<CurrencyBlock> blocks,
                                                      const QStringList& prefer = preferredCurrencies());

}  // namespace qorvi::module::trade
