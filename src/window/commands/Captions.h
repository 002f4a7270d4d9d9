#pragma once

#include <QString>

// A caption or a command's text as it reads, without the "&" of its access
// key: "Show &Grid" is "Show Grid", "Allow Click && &Draw" is "Allow Click & Draw".
QString captionOf(const QString &text);
