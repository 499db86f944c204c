#pragma once

#include "output/TextFlow.h"
#include "platform/pdf/DynaPDFMBS.h"

// The system's PDF document: the library's document with the dialog that shows each error or
// warning, a switch that silences the warnings of this one document, and the two page helpers
// that begin a page on a page of the open page template. One object per printout.
class MyDynaPDFMBS : public pdf::DynaPDFMBS {
public:
    // The code page every layout names when it sets a font: Windows-1252.
    static constexpr int CodePage = 2;

    // The free texts of the page, drawn when the printout finishes the page.
    TextFlow Flow;

    // Set by the dialog's "Ignore warnings"; never reset, so it covers exactly this document.
    bool IgnoreWarnings = false;

    // Logs "code: message" and asks the user (see the definition); 0 goes on, −1 stops the
    // failing operation.
    int Event_Error(int ErrCode, const QString& ErrMessage, int ErrType) override;

    // A new page with page 1 of the open template as its background.
    void StartFirstPage();
    // Ends the page and begins the next on page 2 of the template.
    void StartNewPage();

protected:
    // The page's free texts are drawn before it ends.
    void PageEnding() override { Flow.finishPage(*this); }
};
