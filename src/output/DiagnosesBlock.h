#pragma once

#include "output/LayoutItem.h"
#include "output/LogoFit.h"

#include <QStringList>

// The diagnoses of a clinical printout: the heading "Diagnósticos:" at `top` and the five
// diagnoses 15, 25, 35, 45 and 55 points below it, an empty one leaving its line blank. Each is a
// free text that follows the one above it: a diagnosis that wraps moves those below it down, as
// far as its further lines reach. Nothing at all is written when every diagnosis is the empty text.
namespace DiagnosesBlock {

// The block as rows of a layout (see LayoutItems::draw): the heading, listed right before the
// first diagnosis given, which carries it wherever it has to go, then the other diagnoses given,
// each reading on from the one above, the blank lines of the empty ones between them kept.
QList<LayoutItem> items(const LogoFit& fit, double top, const QStringList& diagnoses);

} // namespace DiagnosesBlock
