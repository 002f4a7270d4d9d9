#pragma once

#include "layout/Layout.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class QByteArray;

// Where the reader takes its bytes from, one at a time from the first.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Reads the next byte. At or past the end of the data it yields 0 and
    // succeeds, so a short file reads as zeros. Returns false only when the
    // device fails; errorString() then says why.
    virtual bool readByte(std::uint8_t &byte) = 0;
    virtual QString errorString() const = 0;
};

// Where the writer puts its bytes, in file order.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // Returns false when not every byte could be written; errorString() says why.
    virtual bool write(const std::uint8_t *data, std::size_t size) = 0;
    virtual QString errorString() const = 0;
};

// What the reader says to the user while it reads: a notice of a value it
// repaired, and a question about one it can only reset or give up on. The
// window shows them as message boxes; tessary-render writes them as lines.
class LayoutReadDialogue
{
public:
    virtual ~LayoutReadDialogue() = default;
    // Returns once the user has taken note.
    virtual void notice(const QString &title, const QString &text) = 0;
    // Returns true to reset the value to 0 and read on (Yes, the default),
    // false to give up the read (No).
    virtual bool question(const QString &title, const QString &text) = 0;
};

// Receives every accepted value of a layout file in file order, each as soon
// as its step is done.
class LayoutReadHandler
{
public:
    virtual ~LayoutReadHandler() = default;
    virtual void cellRead(int index, CellCode code) = 0;
    virtual void orientationRead(int index) = 0;
    virtual void columnRead(int column) = 0;
    virtual void rowRead(int row) = 0;
    virtual void perfectCountRead(int count) = 0;
};

enum class ReadResult {
    Completed,
    Aborted,   // the user answered No to a question
    Failed,    // the device failed; the source's errorString() says why
};

// Decodes the 1032 bytes of a layout file as file gives them, checks every
// value, tells the user of values out of range through dialogue (notices
// only while warnings is true) and hands each accepted value to handler.
// Nothing is read or handed on after an abort or a failure.
ReadResult decodeLayout(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue,
                        LayoutReadHandler &handler);
// The same, into layout: what was read before an abort or a failure stays
// there, the rest as it was.
ReadResult decodeLayout(ByteSource &file, bool warnings, LayoutReadDialogue &dialogue, Layout &layout);

// The 1032 bytes of a layout file for layout, in file order.
QByteArray layoutFileBytes(const Layout &layout);

// A question of the read told as what Yes does, for a reader with no one to
// ask: its first sentence, then "It has been reset to 0." (for the perfect
// count, "They have been reset to 0.").
QString questionAnsweredYes(const QString &question);

// Writes the 1032 bytes of layout to file. Returns false when the sink fails.
bool writeLayoutFile(ByteSink &file, const Layout &layout);
