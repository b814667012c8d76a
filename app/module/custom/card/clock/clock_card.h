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
  // The texts of one font, laid out once each: a tick changes one or two
  // numbers of a few dozen, so a paint shapes no text once each was seen. A
  // change of the font (theme, zoom) starts afresh.
  struct LaidOutTexts {
    QFont font;
    qreal lineHeight = 0;
    QHash<QString, QStaticText> texts;
  };
  static const QStaticText& laidOut(LaidOutTexts& kept, const QString& text);
  static void useFont(LaidOutTexts& kept, const QFont& font);

  QPointer<ClockCardViewModel> _viewModel;
  LaidOutTexts _dateTexts;
  LaidOutTexts _digitTexts;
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
