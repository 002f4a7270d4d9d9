#include "window/commands/HelpWindows.h"

#include "window/commands/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct Entry
{
    const char *keys;
    const char *what;
};

// The same list stands in the README's section "Menus, gestures and keys".
const Entry Mouse[] = {
    {"Press a button on the grid", "paints the button's tool into the cell (the start-position tool moves the start)"},
    {"Drag with a button held", "paints every cell the pointer passes (Allow Click & Draw)"},
    {"Ctrl + press", "fills the cells joined to the pressed one through shared edges and holding its code"},
    {"Shift + drag", "outlines a rectangle; the release fills it with the button's tool (Esc drops it)"},
    {"Ctrl + Shift + drag", "selects a rectangle of cells"},
    {"Ctrl + wheel over the grid", "zooms in or out around the pointer"},
    {"Wheel over the grid", "scrolls the grid where it is larger than its place"},
    {"Double-click a file", "loads it"},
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

// Each entry is a line of its own, the keys and then what they do, so that
// a screen reader following the caret reads one entry at a time.
QString entry(const QString &keys, const QString &what)
{
    return QStringLiteral("<p><b>%1</b> \u2014 %2</p>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
}

QString section(const QString &title, const QString &rows)
{
    return QStringLiteral("<h3>%1</h3>%2").arg(title, rows);
}

QString section(const QString &title, const Entry *entries, size_t count)
{
    QString rows;
    for (size_t k = 0; k < count; ++k)
        rows += entry(QString::fromUtf8(entries[k].keys), QString::fromUtf8(entries[k].what));
    return section(title, rows);
}

QString keysText(const QList<QKeySequence> &keys)
{
    QStringList texts;
    for (const QKeySequence &key : keys)
        texts << key.toString(QKeySequence::NativeText);
    return texts.join(QStringLiteral(", "));
}

// What a command or a control does: its words, and its description where it
// has one ("Cut: the selection, or the whole layout, …").
QString what(const QString &words, const QString &description)
{
    return description.isEmpty() ? words : QStringLiteral("%1: %2").arg(words, description);
}

// The window's keys as the window itself has them: each command of the menus
// with its shortcuts and the access key of the button that runs it too, then
// the access keys of the other buttons and check boxes, then the window's
// other shortcuts (Esc).
QString keysSection(QMainWindow *window)
{
    QList<QAbstractButton *> buttons = window->centralWidget()->findChildren<QAbstractButton *>();
    buttons.removeIf([](QAbstractButton *button) { return QKeySequence::mnemonic(button->text()).isEmpty(); });
    QString rows;
    for (QAction *menu : window->menuBar()->actions()) {
        for (QAction *command : menu->menu()->actions()) {
            QList<QKeySequence> keys = command->shortcuts();
            const auto button = std::find_if(buttons.begin(), buttons.end(), [command](QAbstractButton *b) {
                return captionOf(b->text()) == command->iconText();
            });
            if (button != buttons.end()) {
                keys << QKeySequence::mnemonic((*button)->text());
                buttons.erase(button);
            }
            if (!keys.isEmpty())
                rows += entry(keysText(keys), what(command->iconText(), command->statusTip()));
        }
    }
    for (QAbstractButton *button : std::as_const(buttons))
        rows += entry(keysText({QKeySequence::mnemonic(button->text())}), captionOf(button->text()));
    for (QShortcut *shortcut : window->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly)) {
        if (!shortcut->whatsThis().isEmpty())
            rows += entry(keysText({shortcut->key()}), shortcut->whatsThis());
    }
    return section(QStringLiteral("Keys"), rows);
}

} // namespace

void showKeysAndMouse(QMainWindow *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("KeysAndMouse"));
    dialog->setWindowTitle(QStringLiteral("Keys and Mouse"));
    auto *text = new QTextBrowser(dialog);
    // A caret for the keys, which a screen reader follows line by line.
    text->setTextInteractionFlags(text->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    text->setObjectName(QStringLiteral("keysAndMouseText"));
    text->setHtml(section(QStringLiteral("Mouse"), Mouse, std::size(Mouse))
                  + keysSection(parent)
                  + section(QStringLiteral("Keys on the grid"), GridKeyEntries, std::size(GridKeyEntries)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(640, 560);
    text->setFocus();
    dialog->show();
}

void showAbout(QWidget *parent)
{
    QMessageBox::about(parent, QStringLiteral("About Tessary"),
                       QStringLiteral("<p><b>Tessary " TESSARY_VERSION "</b></p><p>An editor of the layouts of grid-based bonus "
                                      "stages.</p><p>Released under the MIT licence.</p>"));
}
