// The broker's service pages of the function centre, each in a fixed 375 ×
// 700 web window: the personal profile (opened with a one-time token), the
// reference exchange rates, currency exchange and the stock screener.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::module::function {

class PersonProfileWindow final {
public:
  PersonProfileWindow() = delete;
  inline static const QString kTag = QStringLiteral("person_profile");
  // Asks for a one-time token first and opens only when one arrives; the
  // page may rename the window.
  static QCoro::Task<void> show(QWidget* context);
  [[nodiscard]] static QString url(const QString& token);
};

class ExchangeWindow final {
public:
  ExchangeWindow() = delete;
  inline static const QString kTag = QStringLiteral("exchange");
  static QCoro::Task<void> show();
  [[nodiscard]] static QString url();
};

class CurrencyExchangeWindow final {
public:
  CurrencyExchangeWindow() = delete;
  inline static const QString kTag = QStringLiteral("CurrencyExchange");
  // `accountNo` is the current account's, "" without one.
  static QCoro::Task<void> show(QString accountNo, QWidget* context);
  [[nodiscard]] static QString url(const QString& accountNo);
};

class StockSelectionWindow final {
public:
  StockSelectionWindow() = delete;
  inline static const QString kTag = QStringLiteral("StockSelection");
  // Reports the screener's click event once the window was asked for.
  static QCoro::Task<void> show(QString accountNo, QWidget* context);
  [[nodiscard]] static QString url(const QString& accountNo);
};

}  // namespace qorvi::module::function
