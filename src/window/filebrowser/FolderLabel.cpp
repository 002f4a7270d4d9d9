/*
 * Keeps the whole text apart from the shortened one on show, so that each change of text, width,
 * font or style shortens afresh from the whole.
 */
#include "window/filebrowser/FolderLabel.h"

#include <QEvent>

FolderLabel::FolderLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
}

void FolderLabel::setFullText(const QString &text)
{
    mFullText = text;
    setToolTip(text);
    elide();
}

void FolderLabel::elide()
{
    // Shortening text() instead would lose more at each resize and never regain it.
    setText(fontMetrics().elidedText(mFullText, Qt::ElideMiddle, contentsRect().width()));
}

void FolderLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void FolderLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}
