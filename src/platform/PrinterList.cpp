#include "platform/PrinterList.h"

#include <QPrinterInfo>

namespace platform {

PrinterList systemPrinters()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

} // namespace platform
