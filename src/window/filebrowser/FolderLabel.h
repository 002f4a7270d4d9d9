#pragma once

#include <QLabel>

// The folder label: a path too long for it shows with its middle left out
// ("/home/ann/…/stages/moon"), so that the folder's own name stays in view;
// the whole path is its tooltip.
class FolderLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FolderLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString mFullText;
};
