#pragma once

#include <QItemSelectionModel>

// The rule of a list that always holds one choice (the file list, the
// number lists): whatever Qt would do to the selection for a key or a
// click, an entry replaces the choice, and nothing removes it.
inline QItemSelectionModel::SelectionFlags oneChoice(QItemSelectionModel::SelectionFlags command,
                                                     const QModelIndex &index)
{
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return command;
}
