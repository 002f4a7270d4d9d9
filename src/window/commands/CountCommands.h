#pragma once

#include "layout/Layout.h"

#include <QObject>

#include <optional>

class LayoutDocument;
struct EditorActions;

// Paint › Count for Perfect and Set Perfect from Count. The codes mean
// nothing to the editor, so the designer says which code's cells the
// perfect count should equal (the rings); the choice is kept in the
// settings, for every editor of the user.
class CountCommands : public QObject
{
    Q_OBJECT

public:
    CountCommands(const EditorActions &actions, LayoutDocument &document, QObject *parent = nullptr);

    std::optional<CellCode> countCode() const { return mCountCode; }
    // The perfect count becomes the chosen code's count, as one step.
    void setPerfectFromCount();

signals:
    void countCodeChanged(std::optional<CellCode> code);

private:
    void choose(std::optional<CellCode> code);
    void updateAction();

    const EditorActions &mActions;
    LayoutDocument &mDocument;
    std::optional<CellCode> mCountCode;
};
