#pragma once
// Bookkeeping of the program's windows: the parent for dialogs, the floating windows
// (assistant, special-character palette) that step aside while a dialog is open, and
// the lookup behind Form_IsLoaded.

#include <QWidget>

// The window a dialog should belong to: the active modal window, else the main window.
QWidget *Gui_DialogParent();
void Gui_SetMainWindow(QWidget *main);
QWidget *Gui_MainWindow();

// Floating windows hide while a dialog is open and come back afterwards. Calls nest:
// the windows return when the outermost dialog closes.
void Gui_RegisterFloating(QWidget *w);
void Gui_HideFloatingWindows();
void Gui_ShowFloatingWindows();

// The program's dialog font: Arial 8 pt (fontconfig gives its metric twin), the size the
// fixed window layouts are made for. Gui_ApplyProgramFont makes it the application's font.
QFont Gui_ProgramFont();
void Gui_ApplyProgramFont();

// The inner width a window needs for the window manager to show its title whole: the
// title in the desktop's title font, bold as most window managers draw it, and room for
// the window's icon and buttons. Fixed-size windows narrower than this grow to it.
int Gui_TitleWidth(const QString &title);
// Widens a fixed-size window (never narrows it) so that its title is not cut.
void Gui_FitTitle(QWidget *window);

// Brings the program to the front for a second start: the main window restored if it was
// minimised, and the window the user works in (an open dialog, else the main window, else
// the splash) raised and activated.
void Gui_BringToFront();

// Modal windows cannot be minimised: with the main window disabled behind them, a
// minimised dialog would leave the user in front of a program that takes no input.
void Gui_InstallDialogGuard();

// Installs the Form_IsLoaded lookup over the open top-level windows (by object name).
void Gui_InstallFormLookup();

// RAII form of the hide/show pair for the span of one dialog.
class FloatingWindowsAside {
public:
    FloatingWindowsAside() { Gui_HideFloatingWindows(); }
    ~FloatingWindowsAside() { Gui_ShowFloatingWindows(); }
    FloatingWindowsAside(const FloatingWindowsAside &) = delete;
    FloatingWindowsAside &operator=(const FloatingWindowsAside &) = delete;
};
