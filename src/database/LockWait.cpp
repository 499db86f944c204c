/*
 * Governs how long a blocked write goes on trying and what the user reads meanwhile. keepWaiting()
 * takes the time waited so far, shows a notice once that is long enough, and lets the window draw
 * for one pause before it answers yes. A notice stays marked as shown until stopped() withdraws
 * it.
 */
#include "database/LockWait.h"

#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>

namespace {

// About a frame: the window draws between tries.
constexpr std::chrono::milliseconds Pause{16};

QString tableWritten(const QString& sql)
{
    // Finds the table after the verb, past an "OR ..." clause and an opening quote: INSERT OR
    // REPLACE INTO "Receta" gives "receta". Other statements give an empty name, and so
    // describe()'s general wording.
    static const QRegularExpression written(
        QStringLiteral(R"(^\s*(?:UPDATE(?:\s+OR\s+\w+)?|(?:INSERT|REPLACE)(?:\s+OR\s+\w+)?\s+INTO|DELETE\s+FROM)\s+"?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    return written.match(sql).captured(1).toLower();
}

} // namespace

bool LockWait::keepWaiting(const QString& sql, std::chrono::milliseconds waited)
{
    if (waited >= GiveUpAfter)
        return false;
    if (waited >= NoticeAfter && m_notice) {
        // The cause is asked anew at each try, so the notice changes if the application's own
        // writes finish while another program still holds the file.
        m_notice(noticeFor(sql, m_ownWrites && m_ownWrites()));
        m_told = true;
    }
    QEventLoop drawing;
    QTimer::singleShot(Pause, &drawing, &QEventLoop::quit);
    // User input is held back, not lost, so no click or key starts another action in the middle of
    // this write. Timers and other events still run, and their code may be entered from here.
    drawing.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void LockWait::tellWriterWaits()
{
    if (!m_notice)
        return;
    // No statement is at hand, so the empty text selects the general wording.
    m_notice(noticeFor(QString(), false));
    m_told = true;
}

void LockWait::stopped()
{
    // Clearing the mark as it is read makes a second call do nothing, and a wait too short for a
    // notice sends no empty one.
    if (std::exchange(m_told, false) && m_notice)
        m_notice(QString());
}

QString LockWait::describe(const QString& sql)
{
    // Keys are lower case because tableWritten() lowers the name it finds.
    static const QHash<QString, QString> records{
        {QStringLiteral("paciente"), QStringLiteral("La ficha del paciente")},
        {QStringLiteral("ne"), QStringLiteral("La nota de evolución")},
        {QStringLiteral("receta"), QStringLiteral("La receta")},
        {QStringLiteral("detalles_recetas"), QStringLiteral("La receta")},
        {QStringLiteral("embarazo"), QStringLiteral("El control prenatal")},
        {QStringLiteral("imagenes"), QStringLiteral("El documento con imágenes")},
        {QStringLiteral("documentos"), QStringLiteral("El documento")},
        {QStringLiteral("galeria_imagenes"), QStringLiteral("La imagen de la galería")},
        {QStringLiteral("medicamentos"), QStringLiteral("El medicamento")},
        {QStringLiteral("plantillas"), QStringLiteral("La plantilla")},
        {QStringLiteral("expediente"), QStringLiteral("El expediente")},
        {QStringLiteral("archivos"), QStringLiteral("El archivo adjunto")},
    };
    return records.value(tableWritten(sql), QStringLiteral("Lo que escribiste"));
}

QString LockWait::noticeFor(const QString& sql, bool ownWrites)
{
    if (ownWrites)
        return QStringLiteral("%1 se guardará en cuanto terminen de guardarse las imágenes.").arg(describe(sql));
    return QStringLiteral("Otro programa está usando el archivo del consultorio. %1 se guardará en cuanto lo deje.")
        .arg(describe(sql));
}
