#include "app/DatabaseKey.h"

#include "app/EnvironmentSecret.h"

#include <QtGlobal>

namespace DatabaseKey {

namespace {
constexpr const char* Setting = "SANVORA_DB_KEY";
// The cipher takes a 128-bit key, of which the application gives it 15 bytes.
constexpr qsizetype KeyBytes = 15;

// Kept in pieces so the text does not stand whole in the binary.
QByteArray builtInKeyText()
{
    return QByteArrayLiteral("gvUB7") + QByteArrayLiteral("g4v8i") + QByteArrayLiteral("fDi+A")
        + QByteArrayLiteral("Kq2Pz");
}
} // namespace

QByteArray build(QString* error)
{
    // Every program the application starts (a viewer, the file manager, the capture application)
    // inherits its environment: the file's only secret is not handed on.
    const QByteArray setting = EnvironmentSecret::take(Setting).value_or(QByteArray());
    const QByteArray text = setting.isEmpty() ? builtInKeyText() : setting.trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // A shorter key would open (and create) a practice as readily as the right one: refused
    // before any file is touched.
    if (!decoded || decoded.decoded.size() != KeyBytes) {
        *error = QStringLiteral("SANVORA_DB_KEY no es una clave válida: debe tener 20 caracteres Base64 (15 bytes). "
                                "Corrígela o quítala y vuelve a abrir la aplicación.");
        return {};
    }
    return decoded.decoded;
}

} // namespace DatabaseKey
