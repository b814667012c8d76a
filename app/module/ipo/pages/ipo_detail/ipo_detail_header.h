// The head of the IPO detail page: the code, name, refresh button and market
// flag, the offer price, two rows of key figures, then the subscription
// timeline. The texts are rebuilt when the offering details change, the
// timeline when they or the item change.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/offering_details.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace qorvi::module::ipo {

class StepWidget;

class IpoDetailHeader final : public QWidget {
  Q_OBJECT

public:
  using OnRefresh = std::function<QCoro::Task<void>()>;
  struct Figure {
    QString label;
    QString value;
    friend bool operator==(const Figure&, const Figure&) = default;
  };

  IpoDetailHeader(QString assetId, QString name, OnRefresh onRefresh, QWidget* parent = nullptr);
  ~IpoDetailHeader() override;

  void setDetails(const std::optional<quote::ipo::OfferingDetails>& details);
  void setItem(const std::optional<quote::ipo::AvailableItem>& item);

  [[nodiscard]] const QString& codeText() const { return _code; }
  [[nodiscard]] const QString& nameText() const { return _name; }
  [[nodiscard]] const QString& priceText() const { return _price; }
  [[nodiscard]] const QString& flagPath() const { return _flag; }
  // Market value, P/E, share capital, industry, in reading order.
  [[nodiscard]] const std::array<Figure, 4>& figures() const { return _figures; }
  [[nodiscard]] StepWidget* steps() const { return _steps; }
  [[nodiscard]] QWidget* refreshButton() const;

private:
  class TitleBlock;
  void rebuildTexts();

  QString _assetId;
  QString _fallbackName;
  std::optional<quote::ipo::OfferingDetails> _details;
  std::optional<quote::ipo::AvailableItem> _item;
  QString _code;
  QString _name;
  QString _price;
  QString _flag;
  std::array<Figure, 4> _figures;
  TitleBlock* _title = nullptr;
  StepWidget* _steps = nullptr;
};

}  // namespace qorvi::module::ipo
