#pragma once

class QCheckBox;
class QString;

// Gives a check box a caption that is broken into lines to fit beside its
// indicator. Where the window's font is too large for the place, the box
// gets a smaller font, so that no word is lost. The accessible name is the
// caption on one line.
void setFittedCaption(QCheckBox *box, const QString &caption);
