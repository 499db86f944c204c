#pragma once

class App;
class QelDatabase;

// What the application does before the sign-in window: the key, the fonts, the data folder,
// the database and its upgrade. Every failure is shown to the user.
namespace StartUp {

// False when the application cannot go on (no key, no data folder, no database).
bool run(App& application);

// Upgrades the database one step per call until its version stops changing.
void upgrade(QelDatabase& database);

} // namespace StartUp
