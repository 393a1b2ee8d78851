/*
 * Keeps process-wide window state in file-local guarded pointers: the main window, the registered
 * floating windows, the ones the outermost hide call put away, and a depth counter so that nested
 * hide/show pairs restore the windows only once. A QPointer turns null when its widget is
 * destroyed, so every loop over them checks the pointer before use. Around that state it sets the
 * program font, picks and raises the window the user works in, widens fixed windows to their
 * titles, installs an application-wide filter that undoes minimising of modal dialogs, and
 * supplies the form-name lookup.
 */
#include "base/guiwindows.h"

#include "base/fileutil.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace {
QPointer<QWidget> g_main;
std::vector<QPointer<QWidget>> g_floating;
// Filled only by the outermost hide call and emptied by the matching show.
std::vector<QPointer<QWidget>> g_hidden;
int g_asideDepth = 0;
} // namespace

QWidget *Gui_DialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return g_main.data();
}

void Gui_SetMainWindow(QWidget *main)
{
    g_main = main;
}

QWidget *Gui_MainWindow()
{
    return g_main.data();
}

void Gui_RegisterFloating(QWidget *w)
{
    // Registering the same widget twice keeps one entry.
    for (const auto &p : g_floating) {
        if (p == w)
            return;
    }
    g_floating.emplace_back(w);
}

void Gui_HideFloatingWindows()
{
    // Only the first call (depth 0 to 1) records and hides the visible floating windows; deeper
    // calls only count, so an inner dialog cannot overwrite the list with windows that are already
    // hidden.
    if (g_asideDepth++ > 0)
        return;
    g_hidden.clear();
    for (const auto &p : g_floating) {
        if (p && p->isVisible()) {
            g_hidden.emplace_back(p);
            p->hide();
        }
    }
}

void Gui_ShowFloatingWindows()
{
    // A show without a pending hide does nothing; otherwise only the call that brings the depth
    // back to 0 shows them, e.g. hide, hide, show, show restores on the fourth call.
    if (g_asideDepth == 0 || --g_asideDepth > 0)
        return;
    for (const auto &p : g_hidden) {
        if (p)
            p->show();
    }
    g_hidden.clear();
}

QFont Gui_ProgramFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

void Gui_ApplyProgramFont()
{
    QApplication::setFont(Gui_ProgramFont());
}

void Gui_BringToFront()
{
    QWidget *main = Gui_MainWindow();
    if (main && main->isVisible() && main->isMinimized())
        main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // Chosen in order: the active modal window, the visible main window, then the first visible,
    // non-minimised top-level window that is not a tool tip.
    QWidget *front = QApplication::activeModalWidget();
    if (!front && main && main->isVisible())
        front = main;
    if (!front) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip) {
                front = w;
                break;
            }
        }
    }
    if (!front)
        return;
    if (front->isMinimized())
        front->setWindowState((front->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    front->raise();
    front->activateWindow();
}

int Gui_TitleWidth(const QString &title)
{
    // Icon, the buttons a window manager puts beside the title and the frame's padding.
    constexpr int kTitleBarExtras = 100;
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    QFont appFont = QApplication::font();
    appFont.setBold(true);
    // The wider of the two bold measurements, so the title fits in either font; a title 180 px
    // wide needs 280.
    const int text
        = qMax(QFontMetrics(titleFont).horizontalAdvance(title), QFontMetrics(appFont).horizontalAdvance(title));
    return text + kTitleBarExtras;
}

void Gui_FitTitle(QWidget *window)
{
    const int needed = Gui_TitleWidth(window->windowTitle());
    // Only grows the window, and it fixes the height at its current value too.
    if (window->width() < needed)
        window->setFixedSize(needed, window->height());
}

namespace {
class DialogGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *w = qobject_cast<QWidget *>(watched);
            // Only windows that are modal and now minimised are restored; every other state change
            // passes untouched.
            if (w && w->isWindow() && w->isModal() && (w->windowState() & Qt::WindowMinimized)) {
                QPointer<QWidget> guard(w);
                // Deferred to the event loop so the restore runs after this state change has been
                // handled; the QPointer covers a dialog destroyed before then.
                QTimer::singleShot(0, w, [guard] {
                    if (!guard)
                        return;
                    guard->setWindowState(guard->windowState() & ~Qt::WindowMinimized);
                    guard->raise();
                    guard->activateWindow();
                });
            }
        }
        // Always false: the event still reaches the window.
        return false;
    }
};
} // namespace

void Gui_InstallDialogGuard()
{
    // The static pointer makes later calls do nothing; the filter is owned by the application
    // object.
    static DialogGuard *guard = nullptr;
    if (!guard) {
        guard = new DialogGuard(qApp);
        qApp->installEventFilter(guard);
    }
}

void Gui_InstallFormLookup()
{
    // Case-insensitive match among visible top-level windows only, so a hidden window counts as
    // not loaded.
    Forms_SetLookup([](const QString &name) {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget *w : widgets) {
            if (w->isVisible() && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    });
}
