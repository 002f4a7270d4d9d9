#pragma once

#include <QIcon>

// The file panel's icons, drawn here. Asking the style for its folder and
// drive icons searches the icon theme and loads the SVG icon engine, which
// took as long at start-up as building all the rest of the window.
namespace PanelIcons {

// A folder, open or closed, extent pixels square at the given device ratio.
QIcon folder(bool open, int extent, qreal ratio);
// A drive.
QIcon drive(int extent, qreal ratio);

} // namespace PanelIcons
