/*
 * Builds the argument lists for lpstat and lp and picks the job id out of lp's reply; it starts no
 * process itself.
 */
#include "platform/PrintSystemClient.h"

#include <QPageSize>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace platform {

QString PrintSubmission::mediaFor(double width, double height)
{
    // Portrait first, so 792 x 612 and 612 x 792 both give "Letter".
    if (width > height)
        std::swap(width, height);
    // The fuzzy match lets a size a point or so off still take the standard name.
    const QPageSize standard(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    if (standard.id() != QPageSize::Custom)
        return standard.key();
    // Whole points: 300.4 x 500.6 becomes "Custom.300x501".
    return QStringLiteral("Custom.%1x%2").arg(std::lround(width)).arg(std::lround(height));
}

QString PrintSubmission::jobIdIn(const QByteArray& output)
{
    // Multiline, so the reply may follow other lines; without a match the capture is empty.
    static const QRegularExpression request(QStringLiteral("^request id is (\\S+)"), QRegularExpression::MultilineOption);
    return request.match(QString::fromUtf8(output)).captured(1);
}

PrintSystemCommand PrintSystemClient::printers() const
{
    return {lpstat, {QStringLiteral("-r"), QStringLiteral("-d"), QStringLiteral("-e"), QStringLiteral("-p"),
                     QStringLiteral("-a")}};
}

PrintSystemCommand PrintSystemClient::submit(const PrintSubmission& submission) const
{
    // The "--" ends the options, so a file name that starts with a dash is still taken as a file.
    return {lp,
            {QStringLiteral("-d"), submission.printer, QStringLiteral("-n"), QString::number(submission.copies),
             QStringLiteral("-o"), QStringLiteral("media=") + submission.media, QStringLiteral("--"), submission.file}};
}

} // namespace platform
