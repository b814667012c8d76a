// The login window's fixed pictures (the side picture and the corner of the
// switch button), kept as images: the window always looks the same, so each
// is drawn once per size, pixel ratio and font, and the window's first frame
// only copies them. prerenderLoginArt draws them on a worker as the process
// starts, while the rest of the start runs, so the first frame finds them.
#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <functional>

class QPainter;

namespace qorvi::module::main {

enum class LoginArtKind { side, switchCorner };

// The picture of `kind` at `size` (device-independent pixels) and `ratio`,
// drawn by `draw` (into a transparent image, logical coordinates) the first
// time it is asked for and kept after. Safe from any thread.
[[nodiscard]] QImage keptLoginArt(LoginArtKind kind, QSize size, qreal ratio, const QFont& font,
                                  const std::function<void(QPainter&, QSize)>& draw);

// Starts drawing the login window's pictures on the thread pool, for the
// primary screen's pixel ratio and the application's font.
void prerenderLoginArt();

// How many pictures were drawn, not copied (for tests).
[[nodiscard]] int loginArtDrawnForTesting();
void dropLoginArtForTesting();

// The painters of the pictures, shared by the page and the pre-render.
void paintLoginSide(QPainter& p, QSize size);
void paintSwitchCorner(QPainter& p, QSize size);

}  // namespace qorvi::module::main
