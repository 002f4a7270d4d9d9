/*
 * Builds a fixed-size window from child widgets at set coordinates, fills them with pictures and
 * numbers, and routes their signals to the procedures that act on them. Construction has a fixed
 * order: controls, tab order, grid and option connections, the file panel, then Form_Load, which
 * relies on them all. Pointer events on the grid, palette selections and the click-and-draw box go
 * to PointerTools; the buttons, position lists, orientation options and grid-line box run the
 * form's own methods. While mStarting is true, picture failures are gathered instead of shown.
 */
#include "window/Form1.h"

#include "window/CachedGroupBox.h"
#include "window/DirectoryList.h"
#include "window/DriveList.h"
#include "window/FileList.h"
#include "window/GridView.h"
#include "window/QtMessageBoxes.h"
#include "window/StartList.h"
#include "window/WrappingCheckBox.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The icon is compiled into this static library; without a reference the
// linker would leave its resource out.
static void initResources()
{
    // The macro must not be used inside a namespace, so this function stands outside the unnamed
    // one below.
    Q_INIT_RESOURCE(icon);
}

namespace {

// The icon is a PNG file, which Qt reads itself; left to detect the format,
// the reader would ask, and so load, every image plugin installed.
QIcon programIcon()
{
    // A failed read gives a null image and so an empty icon; nothing is reported.
    QImageReader reader(QStringLiteral(":/tessary.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// Palette option k of a tool frame, and the tool frames' rows.
QRect paletteOption(int k) { return QRect(4 + 48 * k, 16, 45, 41); }

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , mTools(*this)
    , mOwnBoxes(std::make_unique<QtMessageBoxes>(this))
    , mBoxes(mOwnBoxes.get())
    , mReport([this](const QString &text) { QtMessageBoxes::report(this, text); })
{
    // Must come before programIcon(), which reads from the resource registered here.
    initResources();
    setWindowTitle(QStringLiteral("Tessary 1.02"));
    setWindowIcon(programIcon());
    // The controls have absolute positions and no layout manager, so they would not follow a
    // resize.
    setFixedSize(ClientWidth, ClientHeight);
    createControls();
    setTabOrder();
    connectGrid();
    connectOptions();
    // The first folder is set before the panel's signals are connected, so no change procedure
    // runs for it, and an error waits in mStartupMessages instead of opening a box before the
    // window shows.
    startFilePanel();
    connectFilePanel();
    Form_Load();
    // From here on a picture failure is told at once, or after the stroke in progress; until here
    // the names gather for reportStartupPictures().
    mStarting = false;
}

Form1::~Form1() = default;

// The form keeps only the pointer and never deletes it, so the caller's object must outlive its
// use here. Null puts the form's own boxes back.
void Form1::setMessageBoxes(MessageBoxes *boxes)
{
    mBoxes = boxes ? boxes : mOwnBoxes.get();
}

// An empty function restores the default message box, so mReport can be called without a test.
void Form1::setReporter(std::function<void(const QString &text)> reporter)
{
    mReport = reporter ? std::move(reporter) : [this](const QString &text) { QtMessageBoxes::report(this, text); };
}

// Each widget gets the form or one of its frames as parent, and Qt deletes it with that parent;
// the members are plain pointers. nameControls() comes last because it uses every pointer set by
// the others.
void Form1::createControls()
{
    createGrid();
    createFilePanel();
    createButtons();
    createPalettes();
    createStartSettings();
    nameControls();
}

// The controls carry their names, for tests and for accessibility tools.
void Form1::nameControls()
{
    const QList<std::pair<QWidget *, const char *>> named {
        {grid, "Grid"},         {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"},
        {Command5, "Command5"}, {Check1, "Check1"},     {Check2, "Check2"},     {Check3, "Check3"},
        {Frame1, "Frame1"},     {Frame2, "Frame2"},     {Frame3, "Frame3"},     {Frame4, "Frame4"},
        {Frame5, "Frame5"},     {Frame6, "Frame6"},     {List1, "List1"},       {List2, "List2"},
        {List3, "List3"},       {Drive1, "Drive1"},     {Dir1, "Dir1"},         {File1, "File1"},
        {Label1, "Label1"},     {Text1, "Text1"}};
    for (const auto &[widget, name] : named)
        widget->setObjectName(QLatin1String(name));
    const std::array<std::pair<std::array<QToolButton *, 7> *, const char *>, 3> palettes {
        {{&Option1, "Option1"}, {&Option2, "Option2"}, {&Option3, "Option3"}}};
    for (const auto &[options, name] : palettes) {
        // The name carries the index in brackets: the third button of the second palette becomes
        // "Option2(2)".
        for (size_t k = 0; k < options->size(); ++k)
            (*options)[k]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
    }
    for (size_t k = 0; k < Option4.size(); ++k)
        Option4[k]->setObjectName(QStringLiteral("Option4(%1)").arg(k));
}

void Form1::createGrid()
{
    grid = new GridView(this);
    grid->move(0, 0);
}

void Form1::createFilePanel()
{
    Dir1 = new DirectoryList(this);
    Dir1->setGeometry(772, 4, 169, 171);
    File1 = new FileList(this);
    File1->setGeometry(948, 4, 169, 201);
    Drive1 = new DriveList(this);
    Drive1->setGeometry(772, 184, 169, 21);
    Label1 = new QLabel(this);
    Label1->setGeometry(772, 208, 345, 25);
    // Without this the label would guess the format, and a folder whose name looks like markup
    // would be shown as rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(772, 236, 345, 25);
}

void Form1::createButtons()
{
    auto button = [this](const QString &caption, const QRect &geometry) {
        auto *created = new QPushButton(caption, this);
        created->setGeometry(geometry);
        created->setAutoDefault(false);
        return created;
    };
    Command5 = button(QStringLiteral("&Clear layout"), QRect(772, 268, 81, 37));
    Command1 = button(QStringLiteral("&Load"), QRect(856, 268, 81, 37));
    Command2 = button(QStringLiteral("&Save"), QRect(940, 268, 81, 37));
    Command3 = button(QStringLiteral("&Exit"), QRect(772, 660, 45, 109));
    // Load and Save start disabled because the name box is empty; Text1_Change() enables both once
    // it holds a name.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    Check1 = new WrappingCheckBox(QStringLiteral("Show warnings on weird values"), this);
    Check1->setGeometry(1024, 268, 89, 37);
    Check1->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Show &Grid"), this);
    Check2->setGeometry(820, 660, 137, 29);
    // The doubled ampersand shows as a single one, and the next marks D as the access key.
    Check3 = new QCheckBox(QStringLiteral("Allow Click && &Draw"), this);
    Check3->setGeometry(820, 692, 137, 29);
    Check3->setChecked(true);
}

QGroupBox *Form1::createFrame(const QString &title, const QRect &geometry)
{
    auto *frame = new CachedGroupBox(title, this);
    frame->setGeometry(geometry);
    return frame;
}

QToolButton *Form1::createOption(QWidget *frame, const QRect &geometry)
{
    auto *option = new QToolButton(frame);
    option->setGeometry(geometry);
    // A button must be checkable for the exclusive group to hold a selection, and orientation()
    // reads the checked state.
    option->setCheckable(true);
    option->setAutoRaise(false);
    option->setIconSize(QSize(CellPixels, CellPixels));
    option->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return option;
}

// Within a group only the selected option takes the focus by Tab; the arrow
// keys move the selection within the group.
QButtonGroup *Form1::groupOptions(const QList<QToolButton *> &options)
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < options.size(); ++i) {
        // The id is the button's index in its array, so idToggled hands the procedures the option
        // number directly.
        group->addButton(options[i], i);
        options[i]->setFocusPolicy(Qt::ClickFocus);
    }
    // The signal comes for the option losing the selection as well as for the one gaining it, so
    // the place reached by Tab moves with the selection.
    connect(group, &QButtonGroup::idToggled, this, [group](int id, bool checked) {
        group->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
    return group;
}

void Form1::createPalettes()
{
    Frame1 = createFrame(QStringLiteral("Left Button"), QRect(772, 308, 341, 65));
    Frame2 = createFrame(QStringLiteral("Wheel"), QRect(772, 376, 341, 65));
    Frame3 = createFrame(QStringLiteral("Right Button"), QRect(772, 444, 341, 65));
    const std::array<QGroupBox *, 3> frames {Frame1, Frame2, Frame3};
    const std::array<std::array<QToolButton *, 7> *, 3> palettes {&Option1, &Option2, &Option3};
    for (size_t p = 0; p < palettes.size(); ++p) {
        // The seven options fill the frame's width: k = 6 starts at x = 4 + 48 * 6 = 292 and ends
        // at 337, inside the 341 pixels of the frame.
        for (int k = 0; k < 7; ++k)
            (*palettes[p])[size_t(k)] = createOption(frames[p], paletteOption(k));
    }
}

void Form1::createStartSettings()
{
    Frame4 = createFrame(QStringLiteral("Start Orientation"), QRect(772, 512, 141, 145));
    // Index 0 is at the top, 1 at the left, 2 at the bottom and 3 at the right. The index also
    // picks the picture file and is the value orientation() returns, so the order here must match
    // both.
    const std::array<QRect, 4> compass {QRect(48, 16, 45, 41), QRect(4, 56, 45, 41), QRect(48, 96, 45, 41),
                                        QRect(92, 56, 45, 41)};
    for (size_t k = 0; k < compass.size(); ++k)
        Option4[k] = createOption(Frame4, compass[k]);

    Frame5 = createFrame(QStringLiteral("Start Position"), QRect(916, 512, 117, 145));
    List1 = new StartList(Frame5);
    List1->setGeometry(8, 16, 49, 121);
    List2 = new StartList(Frame5);
    List2->setGeometry(60, 16, 49, 121);

    Frame6 = createFrame(QStringLiteral("Perfect"), QRect(1036, 512, 77, 145));
    List3 = new StartList(Frame6);
    List3->setGeometry(8, 16, 61, 121);
}

void Form1::setTabOrder()
{
    // Rising tab index; frames and the label hold places but take no focus.
    QList<QWidget *> order {Command1};
    for (int k = 5; k >= 0; --k)
        order << Option1[size_t(k)];
    for (int k = 0; k < 6; ++k)
        order << Option2[size_t(k)];
    for (int k = 0; k < 6; ++k)
        order << Option3[size_t(k)];
    // The seventh options come after all the others, so a palette's place in the Tab sequence
    // moves back when its seventh option is the selected one.
    order << Option1[6] << Option2[6] << Option3[6];
    for (QToolButton *option : Option4)
        order << option;
    order << List1 << List2 << List3 << Command2 << Command3 << Command5 << Drive1 << Dir1 << Text1 << File1
          << Check1 << Check2 << Check3;
    // The chain is made of overlapping pairs: each call starts from the widget where the last one
    // ended, so 39 widgets take 38 calls. The class name is needed because this method hides the
    // static one of QWidget.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    Label1->setFocusPolicy(Qt::NoFocus);
    grid->setFocusPolicy(Qt::NoFocus);
}

void Form1::connectOptions()
{
    const std::array<std::array<QToolButton *, 7> *, 3> palettes {&Option1, &Option2, &Option3};
    const std::array<void (PointerTools::*)(int), 3> procedures {
        &PointerTools::Option1_Click, &PointerTools::Option2_Click, &PointerTools::Option3_Click};
    for (size_t p = 0; p < palettes.size(); ++p) {
        QButtonGroup *group = groupOptions(QList<QToolButton *>(palettes[p]->begin(), palettes[p]->end()));
        (*palettes[p])[0]->setChecked(true);
        const auto procedure = procedures[p];
        // Connected after the first option was checked, so that selection runs no tool procedure.
        // The test drops the signal of the option being deselected.
        connect(group, &QButtonGroup::idToggled, this, [this, procedure](int id, bool checked) {
            if (checked)
                (mTools.*procedure)(id);
        });
    }

    // Kept in a member because deselectOrientation() must lift its exclusivity for a moment. No
    // option is checked yet: that would load a marker picture before Form_Load has set PictureDir.
    mOrientationGroup = groupOptions(QList<QToolButton *>(Option4.begin(), Option4.end()));
    // Selecting an option runs its Click, whether the user or the program
    // selected it.
    connect(mOrientationGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option4_Click(id);
    });

    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) { mTools.setClickAndDraw(on); });
    // Check3 was checked before its signal was connected, so the tools have to be told its state
    // here.
    mTools.setClickAndDraw(Check3->isChecked());
    // A button's access key clicks it a moment later, and Qt clicks it even
    // if it was disabled in that moment (by a Clear that came first): a
    // disabled button must not run its command.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (Command1->isEnabled())
            Command1_Click();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (Command2->isEnabled())
            Command2_Click();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // These handlers answer the user's input; setColumn() and setRow() call the same procedures
    // themselves after selecting an item. List3 gets none, since its number does not move the
    // marker.
    List1->onKeyDown = List1->onKeyUp = List1->onMouseDown = List1->onMouseMove = List1->onScroll =
        [this] { List1_Scroll(); };
    List2->onKeyDown = List2->onKeyUp = List2->onMouseDown = List2->onMouseMove = List2->onScroll =
        [this] { List2_Scroll(); };
}

void Form1::connectGrid()
{
    // The control is either the Marker constant or the index of a cell, which Image1_MouseDown
    // receives as its first argument.
    grid->onPress = [this](int control, int button, float x, float y) {
        if (control == GridView::Marker)
            mTools.Image2_MouseDown(button, x, y);
        else
            mTools.Image1_MouseDown(control, button, x, y);
    };
    grid->onMove = [this](int control, float x, float y) {
        if (control == GridView::Marker)
            mTools.Image2_MouseMove(x, y);
        else
            mTools.Image1_MouseMove(x, y);
    };
    grid->onRelease = [this](int control, int button, float, float) {
        if (control == GridView::Marker)
            mTools.Image2_MouseUp(button);
        else
            mTools.Image1_MouseUp(button);
    };
    // pictureFailed() holds its messages back while the grid has the capture. Without this call
    // they would stay unseen until a later failure outside a stroke.
    grid->onCaptureEnded = [this] { showPendingPictureMessages(); };
}

// The order matters: the folder comes first, since each picture path is built from it, and the
// cell paths come before anything that sets a cell.
void Form1::Form_Load()
{
    // Every picture comes from the folder that is current at start-up.
    PictureDir = QDir::currentPath() + QLatin1Char('/');
    // A Load shows a thousand cell pictures; their paths are made once.
    for (int k = 0; k <= MaxCellCode; ++k) {
        // With PictureDir "/pictures/", code 3 gets the name "3.gif" and the path
        // "/pictures/3.gif". The name is also the key by which a failure is reported only once.
        mCellPictureNames[size_t(k)] = QString::number(k) + QLatin1String(".gif");
        mCellPicturePaths[size_t(k)] = QFile::encodeName(PictureDir + mCellPictureNames[size_t(k)]);
    }

    for (int k = 0; k <= MaxCellCode; ++k) {
        const QString name = QString::number(k) + QLatin1String(".gif");
        setOptionPicture(Option1[size_t(k)], loadPicture(name));
        setOptionPicture(Option2[size_t(k)], loadPicture(name));
        setOptionPicture(Option3[size_t(k)], loadPicture(name));
    }
    setOptionPicture(Option1[6], loadPicture(QStringLiteral("zoduv.gif")));
    setOptionPicture(Option2[6], loadPicture(QStringLiteral("zoduv.gif")));
    setOptionPicture(Option3[6], loadPicture(QStringLiteral("zoduv.gif")));
    for (int j = 0; j < OrientationCount; ++j)
        setOptionPicture(Option4[size_t(j)], loadPicture(QStringLiteral("zoduv%1.gif").arg(j)));

    List1->clear();
    List2->clear();
    List3->clear();
    // Each list takes its items in one insertion: a thousand single ones each
    // tell the view of a change.
    QStringList positions;
    // Item j stands at index j, so column() and row() can return the selected index as the number
    // itself. This bound is inclusive, while the one for the perfect counts is exclusive: its last
    // item is PerfectCountLimit - 1.
    for (int j = 0; j <= MaxStartPosition; ++j)
        positions << QString::number(j);
    List1->addItems(positions);
    List2->addItems(positions);
    List1->selectIndex(0);
    List2->selectIndex(0);
    // The group is connected by now, so this runs Option4_Click(0), which gives the marker its
    // first picture.
    Option4[0]->setChecked(true);
    QStringList counts;
    counts.reserve(PerfectCountLimit);
    for (int k = 0; k < PerfectCountLimit; ++k)
        counts << QString::number(k);
    List3->addItems(counts);
    List3->selectIndex(0);

    // Dir1_Change() was not connected when the first folder was set, so the label is filled here.
    // layoutPath() takes the folder from this text, so it has to match the directory list.
    Label1->setText(Dir1->path());
}

void Form1::Command3_Click()
{
    // Sends the same close event as the window's own close button.
    close();
}

void Form1::Check2_Click()
{
    const bool visible = Check2->isChecked();
    for (int k = 0; k < GridLineCount; ++k)
        grid->setLineVisible(k, visible);
}
