#pragma once

#include "output/LayoutItem.h"
#include "output/LogoFit.h"

#include <QStringList>

class MyDynaPDFMBS;

// The diagnoses of a clinical printout: the heading "Diagnósticos:" at `top` and the five
// diagnoses 15, 25, 35, 45 and 55 points below it, each on its own fixed line, an empty one
// leaving its line blank. Nothing at all is written when every diagnosis is the empty text.
namespace DiagnosesBlock {

// The heading and the five lines as layout rows, drawn only when a diagnosis is not empty.
QList<LayoutItem> items(const LogoFit& fit, double top, const QStringList& diagnoses);
// The block as free texts of the page: a diagnosis that wraps moves those below it down, and what
// does not fit goes on on further pages, the texts after the block following it.
void write(MyDynaPDFMBS& document, const LogoFit& fit, double top, const QStringList& diagnoses);

} // namespace DiagnosesBlock
