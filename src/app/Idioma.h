#pragma once

#include <QString>

// Captions that follow the user's language.
namespace Idioma {

// The caption of the surname field for `language`; "Apelldios" when no translation exists.
QString Apellidos(const QString& language = {});

} // namespace Idioma
