#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The Windows ANSI code page (Windows-1252), which Qt 6 only offers through ICU. Characters the
// code page lacks become "_".
namespace Windows1252 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// `text` as it reads after a round trip through the code page: every character the code page
// has stays, every other becomes "_".
QString representable(const QString& text);

} // namespace Windows1252

} // namespace platform
