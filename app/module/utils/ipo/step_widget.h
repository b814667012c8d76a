// The five-step IPO timeline: start of subscription, its close, the ballot
// result, grey-market trading and listing, each with its date under a marker
// on one track. The dates come from the IPO as open for subscription when
// there is one, else from the offering calendar; steps up to the IPO's status
// are reached and drawn in the accent colour.
//
// One painted element; the grey-market page places it with its own view model.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/offering_details.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

namespace qorvi::module::ipo {

class StepWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kSteps = 5;
  // The widths the steps share: the grey-market step is wider.
  static constexpr std::array<int, kSteps> kFlex{2, 2, 2, 3, 2};

  struct Step {
    QString title;
    QString date;
    bool reached = false;

    friend bool operator==(const Step&, const Step&) = default;
  };

  // The titles are looked up in the current language when it is made.
  StepWidget(std::optional<quote::ipo::AvailableItem> item, std::optional<quote::ipo::OfferingDetails> details,
             QWidget* parent = nullptr);

  // The page's rebuild when the item or the offering details change.
  void setData(std::optional<quote::ipo::AvailableItem> item, std::optional<quote::ipo::OfferingDetails> details);

  [[nodiscard]] const std::array<Step, kSteps>& steps() const { return _steps; }

  // The five date texts: step 2 "MM-dd HH:mm" from the item's closing time,
  // the others "MM-dd" (step 4 followed by " 16:15~18:30"); "--" when absent
  // or unreadable.
  [[nodiscard]] static std::array<QString, kSteps> dates(const std::optional<quote::ipo::AvailableItem>& item,
                                                         const std::optional<quote::ipo::OfferingDetails>& details);
  // The item's ipoStatus as a whole number; 1 without an item or a number.
  [[nodiscard]] static int status(const std::optional<quote::ipo::AvailableItem>& item);
  // Each step's box across `width`, as painted.
  [[nodiscard]] std::array<QRectF, kSteps> stepRects() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  std::optional<quote::ipo::AvailableItem> _item;
  std::optional<quote::ipo::OfferingDetails> _details;
  std::array<QString, kSteps> _titles;
  std::array<Step, kSteps> _steps;
};

}  // namespace qorvi::module::ipo
