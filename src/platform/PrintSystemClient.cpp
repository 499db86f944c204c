#include "platform/PrintSystemClient.h"

namespace platform {

PrintSystemCommand PrintSystemClient::printers() const
{
    return {lpstat, {QStringLiteral("-d"), QStringLiteral("-e")}};
}

PrintSystemCommand PrintSystemClient::printerSettings(const QString& printer) const
{
    return {lpoptions, {QStringLiteral("-p"), printer, QStringLiteral("-l")}};
}

} // namespace platform
