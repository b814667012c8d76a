// The broker's money pages, each a fixed 375 × 700 web window of its own kind:
// deposit and withdrawal, direct-debit (eDDA) authorisation and the cash
// in/out records. The callers build the address, one-time token included
// (EntryCollect::requestEddaToken); these only open it.
#pragma once

#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>

namespace qorvi::module::function {

inline constexpr QSizeF kCashWindowSize{375, 700};

class CashInOutWindow final {
public:
  CashInOutWindow() = delete;
  inline static const QString kTag = QStringLiteral("cashInOut");
  static QCoro::Task<void> show(QString url);
};

class EddaWindow final {
public:
  EddaWindow() = delete;
  inline static const QString kTag = QStringLiteral("edda");
  static QCoro::Task<void> show(QString url);
};

class CashInOutLogWindow final {
public:
  CashInOutLogWindow() = delete;
  inline static const QString kTag = QStringLiteral("cashInOutLog");
  static QCoro::Task<void> show(QString url);
};

// Whether a web window of the tag is open in this engine; a found one is
// raised when `raise` is set.
[[nodiscard]] QCoro::Task<bool> webWindowOpen(QString tag, bool raise);

}  // namespace qorvi::module::function
