#pragma once

class QCoreApplication;

namespace tarvex {

// Qt's own texts (the answer field's context menu, the standard buttons) in
// German, whatever the locale: the program speaks German only. Loads Qt's
// translations as the system installs them; without them Qt's English stays.
// True if they were found.
bool installGermanTranslations(QCoreApplication &application);

} // namespace tarvex
