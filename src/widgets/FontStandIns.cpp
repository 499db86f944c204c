#include "widgets/FontStandIns.h"

#include <QFont>
#include <QFontDatabase>

namespace FontStandIns {

namespace {

struct StandIn {
    const char* named;
    const char* packaged; // from fonts-quicksand
};

// The light display face of the headings and record-menu titles, and the soft rounded face of
// the prescription hints: Quicksand draws both in about their widths.
const StandIn StandIns[] = {
    {"Poiret One", "Quicksand Light"},
    {"ProximaNovaSoft-Regular", "Quicksand"},
    {"Proxima Nova Soft", "Quicksand"},
};

} // namespace

void install()
{
    for (const StandIn& standIn : StandIns) {
        const QString named = QString::fromLatin1(standIn.named);
        const QString packaged = QString::fromLatin1(standIn.packaged);
        if (!QFontDatabase::hasFamily(named) && QFontDatabase::hasFamily(packaged))
            QFont::insertSubstitution(named, packaged);
    }
}

} // namespace FontStandIns
