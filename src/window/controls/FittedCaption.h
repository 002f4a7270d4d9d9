#pragma once

class QCheckBox;
class QString;
class QWidget;

// Gives a check box a caption that is broken into lines to fit beside its
// indicator. Where the window's font is too large for the place, the box
// gets a smaller font, so that no word is lost. The accessible name is the
// caption on one line.
void setFittedCaption(QCheckBox *box, const QString &caption);

// Gives each control under area whose text does not fit its fixed place at
// the window's font (a larger font of the desktop's) a font smaller by half
// points until it fits: the captions of buttons and check boxes, the titles
// of frames above their options, and the one line of text boxes, drop-down
// lists and labels. Nothing changes where everything fits.
void fitCaptions(QWidget *area);
