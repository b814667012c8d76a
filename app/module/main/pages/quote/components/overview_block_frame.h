// The frame the blocks of a market's overview page share with the titled
// panels beside them: the panel's background inside its border on every side.
#pragma once

class QWidget;

namespace qorvi::module::main {

// From the block's paintEvent.
void paintOverviewBlockFrame(QWidget& block);

}  // namespace qorvi::module::main
