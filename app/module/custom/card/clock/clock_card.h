// The clock card: the date and time of one market zone in large digits, the
// zone chosen from its title. It takes no part in linking and has no
// refresh button.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/clock/clock_card_view_model.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

namespace qorvi::module::custom {

// The body: the date above hour, minute and second, each number in a box of
// its own width so the digits do not shift.
class ClockCardBody final : public QWidget {
  Q_OBJECT

public:
  explicit ClockCardBody(ClockCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] int paints() const { return _paints; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The laid-out text of `text` in `font`, kept: a tick changes one or two
  // numbers of a few dozen, so a paint shapes no text once each was seen.
  const QStaticText& laidOut(const QString& text, const QFont& font);

  QPointer<ClockCardViewModel> _viewModel;
  static constexpr qsizetype kKeptTexts = 256;
  QHash<QString, QStaticText> _texts;
  int _paints = 0;
};

class ClockCard final : public BaseCard<ClockCardViewModel>, public ccview::EventPublishProvider {
public:
  ClockCard(const ccview::CCCardConfig& config, std::shared_ptr<ClockCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;
  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return EventPublishProvider::publishTypes(); }
};

}  // namespace qorvi::module::custom
