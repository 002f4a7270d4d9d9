/*
 * Builds the two windows of the Help menu. The lists of keys and gestures are constant arrays of C
 * strings; showKeysAndMouse passes each through table(), which makes it an HTML table, and joins
 * the results in one text browser. showAbout hands its text to a message box. The shortcuts here
 * are plain text, tied to no action, so a shortcut changed elsewhere has to be changed here by
 * hand.
 */
#include "window/HelpWindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

struct Entry
{
    // Written as plain text, not HTML: table() escapes both strings. They are string literals, so
    // an entry owns nothing.
    const char *keys;
    const char *what;
};

// The same list stands in the README's "Keys and mouse" section.
const Entry Mouse[] = {
    {"Press a button on the grid", "paints the button's tool into the cell (the start-position tool moves the start)"},
    {"Drag with a button held", "paints every cell the pointer passes (Allow Click & Draw)"},
    {"Ctrl + press", "fills the cells joined to the pressed one through shared edges and holding its code"},
    {"Shift + drag", "outlines a rectangle; the release fills it with the button's tool (Esc drops it)"},
    {"Ctrl + Shift + drag", "selects a rectangle of cells"},
    {"Double-click a file", "loads it"},
};

const Entry Keys[] = {
    {"Ctrl+O, Alt+L", "Load"},
    {"Ctrl+S, Alt+S", "Save"},
    {"Alt+C", "Clear layout"},
    {"Ctrl+Q, Alt+E", "Exit"},
    {"Ctrl+Z", "Undo"},
    {"Ctrl+Shift+Z, Ctrl+Y", "Redo"},
    {"Ctrl+X, Ctrl+C, Ctrl+V", "Cut, Copy, Paste: the selection, or the whole layout, as text and as a picture"},
    {"Delete", "the selected cells become 0"},
    {"Ctrl+A", "Select All"},
    {"Ctrl+Shift+A, Esc", "Select None"},
    {"Ctrl+Shift+H, Ctrl+Shift+V", "Flip Left–Right, Flip Top–Bottom"},
    {"Ctrl+R, Ctrl+Shift+R", "Rotate Clockwise, Rotate Counter-clockwise"},
    {"Ctrl+Shift+arrow keys", "Move the whole layout one cell, wrapping around"},
    {"Ctrl+M", "the next mirror: off, left–right, top–bottom, both ways"},
    {"Alt+G, Alt+D", "Show Grid, Allow Click & Draw"},
    {"F5", "Refresh: read the folder and its files again"},
    {"F1", "this window"},
};

// While the grid has the keyboard focus (a click on it, or Tab after the
// last control of the window).
const Entry GridKeyEntries[] = {
    {"Arrow keys", "move the cell cursor one cell"},
    {"Home, End", "the first and last cell of the row"},
    {"Ctrl+Home, Ctrl+End", "the top-left and bottom-right cells"},
    {"Page Up, Page Down", "the top and bottom rows"},
    {"0 to 5", "paint that code into the cursor's cell"},
    {"Space", "a press of the left button's tool at the cursor; held, it paints every cell the cursor enters"},
    {"Shift + the moves above", "select from the cursor"},
};

// The title goes into the HTML as it stands, unlike the entries, so it has to be valid markup.
// entries is a bare pointer that carries no length; count must be the array's own std::size.
QString table(const QString &title, const Entry *entries, size_t count)
{
    QString html = QStringLiteral("<h3>%1</h3><table cellspacing='4'>").arg(title);
    for (size_t k = 0; k < count; ++k) {
        // One arg() call takes both strings, so a "%2" within an entry's keys would not be
        // replaced by its description. Escaping keeps characters such as the "&" in "Allow Click &
        // Draw" from being read as markup, and fromUtf8 keeps the dashes in "Left–Right" whole.
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(entries[k].keys).toHtmlEscaped(),
                         QString::fromUtf8(entries[k].what).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

} // namespace

void showKeysAndMouse(QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    // The dialog is shown without waiting and no pointer to it is kept, so closing it must also
    // delete it; otherwise each call would leave a hidden dialog behind until the parent goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("KeysAndMouse"));
    dialog->setWindowTitle(QStringLiteral("Keys and Mouse"));
    auto *text = new QTextBrowser(dialog);
    text->setHtml(table(QStringLiteral("Mouse"), Mouse, std::size(Mouse))
                  + table(QStringLiteral("Keys"), Keys, std::size(Keys))
                  + table(QStringLiteral("Keys on the grid"), GridKeyEntries, std::size(GridKeyEntries)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // Close has the reject role, so the button box emits rejected, not accepted. reject() then
    // ends the dialog, which deletes it because of WA_DeleteOnClose.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(640, 560);
    dialog->show();
}

void showAbout(QWidget *parent)
{
    // TESSARY_VERSION is joined to the literals on either side of it by the compiler, so it must
    // be defined as a quoted string literal. Unlike the dialog above, this box is modal and the
    // call returns when it is closed.
    QMessageBox::about(parent, QStringLiteral("About Tessary"),
                       QStringLiteral("<p><b>Tessary " TESSARY_VERSION "</b></p><p>An editor of the layouts of grid-based bonus "
                                      "stages.</p><p>Released under the MIT licence.</p>"));
}
