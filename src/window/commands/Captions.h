#pragma once

#include <QString>

// A caption or a command's text as it reads, without the "&" of its access
// key: "Show &Grid" is "Show Grid", "Allow Click && &Draw" is "Allow Click & Draw".
QString captionOf(const QString &text);

// The letter after the "&" of a caption's access key, in lower case: "g" for
// "Show &Grid", empty where there is none.
QString accessKeyOf(const QString &text);
