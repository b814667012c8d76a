// The sections of the subscription form, each painted in one element over
// the form's view model and repainted when it notifies: the security and
// account block with the IPO purchasing power, the way of subscription, the
// quantity, and the tips.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::theme {
struct IpoOfferingStyle;
}

namespace qorvi::module {
class AccountInfoWidget;
}

namespace qorvi::module::ipo {

class IpoOfferViewModel;
class StockInfoWidget;

class OfferSection : public QWidget {
  Q_OBJECT

public:
  OfferSection(IpoOfferViewModel& vm, QWidget* parent);

protected:
  [[nodiscard]] theme::IpoOfferingStyle style() const;
  [[nodiscard]] QFont sizedFont(qreal pixels, int weight = 400) const;
  // The section's title at the top left.
  void paintHeading(QPainter& p, const QString& text) const;
  IpoOfferViewModel& _vm;
};

// The security header (half-width name, code + ".hk", "--" without a detail),
// the account line without the switch, and the purchasing-power band with
// the deposit link.
class AccountInfoSection final : public OfferSection {
  Q_OBJECT

public:
  // `onDeposit` runs for a tap on "去入金".
  AccountInfoSection(IpoOfferViewModel& vm, std::function<void()> onDeposit, QWidget* parent);

  [[nodiscard]] StockInfoWidget* stockInfo() const { return _stock; }
  [[nodiscard]] AccountInfoWidget* accountInfo() const { return _account; }
  // "12,345.00 HKD" or "--".
  [[nodiscard]] QString powerText() const;
  [[nodiscard]] QRectF depositRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void rebuildHeader();
  void place();
  [[nodiscard]] qreal bandTop() const;

  std::function<void()> _onDeposit;
  StockInfoWidget* _stock = nullptr;
  AccountInfoWidget* _account = nullptr;
  QString _shownName;
  QString _shownSymbol;
};

// "认购方式": the cash row, and the margin row only when the detail offers it.
class OfferInfoSection final : public OfferSection {
  Q_OBJECT

public:
  OfferInfoSection(IpoOfferViewModel& vm, QWidget* parent);

  [[nodiscard]] QRectF cashRowRect() const;
  // Empty without margin.
  [[nodiscard]] QRectF marginRowRect() const;
  // "香港时间 MM-dd HH:mm 截止", "--" in place of an unreadable time.
  [[nodiscard]] QString cashDeadlineText() const;
  [[nodiscard]] QString marginDeadlineText() const;
  // "杠杆倍数: 10倍, 融资利率: 3.80%".
  [[nodiscard]] QString marginTermsText() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void paintWay(QPainter& p, const QRectF& row, bool chosen, const QString& title, const QStringList& lines) const;
};

// "认购股数" with the lot size, the chosen quantity (a tap opens the sheet)
// and the limit line.
class IntentSelectorSection final : public OfferSection {
  Q_OBJECT

public:
  IntentSelectorSection(IpoOfferViewModel& vm, std::function<void()> onOpenSheet, QWidget* parent);

  // "1手=1,000股".
  [[nodiscard]] QString lotText() const;
  // "1手 (3,535.30 HKD)", "-手 (-- HKD)" without a choice.
  [[nodiscard]] QString chosenText() const;
  // "现金最大: 30手, 融资最大:300手".
  [[nodiscard]] QString limitText() const;
  [[nodiscard]] QRectF chosenRowRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onOpenSheet;
};

// "温馨提示" and the four messages as one text.
class TipsSection final : public OfferSection {
  Q_OBJECT

public:
  TipsSection(IpoOfferViewModel& vm, QWidget* parent);

  [[nodiscard]] QString tipsText() const;
  // A fee of the detail keeps a decimal ("30.0"); the default is whole ("50").
  [[nodiscard]] static QString feeText(const std::optional<double>& fee, int fallback);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::ipo
