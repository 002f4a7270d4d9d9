#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// A command of a menu as a screen reader reads it: its name, state and
// place as Qt tells them, and its shortcut as the accelerator of AT-SPI's
// key binding ("mnemonic;full path;accelerator"), which Orca reads after the
// name ("Exit Ctrl+Q"). Qt 6.4 tells the shortcut alone, which Orca takes
// for a path of keys that it keeps quiet. Submenus and separators stay Qt's.
namespace MenuCommandAccessible {

// For QAccessible::installFactory.
QAccessibleInterface *create(const QString &className, QObject *object);

} // namespace MenuCommandAccessible
