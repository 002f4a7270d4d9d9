// Feeds arbitrary bytes to the layout file reader and checks that whatever it
// hands on keeps the layout valid, that nothing after the 1032 bytes of
// a layout is read, and that a completed load saves and loads back unchanged.
//
// Input: the layout file itself. The byte after the first 1032, if any, is the
// user: bit 0 the warnings switch, bits 1 to 3 the answers to the three
// questions in turn (1 is Yes). Shorter inputs take those bits from the size,
// so short files still meet both answers.

#include "support/BufferSource.h"
#include "layout/LayoutCodec.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "layout_fuzzer: %s\n", what);
    std::abort();
}

void require(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

constexpr int QuestionCount = 3;

class FuzzedUser : public LayoutReadDialogue
{
public:
    explicit FuzzedUser(unsigned bits) : mBits(bits) {}

    void notice(const QString &title, const QString &text) override
    {
        require(title == QLatin1String("Warning") && !text.isEmpty(), "bad notice");
        ++mNotices;
    }

    bool question(const QString &title, const QString &text) override
    {
        require(title == QLatin1String("Error!") && !text.isEmpty(), "bad question");
        require(mQuestions < QuestionCount, "more questions than the file has fields to ask about");
        const bool yes = (mBits >> (1 + mQuestions)) & 1U;
        ++mQuestions;
        mLastAnswer = yes;
        return yes;
    }

    bool warnings() const { return mBits & 1U; }
    int notices() const { return mNotices; }
    int questions() const { return mQuestions; }
    bool lastAnswer() const { return mLastAnswer; }

private:
    unsigned mBits;
    int mNotices = 0;
    int mQuestions = 0;
    bool mLastAnswer = true;
};

void checkSavedLayoutLoadsBack(const Layout &layout)
{
    const QByteArray saved = layoutFileBytes(layout);
    require(saved.size() == LayoutFileSize, "saved layout has the wrong size");
    BufferSource source(saved);
    // Warnings on and Yes to everything, so that any box shows in the counts.
    FuzzedUser user(0xF);
    Layout reloaded;
    require(decodeLayout(source, user.warnings(), user, reloaded) == ReadResult::Completed,
            "saved layout did not load");
    require(user.notices() == 0 && user.questions() == 0, "a saved layout raised a box");
    require(reloaded == layout, "saved layout loaded back different");
}

void checkValid(const Layout &layout)
{
    require(layout.isValid(), "a value out of its range was handed on");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const unsigned user = size > std::size_t(LayoutFileSize) ? data[LayoutFileSize] : unsigned(size);
    FuzzedUser boxes(user);
    BufferSource source(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    Layout layout;
    const ReadResult result = decodeLayout(source, boxes.warnings(), boxes, layout);

    require(result != ReadResult::Failed, "a source that never fails made the read fail");
    require(source.readCount() <= LayoutFileSize, "read past the 1032 bytes of a layout");
    require(boxes.warnings() || boxes.notices() == 0, "notice with warnings off");
    checkValid(layout);
    if (result == ReadResult::Completed) {
        require(source.readCount() == LayoutFileSize, "completed without reading every byte");
        checkSavedLayoutLoadsBack(layout);
        return 0;
    }
    require(boxes.questions() > 0 && !boxes.lastAnswer(), "aborted without a No");
    return 0;
}
