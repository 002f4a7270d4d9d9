#pragma once

#include "layout/LayoutCodec.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <utility>

// Message boxes answered from a script. Every box shown is appended to events
// as "notice <title>: <text>" or "question <title>: <text> -> Yes|No"; a
// question beyond the script fails the running test.
class ScriptedBoxes : public LayoutReadDialogue
{
public:
    explicit ScriptedBoxes(QStringList &events, QList<bool> answers = {})
        : mEvents(events), mAnswers(std::move(answers))
    {
    }

    void notice(const QString &title, const QString &text) override
    {
        mEvents.append(QStringLiteral("notice %1: %2").arg(title, text));
    }

    bool question(const QString &title, const QString &text) override
    {
        if (mAnswers.isEmpty()) {
            mEvents.append(QStringLiteral("question %1: %2 -> unscripted").arg(title, text));
            QTest::qFail("a question was asked beyond the script", __FILE__, __LINE__);
            return false;
        }
        const bool yes = mAnswers.takeFirst();
        mEvents.append(QStringLiteral("question %1: %2 -> %3")
                               .arg(title, text, yes ? QStringLiteral("Yes") : QStringLiteral("No")));
        return yes;
    }

    qsizetype unusedAnswers() const { return mAnswers.size(); }

private:
    QStringList &mEvents;
    QList<bool> mAnswers;
};
