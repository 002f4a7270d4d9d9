/*
 * Reads captions in which "&" marks the access key and "&&" stands for a plain ampersand.
 */
#include "window/commands/Captions.h"

QString captionOf(const QString &text)
{
    QString caption;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Drops this "&" and takes the next character as it is, so "&&" leaves one; a lone "&" at
        // the end is kept.
        if (text[k] == u'&' && k + 1 < text.size())
            ++k;
        caption += text[k];
    }
    return caption;
}

QString accessKeyOf(const QString &text)
{
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k] == u'&') {
            if (text[k + 1] != u'&')
                return text[k + 1].toLower();
            // Steps over the pair, so its second "&" is not taken for a marker.
            ++k;
        }
    }
    return QString();
}
