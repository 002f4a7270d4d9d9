// The window's controls: where each one is, how they are wired, and start-up.
#include "window/EditorWindow.h"

#include "files/DirectoryReader.h"
#include "pictures/BuiltInPictures.h"
#include "pictures/PictureSet.h"
#include "window/filebrowser/FilePanel.h"
#include "window/GridView.h"
#include "window/QtMessageBoxes.h"
#include "window/NumberList.h"
#include "window/Placed.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QToolButton>

// The icons are compiled into this static library; without a reference the
// linker would leave their resources out.
static void initResources()
{
    Q_INIT_RESOURCE(icon);
    Q_INIT_RESOURCE(icons);
}

namespace {

const QString WarningsCaption = QStringLiteral("Show warnings on weird values");

// Option k of a tool frame.
QRect paletteOption(int k)
{
    return QRect(4 + 48 * k, 16, 45, 41);
}

// text with a line break in place of each space after which the next word
// would not fit within width.
QString breakAtSpaces(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &word : text.split(u' ')) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u'\n');
}

// Gives a check box a caption that is broken into lines to fit beside its
// indicator. Where the window's font is too large for the place, the box
// gets one smaller font, so that no word is lost.
void setFittedCaption(QCheckBox *box, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QSize room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).size();
    QFont font = box->font();
    QString lines = breakAtSpaces(caption, QFontMetrics(font), room.width());
    while (font.pointSizeF() > 5) {
        const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, lines);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
        lines = breakAtSpaces(caption, QFontMetrics(font), room.width());
    }
    if (font != box->font())
        box->setFont(font);
    box->setText(lines);
    box->setAccessibleName(caption);
}

} // namespace

EditorWindow::EditorWindow(QWidget *parent)
    : QWidget(parent)
    , mPictures(new PictureSet(DirectoryReader::currentFolder(), this))
    , mTools(*this)
    , mHistory(*this)
    , mOwnBoxes(std::make_unique<QtMessageBoxes>(this))
    , mBoxes(mOwnBoxes.get())
{
    initResources();
    setReporter({});
    setWindowTitle(QStringLiteral("Tessary 1.02"));
    setWindowIcon(QIcon(QPixmap::fromImage(readBuiltInPng(QStringLiteral(":/tessary.png")))));
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    setTabOrder();
    connectGrid();
    connectPalettes();
    connectStartSettings();
    connectCommands();
    createHistoryKeys();
    mStartupMessages << mFilePanel->start();
    connectFilePanel();

    connect(mPictures, &PictureSet::pictureFailed, this, &EditorWindow::pictureFailed);
    loadStartPictures();
    fillStartLists();
    mHistory.restart();
    mStarting = false;
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::setMessageBoxes(LayoutReadDialogue *boxes)
{
    mBoxes = boxes ? boxes : mOwnBoxes.get();
}

void EditorWindow::setReporter(std::function<void(const QString &text)> reporter)
{
    if (reporter)
        mReport = std::move(reporter);
    else
        mReport = [this](const QString &text) { QtMessageBoxes::report(this, text); };
}

QString EditorWindow::pictureFolder() const
{
    return mPictures->folder();
}

void EditorWindow::createControls()
{
    mGrid = new GridView(this);
    mGrid->setObjectName(QStringLiteral("Grid"));
    mFilePanel = new FilePanel(this);
    mFilePanel->setGeometry(772, 4, 345, 257);
    createButtons();
    createCheckBoxes();
    createPalettes();
    createStartSettings();
}

void EditorWindow::createButtons()
{
    auto button = [this](const QString &caption, const QRect &geometry, const char *name) {
        auto *created = placed(new QPushButton(caption, this), name, geometry);
        created->setAutoDefault(false);
        return created;
    };
    mClearButton = button(QStringLiteral("&Clear layout"), QRect(772, 268, 81, 37), "Command5");
    mLoadButton = button(QStringLiteral("&Load"), QRect(856, 268, 81, 37), "Command1");
    mSaveButton = button(QStringLiteral("&Save"), QRect(940, 268, 81, 37), "Command2");
    mExitButton = button(QStringLiteral("&Exit"), QRect(772, 660, 45, 109), "Command3");
    mLoadButton->setEnabled(false);
    mSaveButton->setEnabled(false);
}

void EditorWindow::createCheckBoxes()
{
    auto checkBox = [this](const QString &caption, const QRect &geometry, const char *name, bool checked) {
        auto *created = placed(new QCheckBox(caption, this), name, geometry);
        created->setChecked(checked);
        return created;
    };
    mWarningsCheck = checkBox(QString(), QRect(1024, 268, 89, 37), "Check1", true);
    setFittedCaption(mWarningsCheck, WarningsCaption);
    mGridLinesCheck = checkBox(QStringLiteral("Show &Grid"), QRect(820, 660, 137, 29), "Check2", false);
    mClickAndDrawCheck = checkBox(QStringLiteral("Allow Click && &Draw"), QRect(820, 692, 137, 29), "Check3", true);
}

QGroupBox *EditorWindow::createFrame(const QString &title, const QRect &geometry, const char *name)
{
    return placed(new QGroupBox(title, this), name, geometry);
}

QToolButton *EditorWindow::createOption(QWidget *frame, const QRect &geometry, const QString &name)
{
    auto *option = new QToolButton(frame);
    option->setObjectName(name);
    option->setGeometry(geometry);
    option->setCheckable(true);
    option->setAutoRaise(false);
    option->setIconSize(QSize(CellPixels, CellPixels));
    option->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return option;
}

void EditorWindow::createPalettes()
{
    struct PaletteFrame
    {
        ToolOptions *options;
        const char *optionName;
        const char *frameName;
        const char *title;
        QRect geometry;
    };
    const std::array<PaletteFrame, 3> frames {{
        {&mLeftPalette, "Option1", "Frame1", "Left Button", QRect(772, 308, 341, 65)},
        {&mWheelPalette, "Option2", "Frame2", "Wheel", QRect(772, 376, 341, 65)},
        {&mRightPalette, "Option3", "Frame3", "Right Button", QRect(772, 444, 341, 65)},
    }};
    for (const PaletteFrame &palette : frames) {
        QGroupBox *frame = createFrame(QLatin1String(palette.title), palette.geometry, palette.frameName);
        for (int tool = 0; tool <= StartPositionTool; ++tool) {
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(palette.optionName)).arg(tool);
            (*palette.options)[size_t(tool)] = createOption(frame, paletteOption(tool), name);
        }
    }
}

void EditorWindow::createStartSettings()
{
    QGroupBox *orientationFrame = createFrame(QStringLiteral("Start Orientation"), QRect(772, 512, 141, 145), "Frame4");
    // Up, left, down, right, as on a compass.
    const std::array<QRect, OrientationCount> compass {QRect(48, 16, 45, 41), QRect(4, 56, 45, 41),
                                                       QRect(48, 96, 45, 41), QRect(92, 56, 45, 41)};
    for (size_t k = 0; k < compass.size(); ++k)
        mOrientationOptions[k] = createOption(orientationFrame, compass[k], QStringLiteral("Option4(%1)").arg(k));

    QGroupBox *positionFrame = createFrame(QStringLiteral("Start Position"), QRect(916, 512, 117, 145), "Frame5");
    mColumnList = placed(new NumberList(positionFrame), "List1", QRect(8, 16, 49, 121));
    mRowList = placed(new NumberList(positionFrame), "List2", QRect(60, 16, 49, 121));

    QGroupBox *perfectFrame = createFrame(QStringLiteral("Perfect"), QRect(1036, 512, 77, 145), "Frame6");
    mPerfectList = placed(new NumberList(perfectFrame), "List3", QRect(8, 16, 61, 121));
}

void EditorWindow::setTabOrder()
{
    // The form's tab indexes, rising; frames and the label hold places but
    // take no focus.
    QList<QWidget *> order {mLoadButton};
    for (int k = 5; k >= 0; --k)
        order << mLeftPalette[size_t(k)];
    for (int k = 0; k < 6; ++k)
        order << mWheelPalette[size_t(k)];
    for (int k = 0; k < 6; ++k)
        order << mRightPalette[size_t(k)];
    order << mLeftPalette[StartPositionTool] << mWheelPalette[StartPositionTool] << mRightPalette[StartPositionTool];
    for (QToolButton *option : mOrientationOptions)
        order << option;
    order << mColumnList << mRowList << mPerfectList << mSaveButton << mExitButton << mClearButton
          << mFilePanel->tabOrder() << mWarningsCheck << mGridLinesCheck << mClickAndDrawCheck;
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    mGrid->setFocusPolicy(Qt::NoFocus);
}

// Within a group only the selected option takes the focus by Tab; the arrow
// keys move the selection within the group.
QButtonGroup *EditorWindow::groupOptions(const QList<QToolButton *> &options)
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < options.size(); ++i) {
        group->addButton(options[i], i);
        options[i]->setFocusPolicy(Qt::ClickFocus);
    }
    connect(group, &QButtonGroup::idToggled, this, [group](int id, bool checked) {
        group->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
    return group;
}

void EditorWindow::connectGrid()
{
    // The marker reports its own presses; moves and releases go to the
    // stroke, whichever control took the press.
    connect(mGrid, &GridView::pressed, this, [this](int control, int button, float x, float y) {
        if (control == GridView::Marker)
            mTools.pressMarker(button, x, y);
        else
            mTools.press(control, button, x, y);
    });
    connect(mGrid, &GridView::moved, this, [this](int, float x, float y) { mTools.move(x, y); });
    connect(mGrid, &GridView::released, this, [this](int, int button) { mTools.release(button); });
    // A stroke, from the first button down to the last one up, is one step.
    connect(mGrid, &GridView::captureEnded, this, [this] {
        mHistory.recordStep();
        showHeldMessages();
    });
}

void EditorWindow::connectPalettes()
{
    const std::array<std::pair<ToolOptions *, void (PointerTools::*)(int)>, 3> palettes {{
        {&mLeftPalette, &PointerTools::setLeftTool},
        {&mWheelPalette, &PointerTools::setWheelTool},
        {&mRightPalette, &PointerTools::setRightTool},
    }};
    for (const auto &[options, setTool] : palettes) {
        QButtonGroup *group = groupOptions(QList<QToolButton *>(options->begin(), options->end()));
        (*options)[0]->setChecked(true);
        connect(group, &QButtonGroup::idToggled, this, [this, setTool = setTool](int id, bool checked) {
            if (checked)
                (mTools.*setTool)(id);
        });
    }
    connect(mClickAndDrawCheck, &QCheckBox::toggled, this, [this](bool on) { mTools.setClickAndDraw(on); });
    mTools.setClickAndDraw(mClickAndDrawCheck->isChecked());
}

void EditorWindow::connectStartSettings()
{
    mOrientationGroup = groupOptions(QList<QToolButton *>(mOrientationOptions.begin(), mOrientationOptions.end()));
    // Selecting an option shows it on the marker, whether the user or the
    // program selected it.
    connect(mOrientationGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            showOrientation(id);
    });
    // A key press, a click or a drag through a list is one step; so is a
    // click on an orientation.
    connect(mOrientationGroup, &QButtonGroup::idClicked, this, [this] { mHistory.recordStep(); });
    connect(mColumnList, &NumberList::userInput, this, &EditorWindow::moveMarkerToColumn);
    connect(mRowList, &NumberList::userInput, this, &EditorWindow::moveMarkerToRow);
    for (NumberList *list : {mColumnList, mRowList, mPerfectList})
        connect(list, &NumberList::userChangeEnded, this, [this] { mHistory.recordStep(); });
    connect(mGridLinesCheck, &QCheckBox::toggled, this, &EditorWindow::showGridLines);
}

void EditorWindow::connectCommands()
{
    // A button's access key clicks it a moment later, and Qt clicks it even
    // if it was disabled in that moment (by a Clear that came first): a
    // disabled button must not run its command.
    connect(mLoadButton, &QPushButton::clicked, this, [this] {
        if (mLoadButton->isEnabled())
            loadLayout();
    });
    connect(mSaveButton, &QPushButton::clicked, this, [this] {
        if (mSaveButton->isEnabled())
            saveLayout();
    });
    connect(mExitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(mClearButton, &QPushButton::clicked, this, [this] {
        if (mClearButton->isEnabled())
            clearLayout();
    });
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. The name box keeps the keys
// for its own text.
void EditorWindow::createHistoryKeys()
{
    new QShortcut(QKeySequence::Undo, this, this, &EditorWindow::undo);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!redoKeys.contains(ctrlY))
        redoKeys << ctrlY;
    auto *redoKey = new QShortcut(this);
    redoKey->setKeys(redoKeys);
    connect(redoKey, &QShortcut::activated, this, &EditorWindow::redo);
}

void EditorWindow::loadStartPictures()
{
    const std::array<ToolOptions *, 3> palettes {&mLeftPalette, &mWheelPalette, &mRightPalette};
    for (ToolOptions *options : palettes) {
        for (int code = 0; code <= MaxCellCode; ++code)
            setOptionPicture((*options)[size_t(code)], mPictures->cellPicture(CellCode(code)));
    }
    for (ToolOptions *options : palettes)
        setOptionPicture((*options)[StartPositionTool], mPictures->startToolPicture());
    for (int k = 0; k < OrientationCount; ++k)
        setOptionPicture(mOrientationOptions[size_t(k)], mPictures->orientationPicture(k));
}

void EditorWindow::fillStartLists()
{
    // Each list takes its items in one insertion: a thousand single ones each
    // tell the view of a change.
    QStringList positions;
    for (int j = 0; j <= MaxStartPosition; ++j)
        positions << QString::number(j);
    mColumnList->addItems(positions);
    mRowList->addItems(positions);
    mColumnList->selectIndex(0);
    mRowList->selectIndex(0);
    // Selected by the program, the option still shows its picture on the marker.
    mOrientationOptions[0]->setChecked(true);
    QStringList counts;
    counts.reserve(PerfectCountLimit);
    for (int k = 0; k < PerfectCountLimit; ++k)
        counts << QString::number(k);
    mPerfectList->addItems(counts);
    mPerfectList->selectIndex(0);
}
