// tessary-render: draws, checks, compares and converts layout files from the
// command line, without a display.

#include "render/Commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

// Printed by --help ahead of the option list. The usage lines, the exit statuses and the 1032 are
// written out by hand, so a change to the modes, the statuses or the layout's length has to be
// made here as well.
const QString Description = QStringLiteral(
        "Draws a layout file as the Tessary editor's grid shows it, checks layout files,\n"
        "compares two, and turns a layout into text and text into a layout:\n"
        "  tessary-render [--pictures DIR] [--grid] [--scale N] LAYOUT PICTURE\n"
        "  tessary-render [--pictures DIR] [--grid] --size N LAYOUT PICTURE\n"
        "  tessary-render [--pictures DIR] [--grid] [--scale N] --out-dir DIR LAYOUT...\n"
        "  tessary-render --check [--count-code K] LAYOUT...\n"
        "  tessary-render --stats LAYOUT...\n"
        "  tessary-render --replace A=B LAYOUT...\n"
        "  tessary-render --text LAYOUT\n"
        "  tessary-render --from-text TEXT LAYOUT\n"
        "  tessary-render [--pictures DIR] [--grid] [--scale N] --diff OLD NEW [PICTURE]\n"
        "Without --pictures, the pictures come from the current folder when it holds any\n"
        "of them, else from the installed set.\n"
        "Exit status: 0 done, 1 done but a value was out of range or a picture stood in,\n"
        "2 a file could not be read or written, or the arguments are wrong. --text gives\n"
        "every readable file a text, with its repairs in comment lines, and status 0.\n"
        "--size, the form for thumbnails, gives 0 whenever it writes the picture and 2\n"
        "for a file that is not 1032 bytes long.\n"
        "With --diff, as diff(1): 0 the layouts are the same, 1 they differ, 2 trouble.");

// Gives Failed back so that a check in main() can return it directly. Callers leave the full stop
// off, while the parser's own text may have one; either way one is printed, as in "--text takes
// one LAYOUT. See --help."
int usageError(QString sentence)
{
    if (!sentence.endsWith(u'.'))
        sentence += u'.';
    printError(sentence + QLatin1String(" See --help."));
    return Failed;
}

// Two layouts whose pictures would have the same name in the folder; empty
// when every name is its own.
QString sameNameError(const QStringList &layoutPaths)
{
    // From picture name to the first layout that gave it. a/x and b/x both give x.png, so the
    // second is caught here; the same path given twice clashes too.
    QHash<QString, QString> byName;
    for (const QString &path : layoutPaths) {
        const QString name = pictureNameFor(path);
        if (byName.contains(name)) {
            // Filled in with one call, so a "%2" within a path is not taken for a place to fill.
            return QStringLiteral("--out-dir: %1 and %2 would both be drawn to %3")
                    .arg(byName.value(name), path, name);
        }
        byName.insert(name, path);
    }
    return QString();
}

} // namespace

// Works in a fixed order: parse, answer --help and --version, settle the one mode, refuse options
// that do not fit it, turn values into numbers, and hand over to one command whose status becomes
// the exit status. Wrong arguments are thus refused before a layout file is read or written.
int main(int argc, char *argv[])
{
    // Has to exist before arguments() is called below.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessary-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARY_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption picturesOption(QStringLiteral("pictures"),
            QStringLiteral("Reads the picture set from DIR (default: the current folder when it holds any "
                           "picture of the set, else the installed set)."),
            QStringLiteral("DIR"));
    const QCommandLineOption gridOption(QStringLiteral("grid"), QStringLiteral("Draws the grid lines."));
    // The default "1" makes value() a valid number when --scale is not given; isSet() still tells
    // whether it was.
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
            QStringLiteral("Draws every pixel N x N, N from 1 to %1 (default 1).").arg(MaxGridPictureScale),
            QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
            QStringLiteral("Draws LAYOUT fitted smoothly to N x N pixels, N from %1 to %2, as a PNG whatever "
                           "PICTURE's name: a thumbnail.").arg(MinGridPictureSize).arg(MaxGridPictureSize),
            QStringLiteral("N"));
    const QCommandLineOption outDirOption(QStringLiteral("out-dir"),
            QStringLiteral("Draws each LAYOUT to DIR/NAME.png, NAME being the layout's file name without "
                           "its suffix; makes DIR if missing."),
            QStringLiteral("DIR"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
            QStringLiteral("Reads each LAYOUT and names its values out of range; draws nothing."));
    const QCommandLineOption countCodeOption(QStringLiteral("count-code"),
            QStringLiteral("With --check: a layout whose number of cells of code K is not its perfect count "
                           "is a problem too."),
            QStringLiteral("K"));
    // The range here and the pattern that checks A and B below are both written out as 0 to 5; if
    // MaxCellCode changes, both have to follow.
    const QCommandLineOption replaceOption(QStringLiteral("replace"),
            QStringLiteral("Rewrites each LAYOUT in place with every cell of code A made code B (A and B from "
                           "0 to 5), as the editor's Save writes."),
            QStringLiteral("A=B"));
    const QCommandLineOption statsOption(QStringLiteral("stats"),
            QStringLiteral("Prints each LAYOUT's number of cells of each code, its start and its perfect count."));
    const QCommandLineOption textOption(QStringLiteral("text"),
            QStringLiteral("Prints LAYOUT as text: its orientation, start and perfect count, then its 32 rows."));
    const QCommandLineOption fromTextOption(QStringLiteral("from-text"),
            QStringLiteral("Writes LAYOUT from the text in TEXT (- for standard input), as the editor saves it."),
            QStringLiteral("TEXT"));
    // Takes no value of its own: OLD, NEW and PICTURE come as positional arguments and are counted
    // further down.
    const QCommandLineOption diffOption(QStringLiteral("diff"),
            QStringLiteral("Prints how NEW differs from OLD; with PICTURE, also draws NEW with each changed "
                           "cell framed and the old start crossed out."));
    parser.addOptions({picturesOption, gridOption, scaleOption, sizeOption, outDirOption, checkOption,
                       countCodeOption, statsOption, replaceOption, textOption, fromTextOption, diffOption});
    // Only for the help text: the parser does not check how many positional arguments came, so
    // each mode counts its own.
    parser.addPositionalArgument(QStringLiteral("layout"), QStringLiteral("The layout file to read."),
                                 QStringLiteral("LAYOUT"));
    parser.addPositionalArgument(QStringLiteral("picture"),
            QStringLiteral("The picture to write; its suffix picks the format (png, bmp, ppm, jpg, ...)."),
            QStringLiteral("PICTURE"));

    // parse() and not process(): process() would end the program with status 1 on a wrong option,
    // which here means done with problems.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // showHelp() and showVersion() end the program, so nothing after them runs. A wrong option
    // beside --help has already been refused above.
    if (parser.isSet(helpOption))
        parser.showHelp(Done);
    if (parser.isSet(versionOption))
        parser.showVersion();

    const QStringList arguments = parser.positionalArguments();
    // Made from argv itself, since arguments() has the names only as decoded strings.
    const NativeArguments native(argc, argv);
    QStringList modes;
    // The order of this list, not of the command line, decides which two are named: "--diff
    // --check" gives "--check and --diff do not go together".
    for (const QCommandLineOption *mode :
         {&outDirOption, &checkOption, &statsOption, &replaceOption, &textOption, &fromTextOption, &diffOption}) {
        if (parser.isSet(*mode))
            modes << QLatin1String("--") + mode->names().constFirst();
    }
    if (modes.size() > 1)
        return usageError(QStringLiteral("%1 and %2 do not go together").arg(modes[0], modes[1]));
    // Empty when no mode was given, which means drawing one LAYOUT to one PICTURE.
    const QString mode = modes.value(0);
    // --size is a variant of the plain drawing and not in the list of modes, so its clashes need
    // checks of their own.
    if (parser.isSet(sizeOption) && !mode.isEmpty())
        return usageError(QStringLiteral("--size draws one LAYOUT to one PICTURE: it does not go with %1").arg(mode));
    if (parser.isSet(sizeOption) && parser.isSet(scaleOption))
        return usageError(QStringLiteral("--size and --scale do not go together"));

    const bool drawingAsked = parser.isSet(picturesOption) || parser.isSet(gridOption) || parser.isSet(scaleOption);
    // --diff draws only when a third argument names the picture: "--diff --grid A B" has two, so
    // it is refused below instead of running with --grid ignored.
    const bool draws = mode.isEmpty() || mode == QLatin1String("--out-dir")
                       || (mode == QLatin1String("--diff") && arguments.size() == 3);
    if (drawingAsked && !draws) {
        return usageError(mode == QLatin1String("--diff")
                                  ? QStringLiteral("--diff draws only with a PICTURE: --pictures, --grid and "
                                                   "--scale need one")
                                  : QStringLiteral("%1 draws nothing: --pictures, --grid and --scale do not go "
                                                   "with it").arg(mode));
    }
    DrawingSettings settings;
    // An empty DIR names the current folder, as "." does.
    if (parser.isSet(picturesOption))
        settings.pictureFolder = parser.value(picturesOption).isEmpty() ? QStringLiteral(".")
                                                                        : parser.value(picturesOption);
    settings.grid.gridLines = parser.isSet(gridOption);
    bool isNumber = false;
    // Checked in every mode, as the default passes. toInt() clears isNumber for text such as
    // "2.5"; for "0" isNumber is true and the range check refuses it.
    settings.grid.scale = parser.value(scaleOption).toInt(&isNumber);
    if (!isNumber || settings.grid.scale < 1 || settings.grid.scale > MaxGridPictureScale)
        return usageError(QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\"")
                                  .arg(MaxGridPictureScale)
                                  .arg(parser.value(scaleOption)));
    // Without --size, grid.size keeps its default.
    if (parser.isSet(sizeOption)) {
        settings.grid.size = parser.value(sizeOption).toInt(&isNumber);
        if (!isNumber || settings.grid.size < MinGridPictureSize || settings.grid.size > MaxGridPictureSize)
            return usageError(QStringLiteral("--size takes a whole number from %1 to %2, not \"%3\"")
                                      .arg(MinGridPictureSize)
                                      .arg(MaxGridPictureSize)
                                      .arg(parser.value(sizeOption)));
    }

    // -1 is no cell code and stands for --count-code not given.
    int countCode = -1;
    if (parser.isSet(countCodeOption)) {
        // Refused in other modes instead of being ignored; a plain drawing has an empty mode and
        // is refused as well.
        if (mode != QLatin1String("--check"))
            return usageError(QStringLiteral("--count-code goes with --check only"));
        countCode = parser.value(countCodeOption).toInt(&isNumber);
        if (!isNumber || !Layout::isCellCode(countCode))
            return usageError(QStringLiteral("--count-code takes a cell code from 0 to %1, not \"%2\"")
                                      .arg(MaxCellCode)
                                      .arg(parser.value(countCodeOption)));
    }
    // At most one of the branches from here to --out-dir can be taken, as two modes were refused
    // above. Each checks its number of arguments and returns.
    if (parser.isSet(checkOption)) {
        if (arguments.isEmpty())
            return usageError(QStringLiteral("--check needs at least one LAYOUT"));
        return checkLayouts(arguments, native, countCode);
    }
    if (parser.isSet(replaceOption)) {
        // Both ends are anchored and each side is one digit, so the toInt() calls below cannot
        // fail: "2=5" gives codes 2 and 5, while "2=6" and "12=3" do not match. "3=3" is let
        // through and replaces nothing.
        static const QRegularExpression codes(QStringLiteral("^([0-5])=([0-5])$"));
        const QRegularExpressionMatch match = codes.match(parser.value(replaceOption));
        if (!match.hasMatch())
            return usageError(QStringLiteral("--replace takes A=B, two cell codes from 0 to %1, not \"%2\"")
                                      .arg(MaxCellCode)
                                      .arg(parser.value(replaceOption)));
        if (arguments.isEmpty())
            return usageError(QStringLiteral("--replace needs at least one LAYOUT"));
        return replaceCode(arguments, CellCode(match.captured(1).toInt()), CellCode(match.captured(2).toInt()),
                           native);
    }
    if (parser.isSet(statsOption)) {
        if (arguments.isEmpty())
            return usageError(QStringLiteral("--stats needs at least one LAYOUT"));
        return printLayoutStats(arguments, native);
    }
    if (parser.isSet(textOption)) {
        if (arguments.size() != 1)
            return usageError(QStringLiteral("--text takes one LAYOUT"));
        return printLayoutText(arguments[0], native);
    }
    if (parser.isSet(fromTextOption)) {
        if (arguments.size() != 1)
            return usageError(QStringLiteral("--from-text TEXT takes one LAYOUT to write"));
        // The text's name is the option's value and the layout is the positional argument, so
        // "--from-text - OUT" reads standard input and writes OUT.
        return writeLayoutFromText(parser.value(fromTextOption), arguments[0]);
    }
    if (parser.isSet(diffOption)) {
        if (arguments.size() != 2 && arguments.size() != 3)
            return usageError(QStringLiteral("--diff takes OLD and NEW, and may take a PICTURE"));
        // value(2) is an empty string when no PICTURE was given, where arguments[2] would read
        // past the end.
        return diffLayouts(arguments[0], arguments[1], arguments.value(2), settings, native);
    }
    if (parser.isSet(outDirOption)) {
        if (arguments.isEmpty())
            return usageError(QStringLiteral("--out-dir needs at least one LAYOUT"));
        // Checked for the whole list before drawing starts, since two layouts with one picture
        // name would both be written to the same file.
        const QString clash = sameNameError(arguments);
        if (!clash.isEmpty())
            return usageError(clash);
        return drawLayoutsToFolder(arguments, parser.value(outDirOption), settings, native);
    }
    // Reached only without a mode. --size changes just the command called, not the two arguments
    // it needs.
    if (arguments.size() != 2)
        return usageError(QStringLiteral("Give one LAYOUT and one PICTURE"));
    if (parser.isSet(sizeOption))
        return drawThumbnail(arguments[0], arguments[1], settings, native);
    return drawLayout(arguments[0], arguments[1], settings, native);
}
