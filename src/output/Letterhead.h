#pragma once

#include "output/LogoFit.h"
#include "settings/CentroPage.h"
#include "settings/CuentaPage.h"

#include <QImage>
#include <QString>

class MyDynaPDFMBS;
class Panel;

// The practice's header and footer on the first page of a printout. The logos and the two rules
// are drawn in every letterhead mode; the practice and physician lines of the header, and the
// address and contact line of the footer, only in mode "C" ("Diseño por omisión"), unless a
// layout writes its footer texts in every mode.
struct Letterhead {
    QString mode; // "C", "M" or "NM"
    QImage leftLogo;  // none when the practice has no left logo
    QImage rightLogo; // none when it has no right logo
    ShownPractice practice;
    ShownPhysician physician;

    // What the window holds now: the letterhead mode and logos of the practice, and the practice
    // and account pages' fields as shown, unsaved edits included.
    static Letterhead fromWindow(Panel& panel);

    bool writesPracticeTexts() const { return mode == QLatin1String("C"); }

    // The logos into (10, 15, 590, 80) and, over its right part, (400, 15, 200, 80); the 2.5-point
    // header rule at y 100; in mode "C" the seven centred practice and physician lines, the
    // practice name at y 10, or 17 without a slogan.
    void drawHeader(MyDynaPDFMBS& document, const LogoFit& fit) const;

    struct FooterTexts {
        bool inEveryMode = false; // else only in mode "C"
        double contactWidth = 570;
    };
    // The 1-point footer rule at y 728, and below it the address and the contact line.
    void drawFooter(MyDynaPDFMBS& document, const LogoFit& fit, const FooterTexts& texts) const;

    // "Teléfonos:  " … " | E-mail: " … " | Horarios: " … " | Sitio Web: " …, labels kept for empty values.
    QString contactLine() const;
};
