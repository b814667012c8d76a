// The small security field of a workspace card's title bar (and of the
// warrant centre): a text box driving its own SearchModel, whose matches show
// in a panel laid over the window 30 px below the box. A press or the start
// of a drag anywhere outside the panel and the box closes the panel; picking
// a match hands (half-width display name, asset id, target type) to the owner.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/search/search_model.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app_core/view_model/base_state.h"

#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QValidator>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::module::search {

class ResultListview;
class SearchBoxController;

// Keeps only the characters a security search can use: printable Latin and
// Latin-1, general punctuation, CJK and full-width forms, CR and LF. Pasted
// emoji and other symbols are dropped.
class SearchInputFilter final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
  [[nodiscard]] static bool keeps(char32_t c);
  [[nodiscard]] static QString filter(const QString& text);
};

class SearchBoxOverlay final : public view_model::BaseState {
  Q_OBJECT

public:
  using ChooseAction = std::function<void(const QString& name, const QString& assetId, core::AssetTargetType type)>;

  struct Params {
    double boxWidth = 190;
    double boxHeight = 24;
    double panelWidth = 200;
    double panelHeight = 300;
    // None: 12 left and 8 right.
    std::optional<QMargins> padding;
    // None: "代码/拼音/名称".
    std::optional<QString> hint;
    SearchTypes searchType = SearchTypes::stock;
    bool useRootOverlay = false;
    std::function<void(SearchModel&)> onModelCreated;
    std::function<void()> onDispose;
    std::function<void()> onClear;
    std::function<void(const QString&)> onTextChanged;
    bool isGlobalSearch = false;
    bool classified = false;
    ChooseAction onChoose;
    SearchBoxController* controller = nullptr;
  };

  // The panel height of a card `cardHeight` high (the K-line card uses 300).
  [[nodiscard]] static double panelHeightFor(double cardHeight);

  explicit SearchBoxOverlay(Params params, QWidget* parent = nullptr);
  ~SearchBoxOverlay() override;

  [[nodiscard]] SearchModel& model() { return _model; }
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] const Params& params() const { return _params; }
  // The next panel opens this high (a card that changed its height).
  void setPanelHeight(double height) { _params.panelHeight = height; }
  // The open result panel, or null.
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] bool isPanelOpen() const { return panel() != nullptr; }
  [[nodiscard]] bool clearVisible() const;
  [[nodiscard]] QRectF clearRect() const;

  // The field's clear glyph: clears, tells the owner, closes the panel.
  void clear();
  // Submitting the field: searches again and records a non-empty keyword.
  void submit();
  // Outside the panel: drops the focus when on the root overlay, hides the
  // results and closes the panel.
  void handleOutsideTap();

protected:
  void rebuild() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class SearchBoxController;
  void changeSearchText(const QString& text);
  void onShowContentChanged(bool show);
  void openPanel();
  void dismiss();
  void pick(const AssetInfoItem& item);
  void layoutField();
  void mouseDoubleTapped();

  Params _params;
  SearchModel _model;
  QLineEdit* _field = nullptr;
  overlay::OverlayEntryPtr _entry;
  QPointer<ResultListview> _list;
  std::optional<bool> _seenShowContent;
  bool _filterInstalled = false;
};

}  // namespace qorvi::module::search
