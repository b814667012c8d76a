// The title-bar actions of the assets page's two cards, in order: the eye
// toggle that masks the card's amounts (only while a trading account is
// signed in), the refresh button and, on the asset-details card, the fold
// arrow of the right-hand detail. A line stands between every two shown.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class FoldIcon;
class RefreshLoadingButton;
}  // namespace qorvi::ui

namespace qorvi::module {
class CommonCardViewModel;
}

namespace qorvi::module::main {

// The 32 × 32 eye: open while the amounts show, closed while hidden.
class AmountsEyeToggle final : public QWidget {
  Q_OBJECT

public:
  // `onToggle` gets whether the amounts showed before the click.
  AmountsEyeToggle(CommonCardViewModel& card, std::function<void(bool wasShown)> onToggle, QWidget* parent = nullptr);

  [[nodiscard]] char32_t glyph() const;
  void toggle();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  CommonCardViewModel& _card;
  std::function<void(bool)> _onToggle;
};

class AssetCardActions final : public QWidget {
  Q_OBJECT

public:
  struct Config {
    std::function<void(bool wasShown)> onToggle;
    // With a refresh: what it runs (the spin lasts at least 2 s).
    std::function<QCoro::Task<void>()> refresh;
    // With a fold arrow: what it does.
    std::function<void()> fold;
    bool foldExpanded = true;
  };

  AssetCardActions(CommonCardViewModel& card, Config config, QWidget* parent = nullptr);

  void setEyeShown(bool shown);
  void setFoldExpanded(bool expanded);
  // Refresh and fold shown only on the asset-details card while signed in.
  void setRefreshShown(bool shown);

  [[nodiscard]] AmountsEyeToggle* eye() const { return _eye; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }

private:
  void updateDividers();

  AmountsEyeToggle* _eye = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
  ui::FoldIcon* _fold = nullptr;
  QWidget* _eyeLine = nullptr;
  QWidget* _foldLine = nullptr;
};

}  // namespace qorvi::module::main
