#pragma once

// The wait cursor over every window of the application while it lives, for work the window's
// thread does before it takes the user's input again.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
