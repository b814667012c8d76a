// One tile of the gainer/loser map: a security's name and change rate in white
// on its side's rise or fall colour, fading with its rank. A tap selects it in
// the quote centre; a double tap makes it the main layout's current security
// and brings the home page forward. Pressed, the tile sinks a little. Its
// text follows the text scale around it, evenly (a font-size fitter).
#pragma once

#include "app/quote/models/quote_model.h"

#include <QWidget>
#include <memory>

namespace qorvi::module::quotes {

// `text` broken into lines of `perLine` characters; unchanged when `perLine` is
// below 1 or not below the text's length.
[[nodiscard]] QString changeLine(const QString& text, int perLine);

class AssetNode final : public QWidget {
  Q_OBJECT

public:
  // Opacity of the tile's colour by rank: 1.0, 0.85, 0.75, 0.6, then 0.4.
  [[nodiscard]] static double opacityOf(int rank);
  // Characters per line for a tile `width` wide: (width − 4) / 12, at least 1.
  [[nodiscard]] static int charactersPerLine(double width);

  AssetNode(std::shared_ptr<quote::QuoteModel> model, int rank, bool isGain, QWidget* parent = nullptr);

  // The same tile for its next place (the widget and its motion are kept).
  void update(std::shared_ptr<quote::QuoteModel> model, int rank, bool isGain);

  [[nodiscard]] const std::shared_ptr<quote::QuoteModel>& model() const { return _model; }
  [[nodiscard]] int rank() const { return _rank; }
  [[nodiscard]] bool isGain() const { return _isGain; }
  [[nodiscard]] QColor background() const;
  // The texts as drawn now: the name broken into lines, the change rate.
  [[nodiscard]] QString nameText() const;
  [[nodiscard]] QString changeText() const;

  void tapped();
  void doubleTapped();

private:
  friend class AssetNodeFace;
  std::shared_ptr<quote::QuoteModel> _model;
  int _rank;
  bool _isGain;
  QWidget* _face;
};

}  // namespace qorvi::module::quotes
