#pragma once

class QApplication;

// When the desktop session ends (logout, shutdown) while a row is being typed, the session
// manager lets the program ask: the user may stay and save it, or leave without it. A row is
// never saved behind the user's back, and one not saved is simply dropped when the program ends.

// True when the session may end: no row is being typed, or the user chose to leave it unsaved.
bool mayEndSession();

// Asks mayEndSession() whenever the session manager lets the program interact before the end.
void watchSessionEnd(QApplication& app);
