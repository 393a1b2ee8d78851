// One rule for the program's fixed-size windows: the size a window is described with is
// its inner (client) size, without the title bar and the frame the window manager adds,
// and every control lies inside it. A window is wider only where its title needs it, and
// the assistant taller where its texts do.

#include "assistant/frmassist.h"
#include "base/frmerror.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "collection/frmimport.h"
#include "exchange/frmfileexchange.h"
#include "lessonfiles/frmconvert.h"
#include "lessonmanager/frmfilehandler.h"
#include "printing/frmprinter.h"
#include "shell/frmintro.h"
#include "shell/frmmain.h"
#include "shell/frmupdate.h"
#include "testsupport.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

class TestGuiWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void describedSizeIsInnerSize();
    void controlsKeepOffTheRightBorder();
};

namespace {
// The window after its Load event.
template <typename W> QWidget *loaded(W *window)
{
    // Runs the window's Load step and hands the window back as a plain QWidget, so windows with
    // and without a Load step fit the same table entry type.
    window->Form_Load();
    return window;
}
} // namespace

void TestGuiWindowSizes::describedSizeIsInnerSize()
{
    TestEnv env;
    // Account 1 is created and made the current user. A loaded main window then serves as parent
    // for every window in the table.
    Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
    AppState.userIndex = 1;
    FRMMain main;
    main.Form_Load();

    // described is the inner size. growsWithText turns it into a lower bound instead of an exact
    // size.
    struct Window {
        const char *name;
        std::function<QWidget *()> open;
        QSize described;
        bool growsWithText = false;
    };
    // Sizes marked in twips are those numbers divided by 15, the twips per pixel at 96 dpi. For
    // example, 6060 / 15 = 404 and 4485 / 15 = 299, and 7065 x 6375 gives 471 x 425.
    const std::vector<Window> windows = {
        { "splash", [] { return new FRMIntro; }, { 300, 149 } },
        { "login", [&main] { return loaded(new FRMLogin(&main, &main)); }, { 258, 211 } },
        { "password change",
          [&main] { return loaded(new frmNewPassword(frmNewPassword::Change, &main)); },
          { 214, 229 } },
        { "password confirmation",
          [&main] { return loaded(new frmNewPassword(frmNewPassword::Confirm, &main)); },
          { 214, 127 } },
        { "error", [&main] { return new frmError(QStringLiteral("x"), false, &main); }, { 482, 233 } },
        { "update", [&main] { return new frmUpdate(&main); }, { 404, 173 } },
        { "conversion", [&main] { return new FRMConvert(&main); }, { 404, 299 } }, // 6060 x 4485 twips
        { "assistant", [&main] { return loaded(new frmAssist(&main, &main)); }, { 193, 209 }, true },
        { "print", [&main] { return loaded(new frmPrinter(&main)); }, { 334, 173 } }, // 5010 x 2595 twips
        { "collection", [&main] { return loaded(new frmImport(&main)); }, { 437, 413 } }, // 6555 x 6195 twips
        { "import", [&main] { return loaded(new frmFileExchange(0, &main)); }, { 471, 311 } }, // 7065 x 4665 twips
        { "export with details",
          [&main] {
              // The export window with button 2 clicked is listed as a separate entry: it is 471 x
              // 425, while the import window is 471 x 311.
              auto *w = new frmFileExchange(1, &main);
              w->Form_Load();
              w->cmdButton_Click(2);
              return w;
          },
          { 471, 425 } }, // 7065 x 6375 twips
    };
    QStringList faults;
    for (const Window &window : windows) {
        std::unique_ptr<QWidget> w(window.open());
        // With this attribute off, the window cannot delete itself on close, and the unique_ptr
        // stays its only owner.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        const QString name = QLatin1String(window.name);
        // A title wider than the described width widens the window. A described width of 214 with
        // a title needing 250 gives an expected width of 250; the height is not changed for the
        // title.
        const int width = qMax(window.described.width(), Gui_TitleWidth(w->windowTitle()));
        // A window that grows with text only has to reach the described size. Every other window
        // must match it exactly, and all windows must have equal minimum and maximum sizes,
        // meaning fixed.
        const bool sizeRight = window.growsWithText ? w->width() >= width && w->height() >= window.described.height()
                                                    : w->size() == QSize(width, window.described.height());
        if (!sizeRight || w->minimumSize() != w->maximumSize())
            faults << QStringLiteral("%1: %2 x %3").arg(name).arg(w->width()).arg(w->height());
        // Only direct children are checked. Child windows and controls hidden in this window are
        // skipped, and every other control must lie fully inside the inner rectangle.
        for (QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow() && control->isVisibleTo(w.get()) && !w->rect().contains(control->geometry()))
                faults << QStringLiteral("%1: %2 %3 sticks out")
                              .arg(name, QLatin1String(control->metaObject()->className()), control->objectName());
        }
    }
    // Faults are collected over all windows first, so one run reports every wrong window at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Buttons, lists, boxes and frames of the lesson manager and the import/export window
// keep a few pixels from the right border instead of touching it.
void TestGuiWindowSizes::controlsKeepOffTheRightBorder()
{
    TestEnv env;
    Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
    AppState.userIndex = 1;
    FRMMain main;
    main.Form_Load();
    std::vector<std::unique_ptr<QWidget>> windows;
    // Set for the file handler's Load step. It is reset to 0 before the verdict, so that a failing
    // check does not leave it set.
    AppState.loadPurpose = 2;
    auto *files = new frmFileHandler(&main);
    files->Form_Load();
    windows.emplace_back(files);
    windows.emplace_back(loaded(new frmFileExchange(0, &main)));
    QStringList faults;
    for (const auto &w : windows) {
        w->show();
        for (QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const bool kind = qobject_cast<QAbstractButton *>(control) || qobject_cast<QAbstractItemView *>(control)
                || qobject_cast<QLineEdit *>(control) || qobject_cast<QGroupBox *>(control);
            // geometry().right() is the last pixel column the control covers. For a window 471
            // wide, the last column is 470, so a control may end at 466 at most, leaving 4 free
            // columns.
            if (kind && control->isVisibleTo(w.get()) && control->geometry().right() > w->width() - 1 - 4)
                faults << QStringLiteral("%1: %2 ends at %3 of %4")
                              .arg(w->objectName(), control->objectName())
                              .arg(control->geometry().right() + 1)
                              .arg(w->width());
        }
    }
    AppState.loadPurpose = 0;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestGuiWindowSizes)
#include "tst_gui_windowsizes.moc"
