#include "platform/PrintSystemClient.h"

namespace platform {

PrintSystemCommand PrintSystemClient::printers() const
{
    return {lpstat, {QStringLiteral("-r"), QStringLiteral("-d"), QStringLiteral("-e"), QStringLiteral("-p"),
                     QStringLiteral("-a")}};
}

PrintSystemCommand PrintSystemClient::printerSettings(const QString& printer) const
{
    return {lpoptions, {QStringLiteral("-p"), printer, QStringLiteral("-l")}};
}

} // namespace platform
