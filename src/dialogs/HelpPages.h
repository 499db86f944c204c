#pragma once

#include "dialogs/HelpPage.h"

// What each help page shows.
namespace HelpPages {

// The content of help page `number`; null for a number without a page (2, 5, …).
const HelpPage::Content* content(int number);

} // namespace HelpPages
