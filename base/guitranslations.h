#pragma once
// Qt's own texts (the file dialog, a text box's context menu, the standard buttons) in
// German, like the rest of the program: Qt's German catalogue, as the system's Qt
// translations package installs it.

class QCoreApplication;

// Loads Qt's German catalogue into `app` and makes German the default locale. Returns
// false (and everything stays English) when the catalogue is not installed.
bool Gui_InstallQtTranslations(QCoreApplication *app);
